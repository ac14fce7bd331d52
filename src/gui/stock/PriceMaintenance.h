#pragma once

class QWidget;

namespace zs {

class Session;

// The stock and product cost commands of the main window's "Fiyat Güncelle" menu.
namespace PriceMaintenance {
// "Stok Maliyetlerini Güncelle" (Stok, YENILE): latest purchase prices of every stock card, under
// the wait notice; says how many cards and cost rows changed, then "İşlem bitti".
void updateStockCosts(Session& session, QWidget* parent);
// "Stok Ağırlıklı ortalama maliyet tablosunu düzenle": the full cost rebuild, after a question,
// under a wait notice with progress, ending with "İşlem bitti".
void rebuildAverageCosts(Session& session, QWidget* parent);
// "Stok Son Fiyatları İşle" (Stok, YENILE): every card's SFIYAT from its latest purchase line;
// says how many cards changed, then "İşlem bitti". Each of the three writes one audit record.
void writeLastPurchasePrices(Session& session, QWidget* parent);
// "Ürün Maliyetlerini Güncelle" (hidden entry): every product's recipe cost.
void updateProductCosts(Session& session, QWidget* parent);

// The question asked before the rebuild.
inline constexpr const char* rebuildQuestion =
    "Bu işlem kayıt sayısına ve bilgisayarın hızına bağlı olarak birkaç dakika sürebilir. Emin misiniz?";
} // namespace PriceMaintenance

} // namespace zs
