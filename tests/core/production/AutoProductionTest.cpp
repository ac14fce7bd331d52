#include "ProductionFixture.h"

#include "production/AutoProduction.h"
#include "stock/StockCosting.h"

using namespace zs;
using production::runAutoProduction;

namespace {
const QString day = QStringLiteral("14.03.2025");
}

class AutoProductionTest : public ProductionFixture {
protected:
    void SetUp() override
    {
        ProductionFixture::SetUp();
        card("A", 9);
        card("B", 4);
        purchase("01.03.2025", "01", "A", 100, 10);
        purchase("01.03.2025", "01", "B", 100, 2);
        product("P", {{"A", 0.3, 0.05}});
        product("Q", {{"A", 0.1}, {"B", 1}});
        product("NORECIPE", {});
    }
    production::AutoProductionResult run(const QStringList& products = {}, bool dryRun = false)
    {
        return runAutoProduction(session(), d(day), products, dryRun);
    }
};

// Sales and staff meals give a line each; a production line and a product without a recipe give
// nothing; the lines leave at the costing's price and the header totals them.
TEST_F(AutoProductionTest, ConsumesEachMovementKindByRecipe)
{
    movement(day, "SATIS", "P", 10);
    movement(day, "PERSONEL", "P", 2);
    movement(day, "URETIM", "P", 5);
    movement(day, "SATIS", "NORECIPE", 3);
    movement("13.03.2025", "SATIS", "P", 100); // another day

    const auto r = run();
    ASSERT_GT(r.voucherId, 0);
    EXPECT_EQ(lines(r.voucherId),
              (QStringList{"01 PERSONEL A 0.6 10 OtoUret TUKETIM", "01 SATIS A 3 10 OtoUret TUKETIM"}));
    EXPECT_EQ(r.lines, 2);
    EXPECT_EQ(r.total, Amount::fromDouble(36));
    EXPECT_EQ(column("SELECT GTOPLAM FROM STOKFIS WHERE ID = :id", {{"id", r.voucherId}}), 36);
    EXPECT_EQ(column("SELECT COUNT(*) FROM STOKFIS WHERE ID = :id AND ISLEMTIPI = 'TUKETIM' AND DURUM = 'CIKIS' "
                     "AND ACIKLAMA = 'OtoUret' AND CDEPO = '01'",
                     {{"id", r.voucherId}}),
              1);
    // The screen's grids: product totals without the production line; the consumption at what the
    // voucher booked (the warehouse's average, 10), not at the card's price (9).
    ASSERT_EQ(r.plan.totals.size(), 2);
    EXPECT_EQ(r.plan.totals.at(0).gadet, Amount::fromDouble(3)); // NORECIPE
    EXPECT_EQ(r.plan.totals.at(1).gadet, Amount::fromDouble(12));
    EXPECT_EQ(r.plan.consumption.at(1).maliyet, Amount::fromDouble(10));
    EXPECT_EQ(r.plan.consumption.at(1).tutar, Amount::fromDouble(30));
}

// One voucher over several warehouses: the header names the first line's, each line its own; a
// warehouse that never received the item issues at the price the costing gives it, and a full
// rebuild leaves every figure as the run wrote it.
TEST_F(AutoProductionTest, SeveralWarehousesPricedAsTheCostingPricesThem)
{
    purchase("05.03.2025", "03", "A", 10, 16);
    movement(day, "SATIS", "P", 10, "02");
    movement(day, "SATIS", "Q", 10, "01");
    const auto r = run();
    EXPECT_EQ(lines(r.voucherId), (QStringList{"01 SATIS A 1 10 OtoUret TUKETIM", "01 SATIS B 10 2 OtoUret TUKETIM",
                                               "02 SATIS A 3 16 OtoUret TUKETIM"}));
    EXPECT_EQ(column("SELECT COUNT(*) FROM STOKFIS WHERE ID = :id AND CDEPO = '01'", {{"id", r.voucherId}}), 1);
    EXPECT_EQ(r.total, Amount::fromDouble(10 + 20 + 48));
    QStringList shown; // each row of the screen's grid beside its own line
    for (const production::ConsumptionRow& c : r.plan.consumption)
        shown << QStringLiteral("%1 %2 %3 %4").arg(c.depo, c.stokKodu).arg(c.maliyet.toDouble()).arg(c.tutar.toDouble());
    EXPECT_EQ(shown, (QStringList{"01 A 10 10", "01 B 2 20", "02 A 16 48"}));
    const QStringList before = lines(r.voucherId);
    stock::rebuildAllCosts(db());
    EXPECT_EQ(lines(r.voucherId), before);
    EXPECT_EQ(column("SELECT TUTAR FROM STOKFIS WHERE ID = :id", {{"id", r.voucherId}}), 78);
}

