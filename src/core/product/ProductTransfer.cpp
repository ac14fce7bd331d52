/*
 * Turns a product's recipe into priced stock voucher lines. The product's cost is refreshed first,
 * then the recipe rows are read in RECETEID order into TransferLine values scaled by the product
 * count. Each line is priced only after the recipe query has been read to its end, using the stock
 * price in the given warehouse.
 */
#include "product/ProductTransfer.h"

#include "db/Database.h"
#include "product/ProductCost.h"
#include "services/Session.h"
#include "stock/StockBalances.h"

#include <QSqlQuery>

namespace zs::product {

RecipeTransfer recipeTransfer(Session& session, const QString& productCode, Amount quantity, const QString& warehouse)
{
    updateProductCost(session, productCode);
    Database& db = session.db();
    RecipeTransfer transfer;
    const QVariantMap code{{QStringLiteral("k"), productCode}};
    // When a code appears on several URUN rows, the row with the lowest ID gives the name.
    transfer.productName =
        db.scalar(QStringLiteral("SELECT ADI FROM URUN WHERE KODU = :k ORDER BY ID LIMIT 1"), code).toString();
    {
        // The stock card's name by code, one row per recipe line even when a code was entered twice.
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT R.STOKKODU, (SELECT MIN(S.STOKADI) FROM STOK S WHERE S.STOKKODU = R.STOKKODU), "
                           "R.XBIRIM, R.KDVORAN, R.ORAN, R.FIRE FROM RECETE R WHERE R.URUNKODU = :k ORDER BY R.RECETEID"),
            code);
        while (q.next()) {
            TransferLine l;
            l.stockCode = q.value(0).toString();
            l.stockName = q.value(1).toString();
            l.unit = q.value(2).toString();
            l.vatRate = Amount::fromVariant(q.value(3));
            // The waste share is added before scaling, so 3 products with ORAN 0.2 and FIRE 0.05
            // give 3 × 0.25 = 0.75.
            l.quantity = quantity * (Amount::fromVariant(q.value(4)) + Amount::fromVariant(q.value(5)));
            transfer.lines.append(l);
        }
    }
    // Priced once the recipe is read to its end.
    for (TransferLine& l : transfer.lines) {
        // The price is rounded to four places before it is multiplied, so the amount is the
        // quantity times the rounded price; 12.345678 is used as 12.3457.
        l.price = Amount::fromDouble(stock::stockPrice(session, l.stockCode, warehouse)).rounded(4);
        l.amount = l.quantity * l.price;
    }
    return transfer;
}

} // namespace zs::product
