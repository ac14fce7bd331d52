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

// The costing procedures of the period database. Each runs in one transaction (joining the
// caller's when there is one) and keeps the names the rest of the program calls them by.

// Reprices the issue lines of stock code `sk` at the moving average of their warehouse, walking
// every line of the code in date order, so a back-dated voucher is taken into account. The totals
// of the vouchers whose lines changed follow. `voucherId` (NULL for a new voucher) names the
// voucher being saved; the walk does not need it.
void up_StokCikisDuzenleStogaGore(Database& db, const QString& sk, const QVariant& voucherId = {});

// up_StokCikisDuzenleStogaGore followed by up_StokMaliyetGuncelle for one code, sharing one walk
// of its lines; costSavedLines for a single code.
void costSavedLine(Database& db, const QString& sk, const QVariant& voucherId = {});

// What a voucher save runs once for all its saved lines, whatever the voucher's kind: for each
// distinct stock code, up_StokCikisDuzenleStogaGore, up_StokMaliyetGuncelle and the card's "Son
// Alış" of up_StokFiyatGuncelle from one walk of its lines, with the repriced lines and voucher
// totals of all the codes written together.
void costSavedLines(Database& db, const QStringList& stockCodes);

// Refreshes the cost table STOKMALIYET of stock code `sk`: one row per warehouse it ever touched.
void up_StokMaliyetGuncelle(Database& db, const QString& sk);

// Rebuilds every issue price, voucher total, cost table row and "Son Alış" price in one ordered
// pass over all movement lines. Answers the number of lines read.
qint64 up_StokCikisDuzenleTamamen(Database& db, const CostProgress& progress = {});

// What the full rebuild wrote, for the benchmark and the command line.
struct RebuildStats {
    qint64 lines = 0;
    qint64 repricedLines = 0;
    qint64 vouchers = 0;
    qint64 costRows = 0;
    qint64 cards = 0;
};
// With `reprice` off only the cost table and the cards' "Son Alış" prices are refreshed.
RebuildStats rebuildAllCosts(Database& db, const CostProgress& progress = {}, bool reprice = true);

class CostChain;
// Feeds every line of `sk` (up to and including `upTo` when it is valid) to `chain` in date
// order, writing nothing.
void walkStockCode(Database& db, const QString& sk, CostChain& chain, const QDate& upTo = {});

// The movement line query of the costing, in its order; the benchmark reads the same text.
QString costingLinesSql(bool oneStockCode);

} // namespace zs::stock
