#pragma once

#include <QString>

// What each price a screen shows is, in the words its column's tooltip gives. The program knows
// four prices of a stock item, and a column that shows one of them says which.
namespace zs::stock::PriceTips {

// The chooser's "Fiyat", a recipe line's "B.Maliyet" (as of the line's choice or the last cost update).
inline const QString stockPrice = QStringLiteral(
    "Stok fiyatı: deponun şu anki hareketli ağırlıklı ortalama maliyeti (\"Reçete / Ortalama fiyat hesapla\" "
    "ayarı \"1\" değilse son alış fiyatı).");

// What an issue voucher books on a line: the costing's price of that day.
inline const QString bookedAverage = QStringLiteral(
    "Fişin satıra yazdığı birim maliyet: deponun fiş tarihindeki hareketli ağırlıklı ortalama maliyeti. "
    "Stoktan çıkan her fiş bu fiyatla kaydedilir.");

// STOK.SFIYAT.
inline const QString lastPurchase =
    QStringLiteral("Kartın son alış fiyatı (\"Stok Son Fiyatları İşle\" ile kartlara yazılır).");

// The stock value report's average.
inline const QString plainAverage = QStringLiteral(
    "Depoya giren satırların birim fiyatlarının basit ortalaması: her satır bir kez sayılır, miktarına "
    "bakılmaz. Fişlerin maliyeti ise miktarla ağırlıklı ortalamadır.");

} // namespace zs::stock::PriceTips
