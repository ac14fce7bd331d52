// Costing from kept checkpoints: the very figures of a walk from each code's first line, while
// reading only the lines after the last checkpoint before a change.
#include "CostingFixture.h"

#include "db/Schema.h"
#include "stock/CostCheckpoints.h"
#include "stock/StockBalances.h"
#include "stock/StockCosting.h"

#include <functional>

using namespace zs;
using namespace zs::stock;

class Checkpoints : public CostingFixture {
protected:
    // A checkpoint every two lines, so a handful of lines cross many of them.
    CheckpointSpacingForTests spacing{2};

    // The full rebuild walks every code from its first line and compares everything the costing
    // keeps: it must find nothing to change.
    void expectSameAsAWalkFromTheFirstLine(const QString& step)
    {
        const RebuildStats s = rebuildAllCosts(db());
        EXPECT_EQ(s.repricedLines, 0) << step.toStdString();
        EXPECT_EQ(s.vouchers, 0) << step.toStdString();
        EXPECT_EQ(s.costRows, 0) << step.toStdString();
        EXPECT_EQ(s.checkpoints, 0) << step.toStdString();
        EXPECT_EQ(s.cards, 0) << step.toStdString();
    }
    int lineOf(int voucherId) { return int(column("SELECT MIN(ID) FROM STOKHAREKET WHERE FISID = :f", {{"f", voucherId}})); }
};

// Each case writes the lines of code K step by step, costing after each step as a save does; after
// every step the figures must be those of a walk from the first line. The early steps leave
// checkpoints behind, and the later ones change lines before them.
TEST_F(Checkpoints, CostingFromACheckpointGivesTheFiguresOfAWalkFromTheFirstLine)
{
    using Step = std::function<QStringList()>;
    auto on = [](std::function<void()> write, QStringList codes = {"K"}) {
        return Step([write, codes] {
            write();
            return codes;
        });
    };
    auto history = [&](const QString& depo) {
        return on([this, depo] {
            purchase("01.03.2025", depo, "K", 10, 2);
            issue("02.03.2025", depo, "K", 3);
            purchase("03.03.2025", depo, "K", 10, 4);
            issue("04.03.2025", depo, "K", 6);
            issue("06.03.2025", depo, "K", 4);
            purchase("08.03.2025", depo, "K", 5, 7);
            issue("09.03.2025", depo, "K", 2);
        });
    };
    int middle = 0, bought = 0;
    const struct Case {
        const char* name;
        QList<Step> steps;
    } cases[] = {
        {"a purchase back-dated before several checkpoints",
         {history("01"), on([this] { purchase("02.03.2025", "01", "K", 20, 1); })}},
        {"lines of one day: the day's later line and one on a day already costed",
         {history("01"), on([this] {
              issue("04.03.2025", "01", "K", 1);
              purchase("04.03.2025", "01", "K", 4, 9);
          }),
          on([this] { issue("09.03.2025", "01", "K", 1); })}},
        {"transfers carry a back-dated cost into another warehouse",
         {history("01"), on([this] {
              transfer("05.03.2025", "01", "02", "K", 5);
              issue("07.03.2025", "02", "K", 2);
              transfer("10.03.2025", "01", "02", "K", 3);
          }),
          on([this] { purchase("01.03.2025", "01", "K", 10, 10); })}},
        {"a return to the vendor, then a purchase before it",
         {history("01"), on([this] { voucher("IADE", "07.03.2025", {}, "01", {{"K", 2, 6}}); }),
          on([this] { purchase("05.03.2025", "01", "K", 4, 1); })}},
        {"a count's surplus and shortage",
         {history("01"), on([this] {
              voucher("SAYIM", "05.03.2025", "01", {}, {{"K", 2, 0}});
              voucher("SAYIM", "07.03.2025", {}, "01", {{"K", 1, 0}});
          }),
          on([this] { purchase("03.03.2025", "01", "K", 6, 5); })}},
        {"issues before the invoice, short, then received",
         {on([this] {
              issue("01.03.2025", "03", "K", 4, 3);
              issue("02.03.2025", "03", "K", 2);
              purchase("03.03.2025", "03", "K", 5, 8);
              issue("04.03.2025", "03", "K", 1);
          }),
          on([this] { issue("02.03.2025", "03", "K", 1); }), on([this] { purchase("01.03.2025", "03", "K", 1, 2); })}},
        {"the issue that empties a warehouse, and a purchase before it",
         {on([this] {
              purchase("01.03.2025", "01", "K", 1000, 0.2);
              purchase("02.03.2025", "01", "K", 800, 0.1925);
              issue("03.03.2025", "01", "K", 900);
              issue("04.03.2025", "01", "K", 900);
              purchase("05.03.2025", "01", "K", 10, 1);
          }),
          on([this] { purchase("02.03.2025", "01", "K", 100, 0.3); })}},
        {"a voucher deleted and a purchase price changed in place",
         {on([&, this] {
              bought = purchase("01.03.2025", "01", "K", 10, 2);
              middle = issue("02.03.2025", "01", "K", 4);
              purchase("03.03.2025", "01", "K", 10, 6);
              issue("04.03.2025", "01", "K", 3);
              issue("05.03.2025", "01", "K", 3);
          }),
          on([&, this] {
              db().exec("DELETE FROM STOKHAREKET WHERE FISID = :f", {{"f", middle}});
              db().exec("DELETE FROM STOKFIS WHERE ID = :f", {{"f", middle}});
          }),
          on([&, this] {
              db().exec("UPDATE STOKHAREKET SET FIYAT = 3, TUTAR = 30, KDVDahilTutar = 30 WHERE FISID = :f",
                        {{"f", bought}});
              db().exec("UPDATE STOKFIS SET TUTAR = 30, GTOPLAM = 30, VergilerDahilToplam = 30 WHERE ID = :f",
                        {{"f", bought}});
          })}},
        {"a line without a date, and the lines moved to another code",
         {history("01"), on([this] { issue(QString(), "01", "K", 1); }),
          on([this] { db().exec("UPDATE STOKHAREKET SET STOKKODU = 'K2' WHERE STOKKODU = 'K' AND TARIH >= :t",
                                {{"t", d("04.03.2025")}}); },
             {"K", "K2"})}},
    };
    for (const Case& c : cases) {
        for (const char* table : {"STOKHAREKET", "STOKFIS", "STOKMALIYET", "MALIYETNOKTA"})
            db().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        int n = 0;
        for (const Step& step : c.steps) {
            costSavedLines(db(), step());
            expectSameAsAWalkFromTheFirstLine(QStringLiteral("%1, step %2").arg(QLatin1String(c.name)).arg(++n));
        }
    }
}

