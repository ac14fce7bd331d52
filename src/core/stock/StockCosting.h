#pragma once

#include "stock/ProcedureRow.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>

namespace zs {
class Database;
}

namespace zs::stock {

// Progress of a long pass: lines done of the total.
using CostProgress = std::function<void(qint64 done, qint64 total)>;

// Costing saved movement lines: the one entry point.
//
// costSavedLines(db, stockCodes) brings everything the costing keeps for these stock codes in line
// with their movement lines as they stand: the price of every issue line (the moving average of
// its warehouse, walking all the code's lines in date order, so a back-dated line reprices what
// follows it), the totals of every voucher whose lines were repriced, the cost table STOKMALIYET
// and the card's "Son Alış" (STOK.AFIYAT).
//
// Call it after writing, deleting or changing movement lines, in the same transaction, with every
// stock code whose lines changed: for an edited voucher the codes of its old lines and of its new
// ones, so a code that left the voucher is costed without it. Order and repeats do not matter;
// unknown codes and codes without lines are harmless (a code whose last line went loses its cost
// rows). It joins the caller's transaction (a failure anywhere rolls back the lines with the
// costing) or opens its own. It takes the costing lock of these codes (CostingLock.h): a save that
// rewrites lines takes that lock itself, with the same codes, before its first write.
//
// The named procedures below call it for one code and stay for the screens that call them by name.
void costSavedLines(Database& db, const QStringList& stockCodes);

// Procedure names kept by the program: each is costSavedLines for the one code. `voucherId` (NULL
// for a new voucher) names the voucher being saved; the walk does not need it.
void up_StokCikisDuzenleStogaGore(Database& db, const QString& sk, const QVariant& voucherId = {});
void up_StokMaliyetGuncelle(Database& db, const QString& sk);

// Full issue rearrangement: the full pass below, under the name the menu calls. Answers the
// number of lines read.
qint64 up_StokCikisDuzenleTamamen(Database& db, const CostProgress& progress = {});

// What the full rebuild wrote, for the benchmark and the command line.
struct RebuildStats {
    qint64 lines = 0;
    qint64 repricedLines = 0;
    qint64 vouchers = 0;
    qint64 costRows = 0;
    qint64 cards = 0;
};
// Rebuilds every issue price, voucher total, cost table row and "Son Alış" price in one ordered
// pass over all movement lines, under the whole costing lock (a second full pass is refused with
// costingBusyMessage()). With `reprice` off only the cost table and the cards' "Son Alış" prices
// are refreshed.
RebuildStats rebuildAllCosts(Database& db, const CostProgress& progress = {}, bool reprice = true);

class CostChain;
// Feeds every line of `sk` (up to and including `upTo` when it is valid) to `chain` in date
// order, writing nothing.
void walkStockCode(Database& db, const QString& sk, CostChain& chain, const QDate& upTo = {});

// The movement line query of the costing, in its order; the benchmark reads the same text.
QString costingLinesSql(bool oneStockCode);

} // namespace zs::stock
