// The food-cost variance between two counts, on a period worked out by hand.
#include "VoucherFixture.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "stock/CostVariance.h"
#include "stock/StockCount.h"

using namespace zs;
using namespace zs::stock;

class CostVarianceTest : public VoucherFixture {
protected:
    static Amount a(double v) { return Amount::fromDouble(v); }
    void productMovement(const QString& date, const QString& kind, const QString& depo, double qty, double price)
    {
        db().exec("INSERT INTO URUNHAR (TARIH, ISLEMTURU, CDEPART, SDEPART, KODU, ADET, FIYAT, TUTAR) "
                  "VALUES (:t, :k, :d, 'SALON', 'KOFTE', :a, :f, :tt)",
                  {{"t", d(date)}, {"k", kind}, {"d", depo}, {"a", qty}, {"f", price}, {"tt", qty * price}});
    }
    void countAndApprove(const QString& date, const QHash<QString, Amount>& counted)
    {
        StockCount c;
        c.depo = "01";
        c.tarih = d(date);
        approveCount(session(), saveCountDraft(session(), c, counted));
    }
};

// Köfte: 0,1 kg of mince (ET) and 0,02 kg of flour (UN) a portion.
//   01.03 purchases ET 20 at 100, UN 10 at 2; a sale of 7 that day belongs to the period before;
//         the opening count finds the book (no voucher).
//   05.03 sales 100 at 150 and staff meals 10 in warehouse 01, sales of 50 in warehouse 02 (not
//         this warehouse's); automatic production's issue of their recipes: ET 11, UN 2,2.
//   06.03 5 portions thrown away: ET 0,5, UN 0,1 issued for them.
//   07.03 a wastage voucher of 1 ET. 08.03 ET 2,5 bought at 140: 7,5 at 100 + 2,5 at 140 = 10 at 110.
//   09.03 0,5 ET moved to the kitchen (a transfer is no use).
//   10.03 closing count: ET 8,5 against a book of 9 (1 missing at 110), UN 8 against 7,7 (0,3 over).
// ET: theoretical 110 x 0,1 = 11, wastage 0,5 + 1 = 1,5, count 1, actual 20 + 2,5 - 0,5 - 8,5 = 13,5;
//     at 110: 1210, 165, 110, 1485; variance 2,5 = 275.
// UN: theoretical 2,2, wastage 0,1, count -0,3, actual 10 - 8 = 2; at 2: 4,4, 0,2, -0,6, 4; variance -0,4.
// Revenue 15 000: food cost theoretical 1214,4 = 8,10 %, actual 1489 = 9,93 %.
TEST_F(CostVarianceTest, PeriodWithPurchasesSalesByRecipeWastageAndAShortage)
{
    db().exec("INSERT INTO URUN (KODU, ADI, CDEPART, MODU) VALUES ('KOFTE', 'Izgara köfte', '01', 0)");
    db().exec("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE) VALUES ('KOFTE', 'ET', 0.1, 0.01), "
              "('KOFTE', 'UN', 0.02, 0)");
    purchase("01.03.2025", "ET", 20, 100);
    purchase("01.03.2025", "UN", 10, 2);
    productMovement("01.03.2025", "SATIS", "01", 7, 150);
    countAndApprove("01.03.2025", {{"ET", a(20)}, {"UN", a(10)}});
    productMovement("05.03.2025", "SATIS", "01", 100, 150);
    productMovement("05.03.2025", "PERSONEL", "01", 10, 0);
    productMovement("05.03.2025", "SATIS", "02", 50, 150);
    save(make("TUKETIM", "05.03.2025", {}, "01", {{"ET", 11, 0}, {"UN", 2.2, 0}}));
    productMovement("06.03.2025", "ZAYII", "01", 5, 0);
    save(make("TUKETIM", "06.03.2025", {}, "01", {{"ET", 0.5, 0}, {"UN", 0.1, 0}}));
    save(make("ZAYII", "07.03.2025", {}, "01", {{"ET", 1, 0}}));
    purchase("08.03.2025", "ET", 2.5, 140);
    save(make("TRANSFER", "09.03.2025", "02", "01", {{"ET", 0.5, 0}}));
    countAndApprove("10.03.2025", {{"ET", a(8.5)}, {"UN", a(8)}});

    const VarianceReport r = costVariance(db(), "01", d("01.03.2025"), d("10.03.2025"));
    ASSERT_EQ(r.lines.size(), 2);
    const VarianceLine& et = r.lines[0];
    EXPECT_EQ(et.stokKodu, QStringLiteral("ET")) << "the largest loss first";
    EXPECT_EQ(et.price, a(110));
    EXPECT_EQ(et.theoretical, a(11));
    EXPECT_EQ(et.wastage, a(1.5));
    EXPECT_EQ(et.countDifference, a(1));
    EXPECT_EQ(et.actual, a(13.5));
    EXPECT_EQ(et.variance(), a(2.5));
    const VarianceLine& un = r.lines[1];
    EXPECT_EQ(un.price, a(2));
    EXPECT_EQ(un.theoretical, a(2.2));
    EXPECT_EQ(un.wastage, a(0.1));
    EXPECT_EQ(un.countDifference, a(-0.3));
    EXPECT_EQ(un.actual, a(2));
    EXPECT_EQ(r.revenue, a(15000));
    EXPECT_EQ(r.theoreticalValue, a(1214.4));
    EXPECT_EQ(r.wastageValue, a(165.2));
    EXPECT_EQ(r.countDifferenceValue, a(109.4));
    EXPECT_EQ(r.actualValue, a(1489));
    EXPECT_EQ(r.varianceValue(), a(274.6));
    EXPECT_EQ(r.theoreticalShare(), a(8.1));
    EXPECT_EQ(r.actualShare(), a(9.93));

    // What the template sees: the chart holds the losses only, the largest full width.
    const ReportData data = varianceReportData(r);
    const ReportDataset* chart = data.find("DMSAPMAGRAFIK");
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->rows.size(), 1);
    EXPECT_EQ(chart->value(0, "ORAN").toInt(), 100);
    EXPECT_EQ(data.find("DMSAPMAOZET")->value(0, "GERCEKYUZDE").toDouble(), 9.93);

    // Both ends must be approved counts of the warehouse, in order.
    EXPECT_THROW(costVariance(db(), "01", d("02.03.2025"), d("10.03.2025")), UserError);
    EXPECT_THROW(costVariance(db(), "01", d("10.03.2025"), d("01.03.2025")), UserError);
    EXPECT_THROW(costVariance(db(), "09", d("01.03.2025"), d("10.03.2025")), UserError);
    EXPECT_EQ(approvedCountDays(db(), "01"), QList<QDate>({d("01.03.2025"), d("10.03.2025")}));
}

