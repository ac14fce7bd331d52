// Recipes: the editor's line costs and save, the two costing rules side by side, the recipe check,
// the quantity change of the recipe list and the product balance.
#include "../stock/CostingFixture.h"

#include "product/ProductCost.h"
#include "product/RecipeCosting.h"
#include "product/RecipeEngine.h"
#include "product/RecipeList.h"
#include "stock/StockCosting.h"

using namespace zs;
using namespace zs::product;

namespace {

Amount a(double v)
{
    return Amount::fromDouble(v);
}

class Recipe : public CostingFixture {
protected:
    int product(const QString& code, const QString& depot = "02", const QString& name = {})
    {
        return db().insertReturningId(
            "INSERT INTO URUN (KODU, ADI, CDEPART, MALIYET, RECETEVAR, MODU) VALUES (:k, :a, :d, 0, 'YOK', 0) RETURNING ID",
            {{"k", code}, {"a", name.isEmpty() ? QString("Ürün " + code) : name}, {"d", depot}});
    }
    void line(const QString& product, const QString& sk, double oran, double fire = 0, double bmaliyet = 0)
    {
        db().exec("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE, BMALIYET, SONBMALIYET, MODU) "
                  "VALUES (:u, :s, :o, :f, :b, 0, 0)",
                  {{"u", product}, {"s", sk}, {"o", oran}, {"f", fire}, {"b", bmaliyet}});
    }
    static RecipeRow row(const QString& sk, double oran, double fire, double bmaliyet, bool marked = true)
    {
        RecipeRow r;
        r.marked = marked;
        r.stockCode = sk;
        r.quantity = a(oran);
        r.waste = a(fire);
        r.unitCost = a(bmaliyet);
        r.lineCost = recipeLineCost(r.quantity, r.waste, r.unitCost);
        return r;
    }
    double cost(const QString& code) { return column("SELECT MALIYET FROM URUN WHERE KODU = :k", {{"k", code}}); }
    int lock(int id) { return db().scalar("SELECT MODU FROM URUN WHERE ID = :id", {{"id", id}}).toInt(); }
};

} // namespace

TEST_F(Recipe, LineCostCountsTheWasteAndIsRoundedBeforeTheSum)
{
    struct Case {
        double oran, fire, price, lineCost;
    } cases[] = {
        {0.08, 0.002, 45, 3.69},       // 0,082 x 45
        {2, 0.5, 10, 25},              // the waste counts in the editor
        {0.0001, 0, 0.5, 0.0001},      // 0,00005 rounds up, half away from zero
        {0.125, 0.0125, 0.3333, 0.0458},
    };
    QList<RecipeRow> rows;
    for (const Case& c : cases) {
        EXPECT_EQ(recipeLineCost(a(c.oran), a(c.fire), a(c.price)), a(c.lineCost)) << c.oran << " " << c.price;
        rows << row("X", c.oran, c.fire, c.price);
    }
    rows << row("X", 1, 0, 100, false) << row("", 1, 0, 100); // not in use: neither counted
    EXPECT_EQ(recipeTotal(rows), a(3.69 + 25 + 0.0001 + 0.0458));
}

TEST_F(Recipe, SaveReplacesTheWholeRecipeAndReleasesTheLockWithIt)
{
    card("ET");
    card("SOGAN");
    const int id = product("KOFTE");
    line("KOFTE", "ET", 1, 0, 1); // the old recipe

    RecipeEngine engine(session(), id);
    ASSERT_TRUE(engine.show());
    ASSERT_TRUE(engine.startNew()); // a product with a recipe: "F2 Yeni " edits it
    EXPECT_EQ(engine.mode(), RecipeEngine::Edit);
    EXPECT_EQ(lock(id), 1);
    ASSERT_EQ(engine.storedLines().size(), 1);

    ASSERT_TRUE(engine.save({row("ET", 0.08, 0.002, 45), row("SOGAN", 2, 0.5, 10), row("SOGAN", 9, 0, 9, false)}));
    EXPECT_EQ(engine.mode(), RecipeEngine::Show);
    EXPECT_EQ(lock(id), 0);
    EXPECT_EQ(count("RECETE", "URUNKODU = 'KOFTE'"), 2);
    EXPECT_EQ(column("SELECT SONBMALIYET FROM RECETE WHERE STOKKODU = 'ET'"), 3.69);
    EXPECT_EQ(cost("KOFTE"), 28.69);
    EXPECT_EQ(db().scalar("SELECT SonTarihKullanici FROM RECETE WHERE STOKKODU = 'ET'").toString(),
              session().stamp());
    EXPECT_EQ(engine.storedLines().value(0).stockName, "Malzeme ET");
}

