#pragma once

#include "services/Amount.h"
#include "stock/ProcedureRow.h"
#include "stock/StockCosting.h"

#include <QDate>
#include <QString>

namespace zs {
class Database;
}

namespace zs::stock {

// RES: the moving average cost of `sk` in warehouse `depo`; when the warehouse never received the
// item, the item's latest purchase price anywhere; 0 when nothing is known.
ProcedureRow up_StokFiyatBulOrtalama(Database& db, const QString& sk, const QString& depo);
// RES: the price of the latest purchase of `sk` into `depo` (by date, then line); when there was
// none, the item's latest purchase price anywhere; 0 when nothing is known.
ProcedureRow up_StokFiyatBulSon(Database& db, const QString& sk, const QString& depo);
// Refreshes the latest purchase prices of `sk` (an empty code: every stock code): the cost table
// and the card's "Son Alış" price (AFIYAT). One code is costSavedLines for it; every code is the
// full pass without repricing. Answers "OK".
ProcedureRow up_StokFiyatGuncelle(Database& db, const QString& sk, const CostProgress& progress = {});
// Revalues the recipe lines of product `code` (empty: every product) at the stock price in the
// product's production warehouse: BMALIYET the price, SONBMALIYET = (ORAN + FIRE) x BMALIYET, and
// URUN.MALIYET their sum. `average` chooses the average or the last price. Answers "OK".
ProcedureRow up_UrunMaliyetGuncelle(Database& db, const QString& code, bool average);

// The price as an amount, for callers that compute with it.
Amount averagePrice(Database& db, const QString& sk, const QString& depo);
Amount lastPurchasePrice(Database& db, const QString& sk, const QString& depo);

// "Stok Son Fiyatları İşle": every card's SFIYAT becomes the price of its latest purchase line
// (by date, then line), 0 for a card never purchased. Answers the number of cards changed.
int writeLastPurchasePricesToCards(Database& db);

} // namespace zs::stock
