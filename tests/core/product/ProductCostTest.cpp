// The product cost update: rounded line costs summed, every card of a code, only changed rows
// written, and the caller's transaction.
#include "../stock/CostingFixture.h"

#include "product/ProductCost.h"
#include "stock/StockCosting.h"

using namespace zs;

namespace {
class ProductCost : public CostingFixture {
protected:
    void product(const QString& code, const QString& depot, double cost = 0)
    {
        db().exec("INSERT INTO URUN (KODU, ADI, CDEPART, MALIYET, MODU) VALUES (:k, :a, :d, :m, 0)",
                  {{"k", code}, {"a", QString("Ürün " + code)}, {"d", depot}, {"m", cost}});
    }
    void line(const QString& product, const QString& sk, double oran, double fire)
    {
        db().exec("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE, BMALIYET, SONBMALIYET) VALUES (:u, :s, :o, :f, 0, 0)",
                  {{"u", product}, {"s", sk}, {"o", oran}, {"f", fire}});
    }
};
} // namespace

TEST_F(ProductCost, LinesAreRoundedToFourPlacesAndTheCardTakesTheirSum)
{
    purchase("01.03.2025", "02", "SAFRAN", 10, 0.5);
    purchase("01.03.2025", "02", "UN", 3, 0.3333);
    stock::costSavedLines(db(), {"SAFRAN", "UN"});
    product("P1", "02");
    // 0,0001 x 0,5 = 0,00005 rounds to 0,0001 a line: 0,0003 for three, where rounding their
    // unrounded sum (0,00015) would give 0,0002.
    for (int i = 0; i < 3; ++i)
        line("P1", "SAFRAN", 0.0001, 0);
    line("P1", "UN", 0.125, 0.0125); // 0,1375 x 0,3333 = 0,04582875 -> 0,0458
    line("P1", "UN", 0.3, 0.0);      // 0,3 x 0,3333 = 0,09999 -> 0,1000

    ASSERT_TRUE(product::up_UrunMaliyetGuncelle(db(), "P1", true).isOk());
    EXPECT_EQ(column("SELECT SUM(SONBMALIYET) FROM RECETE WHERE STOKKODU = 'SAFRAN'"), 0.0003);
    EXPECT_EQ(column("SELECT SUM(SONBMALIYET) FROM RECETE WHERE STOKKODU = 'UN'"), 0.1458);
    EXPECT_EQ(column("SELECT MAX(BMALIYET) FROM RECETE WHERE STOKKODU = 'UN'"), 0.3333);
    EXPECT_EQ(column("SELECT MALIYET FROM URUN WHERE KODU = 'P1'"), 0.1461);
}

TEST_F(ProductCost, EveryCardOfTheCodeIsCostedAtTheFirstCardsWarehouse)
{
    purchase("01.03.2025", "02", "UN", 10, 2);
    purchase("01.03.2025", "03", "UN", 10, 7);
    stock::costSavedLines(db(), {"UN"});
    product("PIDE", "02", 99);
    db().exec("DROP INDEX UX_URUN_KODU"); // a period an older program filled keeps codes twice, unindexed
    product("PIDE", "03", 98);            // a second card of the code
    product("ORPHAN", "02", 5);
    line("PIDE", "UN", 0.5, 0);
    line("YOK", "UN", 1, 0); // a line of no product: nothing to value it for

    ASSERT_TRUE(product::up_UrunMaliyetGuncelle(db(), QString(), true).isOk());
    EXPECT_EQ(count("URUN", "KODU = 'PIDE' AND MALIYET = 1"), 2);
    EXPECT_EQ(column("SELECT MALIYET FROM URUN WHERE KODU = 'ORPHAN'"), 0.0);
    EXPECT_EQ(column("SELECT BMALIYET FROM RECETE WHERE URUNKODU = 'YOK'"), 0.0);
}

TEST_F(ProductCost, JoinsTheCallersTransaction)
{
    purchase("01.03.2025", "02", "UN", 10, 2);
    stock::costSavedLines(db(), {"UN"});
    product("PIDE", "02", 0);
    line("PIDE", "UN", 0.5, 0);
    {
        Transaction tx(db());
        ASSERT_TRUE(product::up_UrunMaliyetGuncelle(db(), "PIDE", true).isOk());
        EXPECT_EQ(column("SELECT MALIYET FROM URUN WHERE KODU = 'PIDE'"), 1.0);
        // left without commit: the caller's failure takes the costs back with its own work
    }
    EXPECT_EQ(column("SELECT MALIYET FROM URUN WHERE KODU = 'PIDE'"), 0.0);
    EXPECT_EQ(column("SELECT SONBMALIYET FROM RECETE WHERE URUNKODU = 'PIDE'"), 0.0);
}