// Lines added after a code's last costed line read no earlier line; a back-dated line reads from
// the last checkpoint before it; a code whose lines did not change reads nothing and writes nothing.
TEST_F(Checkpoints, ACostingReadsOnlyTheLinesAfterTheLastCheckpointBeforeTheChange)
{
    for (int day = 1; day <= 9; ++day) {
        purchase(QStringLiteral("%1.03.2025").arg(day, 2, 10, QChar(u'0')), "01", "K", 10, day);
        issue(QStringLiteral("%1.03.2025").arg(day, 2, 10, QChar(u'0')), "01", "K", 5);
    }
    EXPECT_EQ(costSavedLines(db(), {"K"}).linesRead, 18);
    EXPECT_EQ(count("MALIYETNOKTA", "STOKKODU = 'K'"), 9) << "every second line";

    const CostingStats unchanged = costSavedLines(db(), {"K"});
    EXPECT_EQ(unchanged.linesRead, 0);
    EXPECT_EQ(unchanged.repricedLines, 0);

    issue("10.03.2025", "01", "K", 1);
    EXPECT_EQ(costSavedLines(db(), {"K"}).linesRead, 1) << "an added line reads no earlier line";

    // Dated 05.03, after that day's two lines (keys go up): from the checkpoint after them.
    purchase("05.03.2025", "01", "K", 10, 100);
    const CostingStats backDated = costSavedLines(db(), {"K"});
    EXPECT_EQ(backDated.linesRead, 1 + 8 + 1); // itself, the four later days, the 10.03 issue
    EXPECT_EQ(backDated.repricedLines, 5);
    expectSameAsAWalkFromTheFirstLine(QStringLiteral("back-dated"));

    // A look-up as of a date starts from the checkpoint of that day too.
    EXPECT_EQ(warehouseAverageCost(db(), "01", "K", d("02.03.2025")),
              Amount::fromDouble((5 * 1 + 10 * 2) / 15.0).rounded(4));
}

// A period written before checkpoints existed gets them when it is upgraded: one walk of its
// lines, and nothing else written.
TEST_F(Checkpoints, AnUpgradeFillsThemFromTheLinesAndChangesNoFigure)
{
    purchase("01.03.2025", "01", "K", 10, 2);
    issue("02.03.2025", "01", "K", 3);
    purchase("03.03.2025", "01", "K", 10, 4);
    transfer("04.03.2025", "01", "02", "K", 5);
    issue("05.03.2025", "02", "K", 1);
    costSavedLines(db(), {"K"});
    // As version 12 left it: no checkpoint, no trigger.
    db().exec("DELETE FROM MALIYETNOKTA");
    for (const char* name : {"TR_STOKHAREKET_NOKTA_EKLE", "TR_STOKHAREKET_NOKTA_SIL", "TR_STOKHAREKET_NOKTA_DEGIS",
                             "TR_STOKHAREKET_NOKTA_FIYAT"})
        db().exec(db().dialect().isPostgres()
                      ? QStringLiteral("DROP TRIGGER %1 ON STOKHAREKET").arg(QString::fromLatin1(name).toLower())
                      : QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(name)));
    db().exec("UPDATE SCHEMA_VERSION SET VERSION = 12");
    const QString costRows = db().scalar("SELECT SUM(MIKTAR * ORTMALIYET) FROM STOKMALIYET").toString();

    Schema::ensurePeriod(db());
    EXPECT_EQ(Schema::installedVersion(db()), Schema::currentVersion);
    EXPECT_EQ(count("MALIYETNOKTA"), 3); // after the second and fourth lines, and the last
    EXPECT_EQ(db().scalar("SELECT SUM(MIKTAR * ORTMALIYET) FROM STOKMALIYET").toString(), costRows);
    expectSameAsAWalkFromTheFirstLine(QStringLiteral("upgraded"));

    // The triggers are in place: a line before the last checkpoint takes it away.
    purchase("04.03.2025", "01", "K", 1, 1);
    EXPECT_EQ(count("MALIYETNOKTA"), 2);
    costSavedLines(db(), {"K"});
    expectSameAsAWalkFromTheFirstLine(QStringLiteral("after the upgrade"));
}
