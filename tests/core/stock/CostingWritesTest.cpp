// How the costing reads and writes: its look-ups leave no read open behind them, and on
// PostgreSQL repricing rewrites rows in place, without moving index entries.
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
    costSavedLine(db(), "A");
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
        costSavedLine(db(), "A");
        tx.commit();
    }
    EXPECT_EQ(price(out), 3.0);
    EXPECT_EQ(averagePrice(db(), "A", "01").toDouble(), 3.0);
}

TEST_F(CostingWrites, RepricingRewritesRowsInPlaceOnPostgres)
{
    if (!zs::test::usingPostgres())
        GTEST_SKIP() << "PostgreSQL only";
    purchase("01.03.2025", "01", "A", 10, 2);
    const int out = voucher("TUKETIM", "02.03.2025", {}, "01", {{"A", 1, 5}, {"A", 2, 6}, {"A", 3, 7}});
    Transaction tx(db());
    costSavedLine(db(), "A");
    // This transaction's own counters: every update of the lines and of the voucher was HOT.
    QSqlQuery q = db().exec("SELECT lower(relname), n_tup_upd, n_tup_hot_upd FROM pg_stat_xact_user_tables "
                            "WHERE lower(relname) IN ('stokhareket', 'stokfis') ORDER BY 1");
    int tables = 0;
    while (q.next()) {
        ++tables;
        EXPECT_GT(q.value(1).toInt(), 0) << q.value(0).toString().toStdString();
        EXPECT_EQ(q.value(2).toInt(), q.value(1).toInt()) << q.value(0).toString().toStdString();
    }
    EXPECT_EQ(tables, 2);
    tx.commit();
    EXPECT_EQ(prices(out), (QList<double>{2, 2, 2}));
}
