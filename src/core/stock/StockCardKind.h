#pragma once

#include "records/RecordKind.h"

namespace zs {

class Database;

// Stock cards (STOK): the items bought, kept in warehouses and consumed by recipes. Movement
// lines and recipe lines name a card by its code, so a used card keeps its code and cannot be
// deleted.
const RecordKind& stockCardKind();
// The cards with their group's description as GRUPADI, unordered.
QString stockListSelect();

namespace StockCardTexts {
inline const QString movementsExist = QStringLiteral("-Stok Fişi Hareketi Var Hareketlerini Silin /");
inline const QString recipesExist = QStringLiteral("-Reçetesi Hareketi Var Silinemez /  ");
inline const QString codeTooLong =
    QStringLiteral("Grup kodu ile sıra no birlikte 20 karakteri aşıyor, stok kodu oluşturulamadı.\r\n"
                   "Daha kısa kodlu bir grup seçin ya da stok kodunu kendiniz girin.");
} // namespace StockCardTexts

// The units offered by the editor's drop-down; any other unit may be typed.
const QStringList& stockUnits();
// The unit of a new card.
inline const QString defaultStockUnit = QStringLiteral("KİLO");
// Longest stock code the STOK table keeps.
constexpr int stockCodeLimit = 20;

// The running number that follows the highest one of the group ("07" -> "08", "A9" -> "B0"),
// "01" for a group without numbered cards. Running numbers are compared as text.
QString nextRunningNumber(Database& db, const QString& group);

} // namespace zs
