// Costing from several workstations at once: one full pass at a time, saves on different stock
// codes side by side, saves on one code one after the other, and nothing kept of a failure.
#include "CostingFixture.h"

#include "db/DbError.h"
#include "stock/CostingLock.h"
#include "stock/StockCosting.h"

#include <QElapsedTimer>
#include <QSqlQuery>

#include <chrono>
#include <future>
#include <thread>
#include <utility>

using namespace zs;
using namespace zs::stock;

namespace {

// A second workstation that gives up after 200 ms instead of waiting its full time for a lock.
std::unique_ptr<Database> impatient(std::unique_ptr<Database> db)
{
    if (db->dialect().isPostgres())
        db->exec("SET lock_timeout = '200ms'");
    else
        db->exec("PRAGMA busy_timeout = 200");
    return db;
}

} // namespace

class CostingLockTest : public CostingFixture {
protected:
    void SetUp() override
    {
        CostingFixture::SetUp();
        if (IsSkipped())
            return;
        for (const char* sk : {"A", "B", "C"})
            card(sk);
        purchase("01.03.2025", "01", "A", 10, 2);
        purchase("01.03.2025", "01", "B", 10, 3);
        purchase("01.03.2025", "01", "C", 10, 5);
        transfer("02.03.2025", "01", "02", "A", 4);
        costSavedLines(db(), {"A", "B", "C"});
    }
    // Cost rows that appear more than once for a code and warehouse.
    int duplicateCostRows()
    {
        return db()
            .scalar("SELECT COUNT(*) FROM (SELECT STOKKODU, DEPO FROM STOKMALIYET GROUP BY STOKKODU, DEPO "
                    "HAVING COUNT(*) > 1) AS d")
            .toInt();
    }
    qint64 rebuildWrites()
    {
        const RebuildStats s = rebuildAllCosts(db());
        return s.repricedLines + s.vouchers + s.costRows + s.cards;
    }
};

TEST_F(CostingLockTest, ASecondRebuildWhileOneRunsIsRefusedAndEveryCostRowIsThereOnce)
{
    db().exec("DELETE FROM STOKMALIYET");
    auto other = impatient(openSecondConnection());
    QString second;
    // The first rebuild has read every line and not yet written when the second one starts.
    rebuildAllCosts(db(), [&](qint64, qint64) {
        if (!second.isEmpty())
            return;
        try {
            rebuildAllCosts(*other);
            second = "ran";
        } catch (const UserError& e) {
            second = e.message();
        }
    });
    // PostgreSQL says a rebuild is running; SQLite's second writer says so after its busy timeout.
    EXPECT_EQ(second, db().dialect().isPostgres() ? costingBusyMessage() : writerBusyMessage());
    EXPECT_EQ(duplicateCostRows(), 0);
    EXPECT_EQ(count("STOKMALIYET"), 4) << "A, B and C in 01, A in 02";
    EXPECT_EQ(rebuildAllCosts(*other).costRows, 0) << "once the first is done the second runs and finds it complete";
}

TEST_F(CostingLockTest, SavesOnOtherCodesGoOnAndSavesOnTheSameCodeOrAFullPassWait)
{
    Transaction mine(db());
    lockStockCodes(db(), {"A"});
    auto other = impatient(openSecondConnection());
    struct Case {
        QStringList codes;
        bool fullPass;
        bool waitsOnPostgres;
    };
    for (const Case& c : {Case{{"B"}, false, false}, Case{{"C", "B"}, false, false}, Case{{"B", "A"}, false, true},
                          Case{{}, true, true}}) {
        QElapsedTimer timer;
        timer.start();
        bool got = true;
        try {
            Transaction theirs(*other);
            if (c.fullPass)
                lockAllCosting(*other);
            else
                lockStockCodes(*other, c.codes);
            theirs.commit();
        } catch (const DbError&) {
            got = false;
        }
        // SQLite lets one writer in at a time, whatever the codes.
        EXPECT_EQ(got, db().dialect().isPostgres() && !c.waitsOnPostgres) << c.codes.join(',').toStdString();
        if (got) {
            EXPECT_LT(timer.elapsed(), 100) << "no waiting for a save on other codes";
        }
    }
}