// The recipe flag follows a save at once, without waiting for "Reçete Kontrolu": a first recipe
// marks the product, a recipe saved without lines unmarks it.
TEST_F(Recipe, SavingARecipeSetsTheProductsRecipeFlag)
{
    card("ET");
    const int id = product("PILAV");
    const auto flag = [this] { return db().scalar("SELECT RECETEVAR FROM URUN WHERE KODU = 'PILAV'").toString(); };
    RecipeEngine engine(session(), id);
    ASSERT_TRUE(engine.show());
    ASSERT_TRUE(engine.startNew());
    EXPECT_EQ(engine.mode(), RecipeEngine::New);
    ASSERT_TRUE(engine.save({row("ET", 0.1, 0, 400)}));
    EXPECT_EQ(flag(), QStringLiteral("VAR"));
    ASSERT_TRUE(engine.startEdit());
    ASSERT_TRUE(engine.save({row("ET", 0.1, 0, 400, false)})); // its only line taken out
    EXPECT_EQ(flag(), QStringLiteral("YOK"));
    EXPECT_EQ(count("RECETE", "URUNKODU = 'PILAV'"), 0);
}

TEST_F(Recipe, AnUnknownStockCodeRefusesTheSaveAndWritesNothing)
{
    card("ET");
    const int id = product("KOFTE");
    RecipeEngine engine(session(), id);
    ASSERT_TRUE(engine.show());
    ASSERT_TRUE(engine.startNew());
    EXPECT_EQ(engine.mode(), RecipeEngine::New);
    EXPECT_EQ(lock(id), 1); // a first recipe holds the product too

    EXPECT_FALSE(engine.save({row("ET", 1, 0, 2), row("YOKBOYLE", 1, 0, 2)}));
    EXPECT_EQ(messages().last(), RecipeTexts::stockNotFound);
    EXPECT_EQ(count("RECETE"), 0);
    EXPECT_EQ(engine.mode(), RecipeEngine::New);
    EXPECT_EQ(lock(id), 1);

    messages().answerNext(true);
    EXPECT_TRUE(engine.close());
    EXPECT_EQ(lock(id), 0);
}

TEST_F(Recipe, AProductHeldElsewhereCannotBeEditedAndKeepsItsLock)
{
    card("ET");
    const int id = product("KOFTE");
    line("KOFTE", "ET", 1);
    db().exec("UPDATE URUN SET MODU = 1 WHERE ID = :id", {{"id", id}}); // another workstation's card

    RecipeEngine engine(session(), id);
    ASSERT_TRUE(engine.show());
    EXPECT_FALSE(engine.startEdit());
    EXPECT_EQ(messages().last(), "Kayıt İşlem Modunda");
    EXPECT_TRUE(engine.close());
    EXPECT_EQ(lock(id), 1); // not ours to release

    // Two workstations starting the first recipe of a product: only one gets it.
    const int other = product("PILAV");
    RecipeEngine first(session(), other);
    RecipeEngine second(session(), other);
    ASSERT_TRUE(first.show() && second.show());
    EXPECT_TRUE(first.startNew());
    EXPECT_FALSE(second.startNew());
}

