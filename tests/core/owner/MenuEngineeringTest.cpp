// Menu engineering of a month worked out by hand: four products, one in each class.
#include "OwnerFixture.h"

#include "db/DbError.h"
#include "owner/MenuEngineering.h"

using namespace zs;
using namespace zs::owner;

class MenuEngineeringTest : public OwnerFixture {
protected:
    void SetUp() override
    {
        OwnerFixture::SetUp();
        if (IsSkipped())
            return;
        db().exec("INSERT INTO DEPARTMAN (KODU, ADI, MODU) VALUES ('01', 'Restoran', 0), ('02', 'Bar', 0)");
        product("KOFTE", "Izgara köfte", 10, 80);
        product("CORBA", "Mercimek çorbası", 10, 40);
        product("KUZU", "Kuzu tandır", 10, 150);
        product("SALATA", "Çoban salata", 10, 30);
        product("AYRAN", "Ayran", 10, 5); // not sold: not on the list
    }
};

// March, paid sales with 10 % VAT in the amounts:
//   KOFTE  40 for 8 800 (two lines) -> net 8 000, price 200, cost  80, contribution 120
//   CORBA  30 for 3 300 (20 in 01, 10 in 02) -> net 3 000, price 100, cost 40, contribution 60
//   KUZU   10 for 3 300 -> net 3 000, price 300, cost 150, contribution 150
//   SALATA  5 for   440 -> net   400, price  80, cost 30, contribution 50
// Not sales: staff meals and a treat of KOFTE, a sale of February, a sale of April.
// 85 portions of 4 products: the share threshold is 70 % / 4 = 17,5 %. KOFTE 47,06 % and CORBA
// 35,29 % are popular, KUZU 11,76 % and SALATA 5,88 % are not. The average contribution is
// (40 x 120 + 30 x 60 + 10 x 150 + 5 x 50) / 85 = 8 350 / 85 = 98,24: KOFTE and KUZU above it.
// KOFTE "Yıldız", CORBA "Beygir", KUZU "Bilmece", SALATA "Köpek".
// Department 02 alone: CORBA is the only product, its own threshold (share 100 % >= 70 %,
// contribution 60 >= 60): "Yıldız".
TEST_F(MenuEngineeringTest, FourProductsOfAMonthInTheirFourClasses)
{
    sale("03.03.2025", "KOFTE", 30, 6600);
    sale("20.03.2025", "KOFTE", 10, 2200);
    sale("05.03.2025", "CORBA", 20, 2200);
    sale("06.03.2025", "CORBA", 10, 1100, "02");
    sale("07.03.2025", "KUZU", 10, 3300);
    sale("08.03.2025", "SALATA", 5, 440);
    movement("09.03.2025", "PERSONEL", "KOFTE", 6, 0);
    movement("09.03.2025", "IKRAM", "KOFTE", 2, 0);
    sale("28.02.2025", "SALATA", 50, 4400);
    sale("01.04.2025", "SALATA", 50, 4400);

    const MenuEngineering r = menuEngineering(db(), d("01.03.2025"), d("31.03.2025"));
    ASSERT_EQ(r.items.size(), 4);
    struct Expected {
        const char* code;
        double qty, share, price, cost, contribution;
        QString sinif;
    };
    const Expected expected[] = {{"KOFTE", 40, 47.0588, 200, 80, 120, MenuClass::star},
                                 {"CORBA", 30, 35.2941, 100, 40, 60, MenuClass::plowhorse},
                                 {"KUZU", 10, 11.7647, 300, 150, 150, MenuClass::puzzle},
                                 {"SALATA", 5, 5.8824, 80, 30, 50, MenuClass::dog}};
    for (int i = 0; i < 4; ++i) {
        const MenuItem& item = r.items[i];
        const Expected& e = expected[i];
        EXPECT_EQ(item.kodu, QString::fromLatin1(e.code)) << "by class";
        EXPECT_EQ(item.adet, a(e.qty)) << e.code;
        EXPECT_EQ(item.pay, a(e.share)) << e.code;
        EXPECT_EQ(item.fiyat, a(e.price)) << e.code;
        EXPECT_EQ(item.maliyet, a(e.cost)) << e.code;
        EXPECT_EQ(item.katki(), a(e.contribution)) << e.code;
        EXPECT_EQ(item.sinif(), e.sinif) << e.code;
    }
    EXPECT_EQ(r.totalQty, a(85));
    EXPECT_EQ(r.netRevenue, a(14400));
    EXPECT_EQ(r.averageContribution, a(98.2353));
    EXPECT_EQ(r.shareThreshold, a(17.5));

    // What prints: the list's columns, the summary, the chart with a dot per product.
    const ReportData data = menuEngineeringData(r);
    const ReportDataset* rows = data.find("DMQMENU");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->columns, QStringList({"KODU", "ADI", "ADET", "PAY", "FIYAT", "MALIYET", "KATKI", "SINIF"}));
    EXPECT_EQ(rows->value(0, "PAY").toDouble(), 47.06);
    EXPECT_EQ(data.find("DMMENUOZET")->value(0, "YILDIZ").toInt(), 1);
    ASSERT_EQ(data.charts().size(), 1);
    EXPECT_EQ(data.charts().first().spec.points.size(), 4);
    EXPECT_EQ(*data.charts().first().spec.xLine, 17.5);

    const MenuEngineering bar = menuEngineering(db(), d("01.03.2025"), d("31.03.2025"), "02");
    ASSERT_EQ(bar.items.size(), 1);
    EXPECT_EQ(bar.items.first().sinif(), MenuClass::star) << "exactly on both thresholds is high";
    EXPECT_EQ(bar.deptName, QStringLiteral("Bar"));

    EXPECT_TRUE(menuEngineering(db(), d("01.05.2025"), d("31.05.2025")).items.isEmpty());
    EXPECT_THROW(menuEngineering(db(), d("31.03.2025"), d("01.03.2025")), UserError);
    EXPECT_THROW(menuEngineering(db(), d("01.03.2025"), d("31.03.2025"), "99"), UserError);
}