TEST_F(CostingLockTest, AFailureInTheMiddleOfAVoucherCostingKeepsNothingAndNoLock)
{
    // The second cost row written fails, as a full disk or a lost connection would.
    if (db().dialect().isPostgres()) {
        db().exec("CREATE FUNCTION zs_fail_second() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
                  "IF (SELECT COUNT(*) FROM STOKMALIYET WHERE STOKKODU IN ('D', 'E')) >= 1 THEN "
                  "RAISE EXCEPTION 'deneme hatası'; END IF; RETURN NEW; END$$");
        db().exec("CREATE TRIGGER zs_fail_second BEFORE INSERT ON STOKMALIYET FOR EACH ROW EXECUTE FUNCTION "
                  "zs_fail_second()");
    } else {
        db().exec("CREATE TRIGGER zs_fail_second BEFORE INSERT ON STOKMALIYET WHEN "
                  "(SELECT COUNT(*) FROM STOKMALIYET WHERE STOKKODU IN ('D', 'E')) >= 1 "
                  "BEGIN SELECT RAISE(ABORT, 'deneme hatası'); END");
    }
    card("D");
    card("E");
    const int vouchersBefore = count("STOKFIS"), linesBefore = count("STOKHAREKET"), rowsBefore = count("STOKMALIYET");
    {
        Transaction tx(db(), Transaction::Mode::Writer);
        lockStockCodes(db(), {"A", "D", "E"});
        voucher("ALIS", "05.03.2025", "01", {}, {{"D", 10, 2}, {"E", 5, 3}});
        voucher("TUKETIM", "01.03.2025", {}, "01", {{"A", 1, 0}});
        EXPECT_THROW(costSavedLines(db(), {"A", "D", "E"}), DbError);
    }
    EXPECT_EQ(count("STOKFIS"), vouchersBefore);
    EXPECT_EQ(count("STOKHAREKET"), linesBefore);
    EXPECT_EQ(count("STOKMALIYET"), rowsBefore);
    EXPECT_EQ(column("SELECT AFIYAT FROM STOK WHERE STOKKODU = 'D'"), 0.0);

    auto other = impatient(openSecondConnection());
    Transaction theirs(*other);
    EXPECT_NO_THROW(lockAllCosting(*other)) << "the failed save left no lock behind";
}

TEST_F(CostingLockTest, SavesFromTwoWorkstationsAtOnceGiveTheFiguresOfOneAfterTheOther)
{
    // Each workstation saves purchases and issues, many of them back-dated, over codes the other
    // one uses too; whatever the interleaving, a full pass afterwards must find nothing to mend.
    auto work = [this](int seed) -> QString {
        try {
            auto mine = openSecondConnection();
            const QStringList codes{"A", "B", "C"};
            for (int i = 0; i < 8; ++i) {
                const QStringList used{codes[(seed + i) % 3], codes[(seed + 2 * i + 1) % 3]};
                const QString date = QDate(2025, 3, 3).addDays((seed * 5 + i * 7) % 20).toString("dd.MM.yyyy");
                Transaction tx(*mine, Transaction::Mode::Writer);
                lockStockCodes(*mine, used);
                if (i % 3 == 0)
                    writeVoucher(*mine, "ALIS", date, "01", {}, {{used[0], 4, 2.0 + seed + i}, {used[1], 2, 7}});
                else
                    writeVoucher(*mine, "TUKETIM", date, {}, "01", {{used[0], 1, 0}, {used[1], 1, 0}});
                costSavedLines(*mine, used);
                tx.commit();
            }
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    };
    auto first = std::async(std::launch::async, work, 1);
    auto second = std::async(std::launch::async, work, 2);
    EXPECT_EQ(first.get(), QString());
    EXPECT_EQ(second.get(), QString());
    EXPECT_EQ(duplicateCostRows(), 0);
    EXPECT_EQ(rebuildWrites(), 0);
}

TEST_F(CostingLockTest, ARebuildWaitsForAnotherWriterInsteadOfFailing)
{
    std::promise<void> writing;
    auto writer = std::async(std::launch::async, [this, &writing] {
        bool told = false;
        try {
            auto theirs = openSecondConnection();
            Transaction tx(*theirs, Transaction::Mode::Writer);
            writeVoucher(*theirs, "ALIS", "03.03.2025", "01", {}, {{"A", 10, 8}});
            writing.set_value();
            told = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            tx.commit();
        } catch (...) {
            if (!told)
                writing.set_value();
            throw;
        }
    });
    writing.get_future().wait();
    EXPECT_NO_THROW(rebuildAllCosts(db()));
    writer.get();
    if (!db().dialect().isPostgres()) {
        EXPECT_EQ(column("SELECT MIKTAR FROM STOKMALIYET WHERE STOKKODU = 'A' AND DEPO = '01'"), 16.0)
            << "SQLite waited for the writer's commit and costed its purchase";
    }
}

TEST_F(CostingLockTest, ARebuildTotalsVouchersFromTheirLinesAsTheyStandWhenItWrites)
{
    // A consumption of A (repriced by the rebuild) and of B (already right) on one voucher.
    const int v = voucher("TUKETIM", "04.03.2025", {}, "01", {{"A", 1, 9}, {"B", 2, 3}});
    auto other = impatient(openSecondConnection());
    bool changed = false;
    rebuildAllCosts(db(), [&](qint64, qint64) {
        // After the read, another workstation changes the B line without costing (SQLite: it
        // waits for the rebuild and gives up).
        if (std::exchange(changed, true))
            return;
        try {
            other->exec(
                "UPDATE STOKHAREKET SET ADET = 3, TUTAR = 9, KDVDahilTutar = 9 WHERE FISID = :f AND STOKKODU = 'B'",
                {{"f", v}});
        } catch (const DbError&) {
        }
    });
    EXPECT_EQ(column("SELECT TUTAR FROM STOKFIS WHERE ID = :v", {{"v", v}}),
              column("SELECT SUM(TUTAR) FROM STOKHAREKET WHERE FISID = :v", {{"v", v}}));
}
