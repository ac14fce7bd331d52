#pragma once

#include "records/RecordKind.h"

namespace zs {

class Database;

// Products (URUN): what the tills sell. Movement lines, the tills' sales lines, recipe lines,
// options and printer assignments name a product by its code, so a product that has any of them
// keeps its code; movements, sales, recipe lines and options also keep it from being deleted.
const RecordKind& productKind();
// Product groups (UGRUP): products and group options name a group by its code.
const RecordKind& productGroupKind();
// Options with an extra price of one product (UOZELLIK) and of one group (UGRUPOZELLIK); the
// code is the owner's.
const RecordKind& productOptionKind();
const RecordKind& groupOptionKind();

// The products with their group's name as GRUPADI, unordered.
QString productListSelect();

namespace ProductTexts {
inline const QString movementsExist = QStringLiteral("-Ürün Fişi Hareketi Var Hareketlerini Silin /");
inline const QString salesExist = QStringLiteral("-Adisyon Satış Var Silinemez /  ");
inline const QString recipeExists = QStringLiteral("-Reçetesi Hareketi Var Silinemez /  ");
inline const QString optionsExist = QStringLiteral("-Ek Özelliği Var Silinemez /  ");
inline const QString groupNotFound = QStringLiteral("Ürün Grubu bulunamadı.");
inline const QString warehouseNotFound = QStringLiteral("Depo bulunamadı.");
inline const QString revenueGroupNotFound = QStringLiteral("Gelir Grup bulunamadı.");
inline const QString deleteQuestion = QStringLiteral("KAYIT SİLME\r\nKayıt Silinecek...! SİLİNSİN Mİ");
inline const QString vatKindMissing = QStringLiteral("-KDV % Seçin");
inline const QString codeTooLong =
    QStringLiteral("Grup kodu ile sıra birlikte 20 karakteri aşıyor, ürün kodu oluşturulamadı.\r\n"
                   "Daha kısa kodlu bir grup seçin ya da ürün kodunu kendiniz girin.");
} // namespace ProductTexts

// The units offered by the card's drop-down; any other unit may be typed.
const QStringList& productUnits();
// Longest product code URUN keeps.
constexpr int productCodeLimit = 20;

// The VAT rates of the card's "KDV %" choice, in its order; TURU is the position.
const QList<int>& productVatRates();

// The sequence that follows the highest one of the group ("09" -> "10", "99" -> "00"), "01" for a
// group without numbered products. Sequences are compared as text.
QString nextProductSequence(Database& db, const QString& group);

} // namespace zs
