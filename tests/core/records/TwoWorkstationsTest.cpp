// Two workstations on one database at the same time: edit locks, saves that would overwrite each
// other, codes and settings created twice.
#include "records/Kinds.h"
#include "records/RecordEngine.h"
#include "records/RecordListCommands.h"
#include "reports/ReportTemplateKind.h"

#include "support/TestSession.h"

#include <QThread>

#include <latch>

using namespace zs;

namespace {
const QString locked = QStringLiteral("Kayıt İşlem Modunda");
const QString duplicate = QStringLiteral("İşlem Onaylanmadı Nedeni ?\r\nNo Kullanılmış!\r\nYeni Kodu giriniz!");

int addWarehouse(Database& db, const QString& code, const QString& name)
{
    return db.insertReturningId(
        "INSERT INTO DEPO (KODU, ADI, KULLANICI, SonTarihKullanici, MODU) VALUES (:k, :a, 'x', '', 0) RETURNING ID",
        {{"k", code}, {"a", name}});
}

QString stored(Database& db, const QString& column, int id)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM DEPO WHERE ID = :id").arg(column), {{"id", id}}).toString();
}
} // namespace

class TwoWorkstations : public test::SessionTest {
protected:
    // Returns once the other workstation waits for a lock this one holds. PostgreSQL shows the
    // wait; on SQLite it cannot be seen from outside, so a moment is given instead.
    void waitUntilOtherWaits()
    {
        if (!db().dialect().isPostgres()) {
            QThread::msleep(300);
            return;
        }
        for (int i = 0; i < 500; ++i) {
            if (db().scalar("SELECT COUNT(*) FROM pg_locks WHERE NOT granted").toInt() > 0)
                return;
            QThread::msleep(10);
        }
        ADD_FAILURE() << "the other workstation never waited";
    }
};

TEST_F(TwoWorkstations, OfTwoEditsStartedAtOnceExactlyOneWinsTheLock)
{
    const int id = addWarehouse(db(), "01", "Ana");
    ScriptedMessages first, second;
    std::latch start(2);
    bool won[2] = {false, false};
    auto press = [&](int which) {
        return [&, which](Session& s) {
            RecordEngine e(s, warehouseKind());
            const bool shown = e.show(id);
            EXPECT_TRUE(shown);
            start.arrive_and_wait(); // both have the record on screen before either presses F8
            won[which] = shown && e.edit();
        };
    };
    std::thread a = startWorkstation(first, press(0));
    std::thread b = startWorkstation(second, press(1));
    a.join();
    b.join();
    EXPECT_NE(won[0], won[1]);
    const QStringList loser = won[0] ? second.warnings() : first.warnings();
    EXPECT_EQ(loser, QStringList{locked});
    EXPECT_EQ(stored(db(), "MODU", id), QStringLiteral("1"));
}

TEST_F(TwoWorkstations, ASaveAfterTheLockWasFreedDoesNotOverwriteTheOtherWorkstation)
{
    const int id = addWarehouse(db(), "01", "Ana");
    RecordEngine mine(session(), warehouseKind());
    ASSERT_TRUE(mine.show(id));
    ASSERT_TRUE(mine.edit());
    mine.setValue("ADI", "Benim");

    // The other workstation frees the lock with "Kayıt Mod Değiştir", edits and saves.
    ScriptedMessages theirMessages;
    auto other = openSecondSession(theirMessages);
    theirMessages.answerNext(true); // "Evet" to freeing a lock that may still be in use
    ASSERT_TRUE(RecordListCommands(*other, warehouseKind()).releaseLock(QString::number(id), 1));
    RecordEngine theirs(*other, warehouseKind());
    ASSERT_TRUE(theirs.show(id));
    ASSERT_TRUE(theirs.edit());
    theirs.setValue("ADI", "Onların");
    ASSERT_EQ(theirs.save(), RecordEngine::SaveResult::Saved);

    EXPECT_EQ(mine.save(), RecordEngine::SaveResult::ChangedMeanwhile);
    EXPECT_EQ(stored(db(), "ADI", id), QStringLiteral("Onların"));
    ASSERT_EQ(messages().warnings().size(), 1);
    EXPECT_TRUE(messages().last().startsWith("Bu kayıt siz düzenlerken başka bir iş istasyonunda değiştirilip"));
    EXPECT_TRUE(messages().last().contains("ADI: Ana --> Onların\r\n")) << messages().last().toStdString();
    EXPECT_EQ(mine.mode(), RecordEngine::Edit);
    EXPECT_EQ(mine.value("ADI"), QStringLiteral("Benim")) << "what was typed stays";
    EXPECT_EQ(count("\"LOG\"", "ISLEM <> 'KILIT AC'"), 1) << "only the other workstation's save is audited";

    // Saving again is the user's informed choice; the audit shows what it replaced.
    ASSERT_EQ(mine.save(), RecordEngine::SaveResult::Saved);
    EXPECT_EQ(stored(db(), "ADI", id), QStringLiteral("Benim"));
    EXPECT_EQ(stored(db(), "MODU", id), QStringLiteral("0"));
    EXPECT_TRUE(db().scalar("SELECT DEGISIKLIK FROM \"LOG\" ORDER BY LOGID DESC LIMIT 1")
                    .toString()
                    .startsWith("ADI: Onların --> Benim/ "));
}

