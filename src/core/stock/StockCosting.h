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
// Each code is walked from its latest checkpoint (CostCheckpoints.h), which the triggers on the
// movement lines have already moved back before any line the command wrote, changed or deleted:
// a back-dated line reprices what follows it, and lines added after the code's last costed line
// read no earlier line at all. The checkpoints the walk passes are kept again.
//
// The named procedures below call it for one code and stay for the screens that call them by name.
struct CostingStats {
    qint64 linesRead = 0;
    qint64 repricedLines = 0;
};
CostingStats costSavedLines(Database& db, const QStringList& stockCodes);

struct VoucherLine;
// The figures the costing gives new issue lines dated `day`, before they are written: each code
// walked to the end of that day (from its latest checkpoint on or before it), then the lines fed
// in their order, as they stand once written after every line of that day. FIYAT, TUTAR and VAT of
// each line are set; a line whose cost nothing tells keeps its own. Production writes its
// thousands of lines at these figures, so the costing that follows finds them right instead of
// rewriting each one; it stays the judge (a line priced otherwise is repriced then).
void priceNewIssues(Database& db, const QDate& day, QList<VoucherLine>& lines);

// Procedure names kept by the program: each is costSavedLines for the one code. `voucherId` (NULL
// for a new voucher) names the voucher being saved; the walk does not need it.
void up_StokCikisDuzenleStogaGore(Database& db, const QString& sk, const QVariant& voucherId = {});
void up_StokMaliyetGuncelle(Database& db, const QString& sk);

// Full issue rearrangement: the full pass below, under the name the menu calls. Answers the
// number of lines read.
qint64 up_StokCikisDuzenleTamamen(Database& db, const CostProgress& progress = {});

// What the full rebuild changed (or, run in a transaction that is rolled back, would change): the
// benchmark, the command line's summary and the administrator's check read it.
struct RebuildStats {
    qint64 lines = 0;         // movement lines read
    qint64 repricedLines = 0; // lines whose price or amount was put right
    qint64 vouchers = 0;      // voucher totals mended
    qint64 costRows = 0;      // cost table rows written, added or removed
    qint64 checkpoints = 0;   // checkpoints added or removed
    qint64 cards = 0;         // cards whose "Son Alış" changed
};
// Rebuilds every issue price, voucher total, cost table row, checkpoint and "Son Alış" price in
// one ordered pass over all movement lines, under the whole costing lock (a second full pass is
// refused with costingBusyMessage()). Every voucher whose header totals disagree with its lines is
// mended, whether its lines were repriced or not. A pass that finds nothing to change writes
// nothing. With `reprice` off only the cost table, the checkpoints and the cards' "Son Alış"
// prices are refreshed.
RebuildStats rebuildAllCosts(Database& db, const CostProgress& progress = {}, bool reprice = true);

class CostChain;
// Feeds every line of `sk` (up to and including `upTo` when it is valid) to `chain` in date
// order, writing nothing. It starts from the code's latest checkpoint on or before `upTo`.
void walkStockCode(Database& db, const QString& sk, CostChain& chain, const QDate& upTo = {});

// The movement line query of the costing, in its order; the benchmark reads the same text.
QString costingLinesSql(bool oneStockCode);

// Fills the checkpoints of every code from one ordered read of the lines, writing nothing else:
// a period that had none (written by an earlier version) gets them when it is upgraded.
qint64 fillCheckpoints(Database& db);

} // namespace zs::stock
