// What to order for a warehouse, by par level and by recent use, worked out by hand.
#include "OwnerFixture.h"

#include "db/DbError.h"
#include "owner/OrderSuggestion.h"
#include "stock/ParLevels.h"

using namespace zs;
using namespace zs::owner;

class OrderSuggestionTest : public OwnerFixture {};

// Warehouse 01 on 15.03.2025, for 7 days; the 28 days of use are 16.02 to 15.03.
// ET has a par level 5 / 20: bought 10 at 100 (01.03) and 4 at 110 (10.03), 10 used (10.03):
//   4 on hand <= 5, so 20 - 4 = 16 at its latest price 110 from S01: 1 760.
// SEKER has a par level 2 / 10 and 5 on hand: nothing to order.
// UN has none: bought 50 at 2 (01.02) from S02; used 5 on 10.02 (before the 28 days), 14 on 20.02
//   and 14 on 10.03; 10 sent to the kitchen and 4 returned to the vendor (neither is use):
//   3 on hand, 28 used in 28 days, 1 a day: 7 x 1 - 3 = 4 at 2: 8. The purchase of 16.03, after the
//   day, neither counts on hand nor sets the price.
// YAG has none and was not used: nothing.
TEST_F(OrderSuggestionTest, OrderSuggestionByParLevelAndByRecentUse)
{
    db().exec("UPDATE SATICI SET UNVANI = 'Trakya Un A.Ş.' WHERE KODU = 'S02'");
    stock::setParLevel(session(), {"ET", "01", a(5), a(20)});
    stock::setParLevel(session(), {"SEKER", "01", a(2), a(10)});
    purchase("01.03.2025", "ET", 10, 100);
    purchase("10.03.2025", "ET", 4, 110);
    consume("10.03.2025", "ET", 10);
    purchase("01.03.2025", "SEKER", 5, 30);
    save(make("ALIS", "01.02.2025", "01", {}, {{"UN", 50, 2}}, "S02"));
    consume("10.02.2025", "UN", 5);
    consume("20.02.2025", "UN", 14);
    consume("10.03.2025", "UN", 14);
    ASSERT_GT(save(make("TRANSFER", "12.03.2025", "02", "01", {{"UN", 10, 0}})), 0);
    ASSERT_GT(save(make("IADE", "13.03.2025", {}, "01", {{"UN", 4, 2}}, "S02")), 0);
    purchase("01.03.2025", "YAG", 5, 50);
    save(make("ALIS", "16.03.2025", "01", {}, {{"UN", 30, 2.5}}, "S02"));

    const OrderSuggestion r = orderSuggestion(db(), "01", d("15.03.2025"), 7);
    ASSERT_EQ(r.lines.size(), 2);
    // By vendor name: Ege Gıda (S01) before Trakya Un (S02).
    const OrderLine& et = r.lines[0];
    EXPECT_EQ(et.stokKodu, QStringLiteral("ET"));
    EXPECT_EQ(et.eldeki, a(4));
    EXPECT_EQ(et.asgari, a(5));
    EXPECT_EQ(et.azami, a(20));
    EXPECT_EQ(et.oneri, a(16));
    EXPECT_EQ(et.fiyat, a(110));
    EXPECT_EQ(et.satici, QStringLiteral("S01"));
    EXPECT_EQ(et.tutar(), a(1760));
    const OrderLine& un = r.lines[1];
    EXPECT_EQ(un.stokKodu, QStringLiteral("UN"));
    EXPECT_EQ(un.eldeki, a(3));
    EXPECT_FALSE(un.asgari.has_value());
    EXPECT_EQ(un.gunluk, a(1));
    EXPECT_EQ(un.oneri, a(4));
    EXPECT_EQ(un.fiyat, a(2));
    EXPECT_EQ(un.satici, QStringLiteral("S02"));
    EXPECT_EQ(un.tutar(), a(8));

    // Twice the days: UN 14 - 3 = 11; ET still fills up to its level.
    const OrderSuggestion fortnight = orderSuggestion(db(), "01", d("15.03.2025"), 14);
    EXPECT_EQ(fortnight.lines[1].oneri, a(11));
    EXPECT_EQ(fortnight.lines[0].oneri, a(16));

    // Printed a page per vendor: each vendor row carries its own lines and their total.
    const ReportData data = orderSuggestionData(db(), r);
    EXPECT_EQ(data.datasets().first().alias, QStringLiteral("DMQSIPARIS")) << "the export writes the lines";
    const ReportDataset* vendors = data.find("DMSIPARISSATICI");
    ASSERT_NE(vendors, nullptr);
    ASSERT_EQ(vendors->rows.size(), 2);
    EXPECT_EQ(vendors->value(0, "SATICIADI").toString(), QStringLiteral("Ege Gıda Ltd."));
    EXPECT_EQ(vendors->value(1, "TUTAR").toDouble(), 8);
    EXPECT_EQ(data.find("DMSIPARISOZET")->value(0, "TUTAR").toDouble(), 1768);

    EXPECT_THROW(orderSuggestion(db(), "09", d("15.03.2025")), UserError);
    EXPECT_THROW(orderSuggestion(db(), "01", d("15.03.2025"), 0), UserError);
}
