// The costing's look-ups run through statements kept by the connection: they leave no read open
// behind them, so another workstation's lines are seen and a save after them succeeds.
#include "CostingFixture.h"

#include "stock/StockBalances.h"
#include "stock/StockCosting.h"
#include "stock/StockPrices.h"

#include <QSqlQuery>

using namespace zs;
using namespace zs::stock;

class CostingWrites : public CostingFixture {};

TEST_F(CostingWrites, LookUpsFollowAnotherWorkstationsLinesAndASaveAfterThemSucceeds)
{
    purchase("01.03.2025", "01", "A", 10, 2);
    costSavedLines(db(), {"A"});
    EXPECT_EQ(lastPurchasePrice(db(), "A", "01").toDouble(), 2.0);
    EXPECT_EQ(averagePrice(db(), "A", "01").toDouble(), 2.0);
    EXPECT_EQ(stockBalance(db(), "01", "A").toDouble(), 10.0);

    auto other = openSecondConnection();
    other->exec("INSERT INTO STOKHAREKET (FISID, SiraNo, TARIH, STOKKODU, GDEPO, ADET, FIYAT, TUTAR, KDVORAN, KDVTUTAR, "
                "ISLEM, DURUM) VALUES (0, 1, :t, 'A', '01', 10, 4, 40, 0, 0, 'ALIS', 'GIRIS')",
                {{"t", d("02.03.2025")}});

    EXPECT_EQ(stockBalance(db(), "01", "A").toDouble(), 20.0);
    EXPECT_EQ(lastPurchasePrice(db(), "A", "01").toDouble(), 4.0);
    const int out = issue("03.03.2025", "01", "A", 5, 9);
    {
        Transaction tx(db());
        costSavedLines(db(), {"A"});
        tx.commit();
    }
    EXPECT_EQ(price(out), 3.0);
    EXPECT_EQ(averagePrice(db(), "A", "01").toDouble(), 3.0);
}
