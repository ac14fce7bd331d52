#pragma once

#include "stock/StockCosting.h"

#include <QString>

namespace zs {
class Session;
}

// The bulk price commands of the "Fiyat Güncelle" menu (and of `zoltavik-cli costs rebuild`),
// each one transaction with one audit record naming the command and what it changed. Each answers
// the sentence that tells the user how much changed. Permissions and questions are the callers'.
namespace zs::stock::PriceCommands {

inline constexpr const char* updateStockCostsName = "Stok Maliyetlerini Güncelle";
inline constexpr const char* rebuildName = "Stok Ağırlıklı ortalama maliyet tablosunu düzenle";
inline constexpr const char* lastPricesName = "Stok Son Fiyatları İşle";

// Every card's "Son Alış" and the cost table's last purchases (up_StokFiyatGuncelle for all).
QString updateStockCosts(Session& session, const CostProgress& progress = {});
// The full issue rearrangement (up_StokCikisDuzenleTamamen).
QString rebuildAverageCosts(Session& session, const CostProgress& progress = {}, RebuildStats* stats = nullptr);
// Every card's SFIYAT from its latest purchase line.
QString writeLastPurchasePrices(Session& session);

} // namespace zs::stock::PriceCommands
