#pragma once

#include "services/Amount.h"

#include <QDate>
#include <QString>

namespace zs {
class Database;
class Session;
}

namespace zs::stock {

// Balance of stock code `sk` in warehouse `depo`: receipts into it (GDEPO) minus issues from it
// (CDEPO), over all dates. The warehouse code is matched exactly.
Amount stockBalance(Database& db, const QString& depo, const QString& sk);
// The same balance at the end of `date`: the lines dated on it or before.
Amount stockBalanceOn(Database& db, const QString& depo, const QString& sk, const QDate& date);

// The same balance as an SQL expression for list queries, over the named parameter `depoParam`
// (":DEPO") and a stock code expression (a parameter such as ":SK" or a column such as
// "STOK.STOKKODU"); both sums use the movement-line indexes.
QString balanceExpression(const QString& depoParam, const QString& stockExpression);

// Average cost of `sk` in `depo` as of `date` (lines dated on it included): the moving weighted
// average the costing keeps, which is the value received minus the value issued (returns to the
// vendor at their own price) over the quantity on hand as long as the warehouse never ran short.
// 0 when the warehouse is empty on that day or never received the item; a short warehouse keeps
// the average its issues leave at.
Amount warehouseAverageCost(Database& db, const QString& depo, const QString& sk, const QDate& date);

// The stock price of the setting ("Reçete", "Ortalama fiyat hesapla", default "1"): the average
// price when it is "1", the last purchase price otherwise.
double stockPrice(Session& session, const QString& sk, const QString& depo);
bool stockPriceUsesAverage(Session& session);

// The data module's procedure calls, with the warnings the callers rely on. Each costs one stock
// code through costSavedLines (StockCosting.h), which a voucher save calls once for all its codes.
// Issue rearrangement: a voucher ID not above 0 means a new voucher (NULL).
void issueRearrangement(Database& db, const QString& sk, int voucherId);
void stockCostUpdate(Database& db, const QString& sk);
// Warns "Stok fiyatları guncellenemedi" on an answer other than "OK".
void stockPriceUpdate(Session& session, const QString& sk);

} // namespace zs::stock