// A production voucher's amount has two places like its grand total, whatever the places of its
// lines (an average of 10 / 3): the run writes it so and the full rebuild keeps it so.
TEST_F(AutoProductionTest, TotalsKeepTwoPlacesAsTheGrandTotal)
{
    card("C", 3);
    purchase("01.03.2025", "01", "C", 3, 10.0 / 3); // 3,3333 a unit
    product("R", {{"C", 0.7}});
    movement(day, "SATIS", "R", 1);
    const auto r = run();
    EXPECT_EQ(column("SELECT SUM(TUTAR) FROM STOKHAREKET WHERE FISID = :id", {{"id", r.voucherId}}), 2.3333);
    for (const char* total : {"TUTAR", "GTOPLAM", "VergilerDahilToplam"})
        EXPECT_EQ(column(QStringLiteral("SELECT %1 FROM STOKFIS WHERE ID = :id").arg(QLatin1String(total)),
                         {{"id", r.voucherId}}),
                  2.33)
            << total;
    EXPECT_EQ(stock::rebuildAllCosts(db()).vouchers, 0);
    EXPECT_EQ(column("SELECT TUTAR FROM STOKFIS WHERE ID = :id", {{"id", r.voucherId}}), 2.33);

    // A voucher whose amount an earlier version kept at four places is mended by the rebuild.
    db().exec("UPDATE STOKFIS SET TUTAR = 2.3333 WHERE ID = :id", {{"id", r.voucherId}});
    EXPECT_EQ(stock::rebuildAllCosts(db()).vouchers, 1);
    EXPECT_EQ(column("SELECT TUTAR FROM STOKFIS WHERE ID = :id", {{"id", r.voucherId}}), 2.33);
}

// A rerun replaces the day's voucher in place: one voucher, same ID and number, the new figures.
TEST_F(AutoProductionTest, RerunReplacesTheDaysVoucherKeepingItsNumber)
{
    movement(day, "SATIS", "P", 10);
    const auto first = run();
    const QStringList firstLines = lines(first.voucherId);
    const auto again = run();
    EXPECT_TRUE(again.replaced);
    EXPECT_EQ(again.voucherId, first.voucherId);
    EXPECT_EQ(again.fisNo, first.fisNo);
    EXPECT_EQ(lines(again.voucherId), firstLines);
    EXPECT_EQ(autoVouchers(day), 1);

    movement(day, "SATIS", "P", 10); // a late till upload
    const auto third = run();
    EXPECT_EQ(third.fisNo, first.fisNo);
    EXPECT_EQ(lines(third.voucherId), QStringList{"01 SATIS A 6 10 OtoUret TUKETIM"});
    EXPECT_EQ(column("SELECT SUM(ADET) FROM STOKHAREKET WHERE AYIR = 'OtoUret'"), 6);
}

// Chosen products are matched with IN; runs over chosen products replace the runs they overlap,
// and a run over every product replaces them all.
TEST_F(AutoProductionTest, ChosenProductsAndTheRunsTheyReplace)
{
    movement(day, "SATIS", "P", 10);
    movement(day, "SATIS", "Q", 10);
    const auto both = run({"P", "Q"});
    EXPECT_EQ(both.lines, 2);
    EXPECT_EQ(column("SELECT SUM(ADET) FROM STOKHAREKET WHERE FISID = :f AND STOKKODU = 'A'", {{"f", both.voucherId}}),
              4);

    const auto onlyP = run({"P"}); // overlaps the run over P and Q: replaces it, still covering Q
    EXPECT_EQ(onlyP.voucherId, both.voucherId);
    EXPECT_EQ(autoVouchers(day), 1);
    EXPECT_EQ(db().scalar("SELECT ACIKLAMA FROM STOKFIS WHERE ID = :id", {{"id", onlyP.voucherId}}).toString(),
              "OtoUret: P; Q");

    movement(day, "SATIS", "NORECIPE", 1);
    db().exec("DELETE FROM STOKFIS WHERE ACIKLAMA LIKE 'OtoUret%'");
    db().exec("DELETE FROM STOKHAREKET WHERE AYIR = 'OtoUret'");
    const auto p = run({"P"});
    const auto q = run({"Q"}); // no overlap: a voucher of its own
    EXPECT_NE(p.voucherId, q.voucherId);
    EXPECT_EQ(autoVouchers(day), 2);
    const auto all = run();
    EXPECT_EQ(all.voucherId, p.voucherId);
    EXPECT_EQ(all.fisNo, p.fisNo);
    EXPECT_EQ(autoVouchers(day), 1);
    EXPECT_EQ(column("SELECT SUM(ADET) FROM STOKHAREKET WHERE AYIR = 'OtoUret' AND STOKKODU = 'A'"), 4);
}

