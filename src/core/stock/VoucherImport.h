#pragma once

#include "stock/VoucherSave.h"

#include <QByteArray>

namespace zs {
class Session;
}

namespace zs::stock {

// A voucher from a JSON file, as a restaurant's purchase invoices can come in: the header by its
// column names (ISLEMTIPI, TARIH as DD.MM.YYYY, FISNO optional, ACIKLAMA, GDEPO, CDEPO, CARIKODU,
// DTARIH, DNO, TESLIMALAN, TESLIMEDEN) and "lines": [{"STOKKODU", "ADET", "FIYAT", "KDVORAN"}].
// FIYAT and KDVORAN may be left out: then the stock price in the working warehouse and the
// card's rate, as the stock chooser proposes them. Numbers are JSON numbers or text with a
// decimal comma.
//
// The voucher runs through the checks of the screen, the quantity and sufficiency checks of the
// stock chooser included, and is saved and costed in one transaction; `dryRun` stops after the
// checks. A refusal names the line at fault and has been shown through the session's messages.
VoucherSaveOutcome importVoucher(Session& session, const QByteArray& json, bool dryRun, QString* fisNo = nullptr);

} // namespace zs::stock
