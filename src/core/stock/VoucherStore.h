#pragma once

#include "stock/StockVoucher.h"
#include "stock/VoucherArithmetic.h"

#include <QSqlRecord>
#include <QVariantMap>

#include <optional>

namespace zs {
class Database;
}

namespace zs::stock {

// Reading and writing stock vouchers: the header in STOKFIS, the lines in STOKHAREKET.

// The number proposed for a new voucher: the next code after the number of the newest voucher
// that is not a production voucher, "1000001" when there is none; numbers already used are
// passed over.
QString nextVoucherNumber(Database& db);
// True when a voucher other than `exceptId`, and not a production voucher, has this number.
bool voucherNumberTaken(Database& db, const QString& fisNo, int exceptId = 0);

// A saved voucher with its lines in their order; nullopt when there is no such voucher.
std::optional<Voucher> loadVoucher(Database& db, int id);
// The lines of a saved voucher in their order, with the stock card's name.
QList<VoucherLine> loadVoucherLines(Database& db, int id);
int voucherLineCount(Database& db, int id);
// True when automatic production wrote the voucher (its lines say "OtoUret").
bool producedAutomatically(Database& db, int id);
// The distinct stock codes of a voucher's lines.
QStringList voucherStockCodes(Database& db, int id);

// What an edit started from: the header as stored and the keys of its lines. Every save writes
// the lines anew, so a voucher saved by another workstation meanwhile no longer matches.
struct VoucherSnapshot {
    QStringList header; // the written columns as canonical text
    QList<int> lineIds;
    bool operator==(const VoucherSnapshot&) const = default;
};
VoucherSnapshot takeSnapshot(Database& db, int id);

// The values a save writes into STOKFIS, by column.
QVariantMap headerValues(const Voucher& voucher, const VoucherTotals& totals);
// The STOKFIS columns an edit's audit text compares, in order.
const QStringList& auditedHeaderColumns();

// Inside the caller's transaction: the header (insert answers the new ID), the lines written
// anew in grid order.
int insertHeader(Database& db, const QVariantMap& values);
void updateHeader(Database& db, int id, const QVariantMap& values);
void writeLines(Database& db, int id, const Voucher& voucher, const QString& userDisplay);

// Inside the caller's transaction, before its first write: holds the voucher number `fisNo` until
// the transaction ends, so that the number is checked and taken at once by one workstation. With
// `propose` the number is the next free one, chosen under the lock (saves that propose queue one
// behind the other). PostgreSQL: advisory locks; SQLite: the database's write lock.
void lockVoucherNumber(Database& db, QString* fisNo, bool propose);

// The lines with their amounts worked out again from rate, quantity and price.
void recomputeLines(Voucher& voucher);
VoucherTotals totalsOf(const Voucher& voucher);

} // namespace zs::stock