TEST_F(Recipe, CopyingAnotherRecipeAddsItsLinesAfterTheOnesTypedAndAFullGridRefuses)
{
    card("ET");
    card("UN");
    card("SU");
    product("PIDE");
    line("PIDE", "UN", 0.2, 0.01, 3);
    line("PIDE", "SU", 0.1, 0, 0);

    QList<RecipeRow> grid(recipeMaxLines);
    grid[0] = row("ET", 1, 0, 5);
    EXPECT_EQ(placeLines(grid, readRecipe(db(), "PIDE")), 2);
    EXPECT_EQ(grid[1].stockCode, "UN");
    EXPECT_EQ(grid[1].waste, a(0.01));
    EXPECT_EQ(grid[2].stockName, "Malzeme SU");
    EXPECT_TRUE(grid[3].stockCode.isEmpty());

    for (int i = 3; i < recipeMaxLines - 1; ++i)
        grid[i] = row("ET", 1, 0, 1);
    const QList<RecipeRow> before = grid;
    EXPECT_EQ(placeLines(grid, readRecipe(db(), "PIDE")), -1); // one row left for two lines
    EXPECT_TRUE(grid.last().stockCode.isEmpty());
    EXPECT_EQ(placeLines(grid, {row("SU", 1, 0, 0)}), recipeMaxLines - 1);
}

// The product cost update and "Reçete Maliyetlerini Güncelle" priced from the same vouchers.
TEST_F(Recipe, TheTwoCostingRulesOnTheSameData)
{
    card("UN");
    purchase("01.03.2025", "02", "UN", 10, 2);
    purchase("05.03.2025", "02", "UN", 30, 4);
    const int late = purchase("05.03.2025", "02", "UN", 10, 3); // same day, entered later
    purchase("06.03.2025", "09", "UN", 10, 50);                 // another warehouse
    stock::costSavedLines(db(), {"UN"});
    ASSERT_GT(late, 0);
    product("PIDE", "02");
    product("BOS", "02");
    line("PIDE", "UN", 2, 0.5);

    // The card's rule: (ORAN + FIRE) x the stock price (moving average 170 / 50 = 3,4 in 02).
    ASSERT_TRUE(up_UrunMaliyetGuncelle(db(), {}, true).isOk());
    EXPECT_EQ(column("SELECT BMALIYET FROM RECETE"), 3.4);
    EXPECT_EQ(cost("PIDE"), 8.5);

    // The bulk rule: ORAN x the plain average of the receipt prices, (2 + 4 + 3) / 3 = 3.
    RecipeCostStats stats = updateRecipeCosts(db(), true);
    EXPECT_EQ(stats.lines, 1);
    EXPECT_EQ(column("SELECT BMALIYET FROM RECETE"), 3.0);
    EXPECT_EQ(column("SELECT SONBMALIYET FROM RECETE"), 6.0);
    EXPECT_EQ(cost("PIDE"), 6.0);
    EXPECT_EQ(cost("BOS"), 0.0);

    // The latest receipt: by date, then by line among the same day's.
    updateRecipeCosts(db(), false);
    EXPECT_EQ(column("SELECT BMALIYET FROM RECETE"), 3.0);
    db().exec("UPDATE STOKHAREKET SET FIYAT = 7 WHERE FISID = :f", {{"f", late}});
    updateRecipeCosts(db(), false);
    EXPECT_EQ(cost("PIDE"), 14.0);
    EXPECT_EQ(updateRecipeCosts(db(), false).changedLines, 0); // a repeat writes nothing
}

TEST_F(Recipe, TheRecipeCheckMarksEveryProductInOneGo)
{
    card("UN");
    for (int i = 0; i < 450; ++i) // more than any page a list reads
        product(QString("P%1").arg(i, 3, 10, QChar('0')));
    line("P000", "UN", 1);
    line("P449", "UN", 1);
    db().exec("UPDATE URUN SET RECETEVAR = 'VAR' WHERE KODU = 'P100'");

    EXPECT_EQ(markProductsWithRecipes(db()), 3);
    EXPECT_EQ(count("URUN", "RECETEVAR = 'VAR'"), 2);
    EXPECT_EQ(count("URUN", "KODU IN ('P000', 'P449') AND RECETEVAR = 'VAR'"), 2);
    EXPECT_EQ(markProductsWithRecipes(db()), 0);
}

