#pragma once

#include <QByteArray>
#include <QString>

namespace zs {
class Session;
}

namespace zs::product {

// A product voucher from a JSON file, as a day's till sales come in: the header by its column
// names (ISLEMTURU, TARIH and SAAT, FISNO optional, CDEPART, SDEPART, PKODU, ACIKLAMA; a key left
// out takes the value a new voucher on the screen starts with) and "lines":
// [{"KODU", "ADET", "FIYAT"}]. FIYAT may be left out: then the price the voucher's type puts on a
// chosen product. Numbers are JSON numbers or text with a decimal comma.
//
// The voucher runs through the checks of the screen and is saved in one transaction; `dryRun`
// stops after the checks and writes nothing. A refusal names the line at fault and has been shown
// through the session's messages.
struct ProductVoucherImport {
    bool saved = false; // or, on a dry run, passed every check
    int id = 0;
    int fisNo = 0;
    int lines = 0;
};
ProductVoucherImport importProductVoucher(Session& session, const QByteArray& json, bool dryRun);

} // namespace zs::product
