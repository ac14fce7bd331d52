#pragma once

#include "services/Amount.h"

#include <QString>
#include <QStringList>

namespace zs {
class Database;
class Session;
}

namespace zs::product {

// "Reçete Kontrolu (Reçetesi olanları işaretle)": every product's RECETEVAR becomes "VAR" when its
// code has a recipe line and "YOK" otherwise, in one statement over the whole table. Answers
// the number of products whose flag changed.
int markProductsWithRecipes(Database& db);

// "Reçete Maliyetlerini Güncelle": every recipe line's BMALIYET becomes the price of its stock
// item among the receipts into the product's production warehouse (the first card's CDEPART)
// of kind TRANSFER, ALIS or CIKIS: their plain average when `average`, else the latest one's
// price (by date, then line); 0 when there is none. SONBMALIYET = BMALIYET x ORAN (the waste
// is not counted here), and every product's MALIYET the sum of its lines. Prices and line costs
// are rounded to four places; one read of the prices, only changed rows written, one transaction.
struct RecipeCostStats {
    int lines = 0;        // recipe lines read
    int changedLines = 0; // lines whose figures changed
    int changedProducts = 0;
};
RecipeCostStats updateRecipeCosts(Database& db, bool average);
// The command as the main window runs it: the stock price setting chooses the price.
RecipeCostStats updateRecipeCosts(Session& session);

// "Yükselt" / "Düşür" of the recipe list opened on stock item `stockCode`: ORAN + `delta` on
// every recipe line of the item whose product name contains `nameSearch` (empty: every line),
// then the product cost update of every product that uses the item. All or nothing. A product
// open for editing elsewhere (its edit lock held) is left unchanged and named, so that the
// editor's save cannot silently undo the change; the others cannot be taken for editing until
// the change is committed.
struct QuantityChange {
    int changedLines = 0;
    QStringList skippedProducts; // "KODU ADI" of the products left out
};
QuantityChange changeRecipeQuantities(Session& session, const QString& stockCode, const QString& nameSearch,
                                      Amount delta);

} // namespace zs::product
