#pragma once

#include "stock/StockVoucher.h"

namespace zs {
class AuditLog;
class Database;
class Session;
} // namespace zs

namespace zs::production {

// Who writes production and where: a workstation's session, or the demo without one.
struct ProductionWriter {
    Database& db;
    QString user;              // the user display text ("ADM: Yönetici")
    QString stamp;             // creation and last-edit stamp: the date, a blank, the user
    AuditLog* audit = nullptr; // edits and deletions are logged when set
    bool costNow = true;       // false: the caller costs every stock code afterwards in one pass (the demo)

    static ProductionWriter of(Session& session); // audit by the session's "LogKaydet" setting
};

// The stock issue vouchers production writes, through the stock voucher store. Both run inside
// the caller's transaction; the caller takes the costing lock of every stock code first and costs
// them afterwards.

// An issue line of `qty` of a stock item from warehouse `depo`; `kind` is the product movement
// kind that used it (kept in TALAN). The price is left to the costing.
stock::VoucherLine issueLine(const QString& stokKodu, const QString& birim, Amount qty, const QString& depo,
                             const QString& kind = {});

// Writes `v` as a "TUKETIM" voucher: a new one takes the next free number (v.id 0, no number), an
// earlier one (v.id set) is rewritten with its lines replaced and its edit audited. Answers the ID
// and leaves the number in v.header.fisNo.
int writeProductionVoucher(const ProductionWriter& writer, stock::Voucher& v);

// Removes a production voucher and its lines, audited.
void deleteProductionVoucher(const ProductionWriter& writer, int id);

} // namespace zs::production
