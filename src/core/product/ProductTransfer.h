#pragma once

#include "services/Amount.h"

#include <QList>
#include <QString>

namespace zs {
class Session;
}

namespace zs::product {

// One stock voucher line that a product's recipe gives.
struct TransferLine {
    QString stockCode;
    QString stockName;
    QString unit;    // the recipe line's XBIRIM
    Amount vatRate;  // the recipe line's KDVORAN
    Amount quantity; // products x (ORAN + FIRE)
    Amount price;    // the stock price in the issuing warehouse
    Amount amount;   // quantity x price
};

struct RecipeTransfer {
    QString productName; // appended to the voucher's description
    QList<TransferLine> lines;
};

// "&Aktar" of the product list opened from a stock voucher: the product's cost is brought up to
// date, then each recipe line of `productCode`, in its order, becomes a line of `quantity` times
// (ORAN + FIRE) of its stock item (the waste counts), priced at the stock price of the item in
// `warehouse` (the voucher's issuing warehouse). Quantities and amounts are rounded to four
// decimals.
RecipeTransfer recipeTransfer(Session& session, const QString& productCode, Amount quantity, const QString& warehouse);

} // namespace zs::product