// A count of part of the store: only what both counts counted has an actual use.
//   01.03 UN 10 at 2 and ET 20 at 100 bought, DETERJAN 10 at 5 bought on 02.03; the opening count
//         counts UN and ET only.
//   05.03 a manual production of 20 pilav (0,1 UN a portion) issues 2 UN; 12 portions sell for 600,
//         8 stay in the kitchen. 06.03 ET 3 used without a recipe. 07.03 DETERJAN 6 used.
//   10.03 the closing count: UN 8, ET 17, DETERJAN 4 (as booked).
// UN: shelf use 10 - 8 = 2, of which 0,8 went into the unsold portions: actual 1,2, theoretical
//     12 x 0,1 = 1,2, no variance. ET: actual 3, theoretical 0: 3 x 100 = 300 lost.
// DETERJAN: not counted at the opening, so listed apart: deliveries 10 (50), theoretical 0.
// Food cost of the counted items: theoretical 2,40 = 0,40 %, actual 302,40 = 50,40 % of 600.
// Narrowed to UN's group, ET and DETERJAN are out.
TEST_F(CostVarianceTest, ItemsLeftOutOfACountStandApartAndUnsoldProductionIsNoLoss)
{
    card("DETERJAN", "Bulaşık deterjanı", 20, "ŞİŞE");
    db().exec("INSERT INTO SGRUP (KODU, ACIKLAMA, MODU) VALUES ('KURU', 'Kuru gıda', 0), ('ET', 'Et', 0), "
              "('TEM', 'Temizlik', 0)");
    db().exec("UPDATE STOK SET GRUP = CASE STOKKODU WHEN 'UN' THEN 'KURU' WHEN 'ET' THEN 'ET' ELSE 'TEM' END");
    db().exec("INSERT INTO URUN (KODU, ADI, CDEPART, MODU) VALUES ('PILAV', 'Pilav', '01', 0)");
    db().exec("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE) VALUES ('PILAV', 'UN', 0.1, 0.02)");
    purchase("01.03.2025", "UN", 10, 2);
    purchase("01.03.2025", "ET", 20, 100);
    purchase("02.03.2025", "DETERJAN", 10, 5);
    countAndApprove("01.03.2025", {{"UN", a(10)}, {"ET", a(20)}});
    db().exec("INSERT INTO URUNHAR (TARIH, ISLEMTURU, CDEPART, SDEPART, KODU, ADET, FIYAT, TUTAR) VALUES "
              "(:t, 'URETIM', '01', 'SALON', 'PILAV', 20, 0, 0), (:t, 'SATIS', '01', 'SALON', 'PILAV', 12, 50, 600)",
              {{"t", d("05.03.2025")}});
    consume("05.03.2025", "UN", 2);
    consume("06.03.2025", "ET", 3);
    consume("07.03.2025", "DETERJAN", 6);
    countAndApprove("10.03.2025", {{"UN", a(8)}, {"ET", a(17)}, {"DETERJAN", a(4)}});

    const VarianceReport r = costVariance(db(), "01", d("01.03.2025"), d("10.03.2025"));
    ASSERT_EQ(r.lines.size(), 2);
    EXPECT_EQ(r.lines[0].stokKodu, QStringLiteral("ET"));
    EXPECT_EQ(r.lines[0].variance(), a(3));
    const VarianceLine& un = r.lines[1];
    EXPECT_EQ(un.unsoldProduction, a(0.8));
    EXPECT_EQ(un.actual, a(1.2));
    EXPECT_EQ(un.theoretical, a(1.2));
    EXPECT_TRUE(un.variance().isZero());
    ASSERT_EQ(r.uncounted.size(), 1);
    EXPECT_EQ(r.uncounted[0].stokKodu, QStringLiteral("DETERJAN"));
    EXPECT_EQ(r.uncounted[0].deliveries, a(10));
    EXPECT_EQ(r.uncounted[0].price, a(5));
    EXPECT_EQ(r.theoreticalShare(), a(0.4));
    EXPECT_EQ(r.actualShare(), a(50.4));
    const ReportData data = varianceReportData(r);
    EXPECT_EQ(data.find("DMQSAYILMAYAN")->value(0, "TESLIMATTUTAR").toDouble(), 50);
    EXPECT_EQ(data.find("DMSAPMAOZET")->value(0, "SAYILMAYAN").toInt(), 1);
    EXPECT_EQ(data.charts().first().spec.categories, QStringList({"Dana kıyma"})) << "the losses only";

    const VarianceReport dry = costVariance(db(), "01", d("01.03.2025"), d("10.03.2025"), "KURU");
    ASSERT_EQ(dry.lines.size(), 1);
    EXPECT_EQ(dry.lines[0].stokKodu, QStringLiteral("UN"));
    EXPECT_TRUE(dry.uncounted.isEmpty());
    EXPECT_EQ(dry.grupAdi, QStringLiteral("Kuru gıda"));
    EXPECT_THROW(costVariance(db(), "01", d("01.03.2025"), d("10.03.2025"), "YOK"), UserError);
}
