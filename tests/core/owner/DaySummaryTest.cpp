// The figures of one day's summary, worked out by hand.
#include "OwnerFixture.h"

#include "owner/DaySummary.h"
#include "stock/ParLevels.h"
#include "stock/StockCount.h"

using namespace zs;
using namespace zs::owner;

class DaySummaryTest : public OwnerFixture {};

// Saturday 15.03.2025. KOFTE (group 11 Yiyecek) costs 60 by its recipe, AYRAN (12 İçecek) 5.
// Sales on the day: KOFTE 10 for 2 000 and AYRAN 20 for 500: 2 500 at a cost of 600 + 100 = 700,
//   28,00 %; Yiyecek 2 000 / 600 (30,00 %), İçecek 500 / 100 (20,00 %). Staff meals are no sale.
// 10.03: KOFTE 5 for 1 000. The last 7 days (09.03 - 15.03): 3 500 at 1 000, 28,57 %.
// 08.03: KOFTE 5 for 1 000, outside the 7 days; its week (03.03 - 09.03) is 1 000 at 300, 30 %.
// Purchases on the day: ET 10 at 100 and UN 5 at 2 on two vouchers: 1 010. ET 2 used that day.
// Stock at the end of the day: ET 8 at 100 and UN 5 at 2 = 810; the UN bought on 16.03 (10 at 3)
//   is not in it.
// Par levels: ET 10 / 30 with 8 on hand, UN 6 / 20 with 5 on hand (15 today): both at or below.
// Prices over the 30 days: ET was 90 on 01.02 and 100 on 15.03: +11,11 %; KOFTE takes 0,1 ET and
//   sold 20 portions in the 30 days: 20 x 0,1 x 10 = 20.
// Counts of ET in 01 on 02.02 (0, as booked) and on 15.03 (8): 2 used against the 2,2 of the 20
//   köfte sold and the 2 staff meals: theoretical 220 (4,89 %) and actual 200 (4,44 %) of the
//   warehouse's 4 500, a variance of -20.
TEST_F(DaySummaryTest, DaySummaryTotalsOfASaturday)
{
    db().exec("INSERT INTO GELIRGRUP (KODU, ADI, MODU) VALUES ('11', 'Yiyecek', 0), ('12', 'İçecek', 0)");
    product("KOFTE", "Izgara köfte", 10, 60, "11");
    product("AYRAN", "Ayran", 10, 5, "12");
    recipe("KOFTE", "ET", 0.1);
    sale("15.03.2025", "KOFTE", 10, 2000);
    sale("15.03.2025", "AYRAN", 20, 500);
    movement("15.03.2025", "PERSONEL", "KOFTE", 2, 0);
    sale("10.03.2025", "KOFTE", 5, 1000);
    sale("08.03.2025", "KOFTE", 5, 1000);
    purchase("01.02.2025", "ET", 1, 90);
    consume("02.02.2025", "ET", 1);
    purchase("15.03.2025", "ET", 10, 100);
    purchase("15.03.2025", "UN", 5, 2);
    consume("15.03.2025", "ET", 2);
    purchase("16.03.2025", "UN", 10, 3);
    stock::setParLevel(session(), {"ET", "01", a(10), a(30)});
    stock::setParLevel(session(), {"UN", "01", a(6), a(20)});
    const DaySummary none = daySummary(db(), d("15.03.2025"));
    EXPECT_FALSE(none.lastCount.has_value()) << "no counts: no variance to show";
    EXPECT_EQ(daySummaryData(none).find("DMOZET")->value(0, "SAYIMDURUMU").toString(),
              QStringLiteral("Karşılaştırılacak iki onaylı sayım yok."));
    for (const auto& [day, qty] : {std::pair{"02.02.2025", 0.0}, std::pair{"15.03.2025", 8.0}}) {
        stock::StockCount count;
        count.depo = "01";
        count.tarih = d(day);
        stock::approveCount(session(), stock::saveCountDraft(session(), count, {{"ET", a(qty)}}));
    }

    const DaySummary s = daySummary(db(), d("15.03.2025"));
    EXPECT_EQ(s.today.ciro, a(2500));
    EXPECT_EQ(s.today.maliyet, a(700));
    EXPECT_EQ(s.today.yuzde(), a(28));
    ASSERT_EQ(s.groups.size(), 2);
    EXPECT_EQ(s.groups[0].adi, QStringLiteral("Yiyecek"));
    EXPECT_EQ(s.groups[0].sales.yuzde(), a(30));
    EXPECT_EQ(s.groups[1].sales.ciro, a(500));
    EXPECT_EQ(s.lastSevenDays.ciro, a(3500));
    EXPECT_EQ(s.lastSevenDays.yuzde(), a(28.57));
    EXPECT_EQ(s.purchases, a(1010));
    EXPECT_EQ(s.purchaseVouchers, 2);
    EXPECT_EQ(s.stockValue, a(810));
    ASSERT_EQ(s.belowPar.size(), 2);
    EXPECT_EQ(s.belowPar[1].stokKodu, QStringLiteral("UN")) << "by name: Dana kıyma, Un";
    EXPECT_EQ(s.belowPar[1].eldeki, a(5));
    ASSERT_EQ(s.priceRises.size(), 1);
    EXPECT_EQ(s.priceRises[0].degisim, a(11.11));
    EXPECT_EQ(s.priceRises[0].etki, a(20));
    ASSERT_TRUE(s.lastCount.has_value());
    EXPECT_EQ(s.lastCount->from, d("02.02.2025"));
    EXPECT_EQ(s.lastCount->variance, a(-20));
    EXPECT_EQ(s.lastCount->theoreticalShare, a(4.89));
    EXPECT_EQ(s.lastCount->actualShare, a(4.44));

    // The charts: 30 days ending on the day, 12 weeks from Monday 23.12.2024 to the day's week.
    ASSERT_EQ(s.dailySales.size(), 30);
    EXPECT_EQ(s.dailySales.last(), std::make_pair(d("15.03.2025"), a(2500)));
    EXPECT_EQ(s.dailySales.first().first, d("14.02.2025"));
    ASSERT_EQ(s.weeks.size(), 12);
    EXPECT_EQ(s.weeks.first().monday, d("23.12.2024"));
    EXPECT_EQ(s.weeks[10].sales.yuzde(), a(30));
    EXPECT_EQ(s.weeks[11].sales.ciro, a(3500));

    const ReportData data = daySummaryData(s);
    EXPECT_EQ(data.find("DMOZET")->value(0, "STOKDEGERI").toDouble(), 810);
    EXPECT_EQ(data.charts().size(), 2);
}