TEST_F(TwoWorkstations, ARecordDeletedMeanwhileIsNotSavedBack)
{
    const int id = addWarehouse(db(), "01", "Ana");
    RecordEngine mine(session(), warehouseKind());
    ASSERT_TRUE(mine.show(id));
    ASSERT_TRUE(mine.edit());
    db().exec("DELETE FROM DEPO WHERE ID = :id", {{"id", id}});
    mine.setValue("ADI", "Benim");
    EXPECT_EQ(mine.save(), RecordEngine::SaveResult::Refused);
    EXPECT_EQ(messages().warnings(), QStringList{"Kayıt Yok"});
    EXPECT_EQ(count("DEPO"), 0);
}

// One workstation is writing a code when the other saves the same code. The writer either holds
// the program's code lock (the other waits, then sees the code) or is a program that knows no
// lock (the other's insert waits on the unique index, then is refused by it). Either way one
// row stays and the other user reads the kind's duplicate-code text.
TEST_F(TwoWorkstations, TheSameCodeSavedAtOnceIsStoredOnce)
{
    struct Case {
        const char* name;
        bool holdsCodeLock;
        QString table;
        QString insert; // the first workstation's row
        std::function<std::unique_ptr<RecordEngine>(Session&)> engine;
        QVariantMap typed; // the second workstation's record, same code
        QString countWhere;
    };
    auto warehouse = [](Session& s) { return std::make_unique<RecordEngine>(s, warehouseKind()); };
    auto reportTemplate = [](Session& s) { return std::make_unique<ReportTemplateEngine>(s); };
    const QString depo = "INSERT INTO DEPO (KODU, ADI, MODU) VALUES ('05', 'Birinci', 0)";
    const QString rapor = "INSERT INTO RAPOR (ID, FISID, RAPORADI, RAPORICERIK, AKTIF, SIRA, MODUL, MODU) "
                          "VALUES (7, 7, 'DepoListesi', 'Birinci', 1, 1, 'S', 0)";
    const QVariantMap depoTyped{{"KODU", "05"}, {"ADI", "İkinci"}};
    const QVariantMap raporTyped{{"FISID", "7"}, {"RAPORADI", "DepoListesi"}, {"RAPORICERIK", "İkinci"}, {"SIRA", "1"}};
    const QList<Case> cases{
        {"warehouse, code lock held", true, "DEPO", depo, warehouse, depoTyped, "KODU = '05'"},
        {"warehouse, no lock", false, "DEPO", depo, warehouse, depoTyped, "KODU = '05'"},
        {"template number, code lock held", true, "RAPOR", rapor, reportTemplate, raporTyped, "ID = 7 OR FISID = 7"},
        {"template number, no lock", false, "RAPOR", rapor, reportTemplate, raporTyped, "ID = 7 OR FISID = 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec("DELETE FROM " + c.table);
        ScriptedMessages theirMessages;
        RecordEngine::SaveResult result = RecordEngine::SaveResult::Saved;
        std::thread other;
        {
            Transaction tx(db());
            if (c.holdsCodeLock)
                lockCodes(db(), c.table);
            db().exec(c.insert);
            other = startWorkstation(theirMessages, [&](Session& s) {
                auto e = c.engine(s);
                ASSERT_TRUE(e->newRecord());
                for (auto it = c.typed.cbegin(); it != c.typed.cend(); ++it)
                    e->setValue(it.key(), it.value().toString());
                result = e->save();
            });
            waitUntilOtherWaits();
            tx.commit();
        }
        other.join();
        EXPECT_EQ(result, RecordEngine::SaveResult::DuplicateCode);
        EXPECT_EQ(theirMessages.warnings(), QStringList{duplicate});
        EXPECT_EQ(count(c.table, c.countWhere), 1);
    }
}

TEST_F(TwoWorkstations, TwoFirstReadsOfASettingCreateOneRow)
{
    QString theirs;
    ScriptedMessages theirMessages;
    std::thread other;
    {
        // This workstation's first read has written the row but not yet committed.
        Transaction tx(db());
        EXPECT_EQ(session().settings().read("Genel", "Yeni ayar", "bizim"), QStringLiteral("bizim"));
        other = startWorkstation(theirMessages,
                                 [&](Session& s) { theirs = s.settings().read("Genel", "Yeni ayar", "onların"); });
        waitUntilOtherWaits();
        tx.commit();
    }
    other.join();
    EXPECT_EQ(theirs, QStringLiteral("bizim")) << "the second reader finds the first one's row";
    EXPECT_EQ(count("AYAR", "Ayar = 'Yeni ayar'"), 1);
}
