// The recipe batch commands as a script meets them: figures on stdout, refusals on stderr.
#include "db/Database.h"
#include "db/DatabaseIni.h"

#include "support/TestSession.h"

#include "CliRunner.h"


using namespace zs;

namespace {

using test::CliRun;

// Seeds KIYMA with 10 bought at 45 into warehouse 02, KOFTE with a recipe line but RECETEVAR
// 'YOK', and AYRAN with 'VAR' but no line. It also records 10 KOFTE produced and 3 sold on 2
// March.
class RecipeCli : public test::CliCompanyTest {
protected:
    RecipeCli() : CliCompanyTest(u'R') {}
    void SetUp() override
    {
        CliCompanyTest::SetUp();
        if (!companyReady())
            return;
        m_period->exec("INSERT INTO STOK (STOKKODU, STOKADI, BIRIM, KDVORAN, MODU) VALUES ('KIYMA', 'Dana Kıyma', 'KG', 1, 0)");
        m_period->exec("INSERT INTO STOKHAREKET (FISID, TARIH, STOKKODU, GDEPO, ADET, FIYAT, TUTAR, DURUM, ISLEM) "
                       "VALUES (1, :t, 'KIYMA', '02', 10, 45, 450, 'GIRIS', 'ALIS')",
                 {{"t", QDate(2025, 3, 1)}});
        m_period->exec("INSERT INTO URUN (KODU, ADI, CDEPART, MALIYET, RECETEVAR, MODU) VALUES ('KOFTE', 'Köfte', '02', 0, 'YOK', 0)");
        m_period->exec("INSERT INTO URUN (KODU, ADI, CDEPART, MALIYET, RECETEVAR, MODU) VALUES ('AYRAN', 'Ayran', '02', 0, 'VAR', 0)");
        m_period->exec("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE, XBIRIM, BMALIYET, SONBMALIYET, KDVORAN, MODU) "
                 "VALUES ('KOFTE', 'KIYMA', 0.08, 0.002, 'KG', 0, 0, 1, 0)");
        // The loop writes URETIM with quantity 10 and SATIS with 3.
        for (const char* kind : {"URETIM", "SATIS"})
            m_period->exec("INSERT INTO URUNHAR (TARIH, ISLEMTURU, CDEPART, KODU, ADET, FIYAT, TUTAR) "
                     "VALUES (:t, :i, '02', 'KOFTE', :a, 0, 0)",
                     {{"t", QDate(2025, 3, 2)}, {"i", kind}, {"a", QString(kind) == "URETIM" ? 10 : 3}});
    }
};

} // namespace

TEST_F(RecipeCli, CostsShowsAndBalancesAProductsRecipe)
{
    const CliRun costs = cli({"costs", "products", "--product", "KOFTE"});
    ASSERT_EQ(costs.exit, 0) << costs.err.toStdString();
    EXPECT_TRUE(costs.out.startsWith("Ürün maliyetleri güncellendi: 1 ürün; ")) << costs.out.toStdString();

    // Lines with their costs, then the product cost: 0,082 x 45 = 3,69.
    const CliRun show = cli({"recipe", "show", "--product", "KOFTE"});
    EXPECT_EQ(show.exit, 0) << show.err.toStdString();
    // The line cost counts quantity plus waste, (0.08 + 0.002) × 45 = 3.69; with a single line the
    // product cost equals it.
    EXPECT_EQ(show.out, "KIYMA\tDana Kıyma\tKG\t1\t0.08\t0.002\t45\t3.69\nMaliyet\t3.69\n");

    // The bulk rule leaves the waste out: 0,08 x 45.
    const CliRun recipes = cli({"costs", "recipes"});
    EXPECT_EQ(recipes.exit, 0) << recipes.err.toStdString();
    // section('\n', 1) drops the recipe's one line and keeps only the Maliyet line.
    EXPECT_EQ(cli({"recipe", "show", "--product", "KOFTE"}).out.section('\n', 1), "Maliyet\t3.6\n");

    const CliRun check = cli({"recipe", "check"});
    EXPECT_EQ(check.exit, 0);
    // Both seeded flags disagree with the recipes, so both products change, giving 2.
    EXPECT_EQ(check.out, "Liste Güncellendi: 2 ürünün işareti değişti\n");

    // Warehouse 02 holds 10 produced less 3 sold, 7; warehouse 03 has no movement and reads 0.
    EXPECT_EQ(cli({"product", "balance", "--product", "KOFTE", "--depo", "02"}).out, "7\n");
    EXPECT_EQ(cli({"product", "balance", "--product", "KOFTE", "--depo", "03"}).out, "0\n");

    const CliRun unknown = cli({"recipe", "show", "--product", "YOK"});
    EXPECT_EQ(unknown.exit, 1);
    EXPECT_TRUE(unknown.err.contains("Ürün bulunamadı: YOK"));
    EXPECT_TRUE(unknown.out.isEmpty());
    EXPECT_EQ(cli({"product", "balance", "--product", "KOFTE"}).exit, 2); // --depo is required
}