// Nothing to consume writes nothing, and takes back an earlier run whose sales are gone; a dry run
// works everything out and keeps nothing.
TEST_F(AutoProductionTest, NothingToConsumeAndDryRun)
{
    movement(day, "SATIS", "NORECIPE", 3);
    EXPECT_EQ(run().voucherId, 0);
    EXPECT_EQ(count("STOKFIS", "ACIKLAMA LIKE 'OtoUret%'"), 0);

    movement(day, "SATIS", "P", 10);
    const auto dry = run({}, true);
    EXPECT_EQ(dry.lines, 1);
    EXPECT_EQ(dry.total, Amount::fromDouble(30));
    EXPECT_EQ(count("STOKFIS", "ACIKLAMA LIKE 'OtoUret%'"), 0);

    run();
    db().exec("DELETE FROM URUNHAR WHERE KODU = 'P'");
    const auto rerun = run();
    EXPECT_TRUE(rerun.replaced);
    EXPECT_EQ(rerun.voucherId, 0);
    EXPECT_EQ(count("STOKFIS", "ACIKLAMA LIKE 'OtoUret%'"), 0);
    EXPECT_EQ(count("STOKHAREKET", "AYIR = 'OtoUret'"), 0);
}

// A failure while writing the lines keeps the earlier run whole.
TEST_F(AutoProductionTest, FailureKeepsTheEarlierRun)
{
    movement(day, "SATIS", "P", 10);
    const auto first = run();
    movement(day, "SATIS", "Q", 10);
    injectFailure("STOKHAREKET", "INSERT", "NEW.STOKKODU = 'B'");
    EXPECT_ANY_THROW(run());
    EXPECT_EQ(lines(first.voucherId), QStringList{"01 SATIS A 3 10 OtoUret TUKETIM"});
    EXPECT_EQ(autoVouchers(day), 1);
}

// Two workstations running the same day at once end with one voucher.
TEST_F(AutoProductionTest, TwoRunsAtOnceFollowOneAnother)
{
    movement(day, "SATIS", "P", 10);
    ScriptedMessages otherMessages;
    std::thread other = startWorkstation(otherMessages, [](Session& s) {
        runAutoProduction(s, QDate(2025, 3, 14), {});
    });
    run();
    other.join();
    EXPECT_EQ(autoVouchers(day), 1);
    EXPECT_EQ(column("SELECT SUM(ADET) FROM STOKHAREKET WHERE AYIR = 'OtoUret'"), 3);
}

// Product movements the tills wrote beyond what the books keep are refused with a Turkish
// message, and nothing is booked (an older version booked them with a flipped sign).
TEST_F(AutoProductionTest, FiguresBeyondTheBooksAreRefusedNotBooked)
{
    product("BIG", {{"A", 3}});
    movement(day, "SATIS", "BIG", 5e13);
    try {
        run();
        ADD_FAILURE() << "booked";
    } catch (const UserError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("A stok kaleminin 01 depodaki tüketimi (SATIS hareketlerinden) çok büyük: "
                                              "en çok 99.999.999.999.999,9999 olabilir."));
    }
    EXPECT_EQ(autoVouchers(day), 0);
    EXPECT_EQ(count("STOKHAREKET", "STOKKODU = 'A'"), 1);
    if (db().dialect().isSqlite()) {
        // Only SQLite keeps such a figure at all: it no longer fits the fixed-point type either.
        db().exec("UPDATE URUNHAR SET ADET = 1e15 WHERE KODU = 'BIG'");
        EXPECT_THROW(run(), UserError);
        EXPECT_EQ(autoVouchers(day), 0);
    }
}

// The tills' movements in a warehouse without a card are not booked out of it.
TEST_F(AutoProductionTest, AWarehouseWithoutACardIsRefusedNotBooked)
{
    movement(day, "SATIS", "P", 10, "77");
    try {
        run();
        ADD_FAILURE() << "booked";
    } catch (const UserError& e) {
        EXPECT_EQ(e.message(), production::AutoTexts::unknownWarehouse.arg("77"));
    }
    EXPECT_EQ(autoVouchers(day), 0);
}
