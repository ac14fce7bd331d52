// Purchase price changes of a month and what they add to its sales, worked out by hand.
#include "OwnerFixture.h"

#include "db/DbError.h"
#include "owner/PriceWatch.h"

using namespace zs;
using namespace zs::owner;

class PriceWatchTest : public OwnerFixture {};

// March. ET (Dana kıyma): bought at 100 on 01.02 and at 110 on 10.03: +10,00 %; the purchase
// before the period's latest one lies before the period. UN: bought at 2 on 05.03 and at 1,50 on
// 20.03: -25,00 %; both in the period. YAG: 50 in February and 50 again: no change. SEKER: its
// first purchase ever: nothing to compare.
// KOFTE takes 0,1 ET with 0,01 waste and 0,02 UN a portion; March sold 100 portions (the staff
// meals are not sales). ET adds (110 - 100) x 100 x 0,11 = 110 to the month's sales, UN
// (1,50 - 2) x 100 x 0,02 = -1.
TEST_F(PriceWatchTest, PriceWatchFindsARiseAndAFallAndWhatTheyAddThroughTheRecipe)
{
    product("KOFTE", "Izgara köfte", 10, 0);
    recipe("KOFTE", "ET", 0.1, 0.01);
    recipe("KOFTE", "UN", 0.02);
    purchase("01.02.2025", "ET", 10, 100);
    purchase("10.03.2025", "ET", 10, 110);
    purchase("05.03.2025", "UN", 10, 2);
    purchase("20.03.2025", "UN", 10, 1.5);
    purchase("01.02.2025", "YAG", 5, 50);
    purchase("12.03.2025", "YAG", 5, 50);
    purchase("12.03.2025", "SEKER", 5, 30);
    sale("15.03.2025", "KOFTE", 100, 20000);
    movement("15.03.2025", "PERSONEL", "KOFTE", 20, 0);

    const PriceWatch r = priceWatch(db(), d("01.03.2025"), d("31.03.2025"));
    ASSERT_EQ(r.changes.size(), 2);
    const PriceChange& et = r.changes[0];
    EXPECT_EQ(et.stokKodu, QStringLiteral("ET")) << "the rise first";
    EXPECT_EQ(et.onceki, a(100));
    EXPECT_EQ(et.son, a(110));
    EXPECT_EQ(et.degisim, a(10));
    EXPECT_EQ(et.satici, QStringLiteral("S01"));
    EXPECT_EQ(et.saticiAdi, QStringLiteral("Ege Gıda Ltd."));
    EXPECT_EQ(et.sonTarih, d("10.03.2025"));
    EXPECT_EQ(et.etki, a(110));
    const PriceChange& un = r.changes[1];
    EXPECT_EQ(un.stokKodu, QStringLiteral("UN"));
    EXPECT_EQ(un.onceki, a(2));
    EXPECT_EQ(un.son, a(1.5));
    EXPECT_EQ(un.degisim, a(-25));
    EXPECT_EQ(un.etki, a(-1));
    EXPECT_EQ(r.totalEffect, a(109));

    const ReportData data = priceWatchData(r);
    const ReportDataset* rows = data.find("DMQFIYAT");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->columns.mid(0, 7),
              QStringList({"STOKKODU", "STOKADI", "ONCEKIFIYAT", "SONFIYAT", "DEGISIM", "SATICI", "ETKI"}));
    EXPECT_EQ(rows->value(1, "DEGISIM").toDouble(), -25);

    // At least a change of P % either way; a change exactly P is kept.
    struct Case {
        double minChange;
        QStringList codes;
    };
    for (const Case& c : {Case{10, {"ET", "UN"}}, Case{15, {"UN"}}, Case{30, {}}}) {
        QStringList codes;
        for (const PriceChange& p : priceWatch(db(), d("01.03.2025"), d("31.03.2025"), a(c.minChange)).changes)
            codes << p.stokKodu;
        EXPECT_EQ(codes, c.codes) << c.minChange;
    }
    // Only purchases dated in the period count as its latest: in February nothing changed yet.
    EXPECT_TRUE(priceWatch(db(), d("01.02.2025"), d("28.02.2025")).changes.isEmpty());
    EXPECT_THROW(priceWatch(db(), d("01.03.2025"), d("31.03.2025"), a(-1)), UserError);

    const QList<stock::Purchase> history = stock::purchaseHistory(db(), "UN", d("31.03.2025"));
    ASSERT_EQ(history.size(), 2);
    const ChartSpec chart = priceHistoryChart("Un", history);
    EXPECT_EQ(chart.dates, QList<QDate>({d("05.03.2025"), d("20.03.2025")}));
    EXPECT_EQ(chart.series.first().values, QList<double>({2, 1.5}));
}