TEST_F(Recipe, RaisingAQuantitySkipsAndNamesAProductHeldElsewhere)
{
    card("UN");
    card("SU");
    purchase("01.03.2025", "02", "UN", 10, 2);
    stock::costSavedLines(db(), {"UN"});
    product("PIDE", "02", "Pide");
    product("LAHMACUN", "02", "Lahmacun");
    const int held = product("BOREK", "02", "Börek");
    line("PIDE", "UN", 0.5);
    line("LAHMACUN", "UN", 0.25);
    line("LAHMACUN", "SU", 1); // another item: not touched
    line("BOREK", "UN", 1);
    db().exec("UPDATE URUN SET MODU = 1 WHERE ID = :id", {{"id", held}});

    const QuantityChange change = changeRecipeQuantities(session(), "UN", {}, a(0.25));
    EXPECT_EQ(change.changedLines, 2);
    EXPECT_EQ(change.skippedProducts, QStringList{"BOREK Börek"});
    EXPECT_EQ(column("SELECT ORAN FROM RECETE WHERE URUNKODU = 'PIDE'"), 0.75);
    EXPECT_EQ(column("SELECT ORAN FROM RECETE WHERE URUNKODU = 'BOREK'"), 1.0);
    EXPECT_EQ(column("SELECT ORAN FROM RECETE WHERE STOKKODU = 'SU'"), 1.0);
    EXPECT_EQ(cost("PIDE"), 1.5);    // re-costed: 0,75 x 2
    EXPECT_EQ(cost("LAHMACUN"), 1.0); // 0,5 x 2
    EXPECT_EQ(cost("BOREK"), 0.0);
    EXPECT_EQ(lock(held), 1);

    // Lowered for the products the search finds ("pİ" finds "Pide" the Turkish way), nothing else.
    const QuantityChange lower = changeRecipeQuantities(session(), "UN", "pİ", a(-0.25));
    EXPECT_EQ(lower.changedLines, 1);
    EXPECT_EQ(column("SELECT ORAN FROM RECETE WHERE URUNKODU = 'PIDE'"), 0.5);
    EXPECT_EQ(column("SELECT ORAN FROM RECETE WHERE URUNKODU = 'LAHMACUN' AND STOKKODU = 'UN'"), 0.5);
    EXPECT_EQ(changeRecipeQuantities(session(), "UN", "yokboyle", a(1)).changedLines, 0);
}

TEST_F(Recipe, ProductBalanceIsProductionMinusEveryOtherKindPerWarehouse)
{
    const auto move = [&](const QString& kind, const QString& depot, const QString& code, double qty) {
        db().exec("INSERT INTO URUNHAR (TARIH, ISLEMTURU, CDEPART, KODU, ADET, FIYAT, TUTAR) "
                  "VALUES (:t, :i, :d, :k, :a, 0, 0)",
                  {{"t", QDate(2025, 3, 1)}, {"i", kind}, {"d", depot}, {"k", code}, {"a", qty}});
    };
    move("URETIM", "02", "PIDE", 10);
    move("SATIS", "02", "PIDE", 3);
    move("ZAYI", "02", "PIDE", 0.5);
    move("PERSONEL", "02", "PIDE", 1);
    move("URETIM", "03", "PIDE", 100); // another warehouse
    move("URETIM", "02", "PIDE2", 100); // another product
    move("SATIS", "0%", "PIDE", 100);   // a pattern character is only a character

    EXPECT_EQ(productBalance(db(), "02", "PIDE"), a(5.5));
    EXPECT_EQ(productBalance(db(), "03", "PIDE"), a(100));
    EXPECT_EQ(productBalance(db(), "04", "PIDE"), a(0));
}
