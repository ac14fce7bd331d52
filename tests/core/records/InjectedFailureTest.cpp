// A command that fails halfway (the database refuses its second statement) leaves nothing of
// itself behind: no row, no audit line, no edit lock.
#include "records/Kinds.h"
#include "records/RecordEngine.h"
#include "records/RecordListCommands.h"

#include "db/DbError.h"
#include "support/TestSession.h"

using namespace zs;

namespace {
int addWarehouse(Database& db, const QString& code, const QString& name)
{
    return db.insertReturningId("INSERT INTO DEPO (KODU, ADI, KULLANICI, MODU) VALUES (:k, :a, 'x', 0) RETURNING ID",
                                {{"k", code}, {"a", name}});
}

QString stored(Database& db, const QString& column, int id)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM DEPO WHERE ID = :id").arg(column), {{"id", id}}).toString();
}
} // namespace

class InjectedFailure : public test::SessionTest {};

TEST_F(InjectedFailure, ASaveThatFailsAfterItsAuditWritesNothing)
{
    const int id = addWarehouse(db(), "01", "Ana");
    RecordEngine e(session(), warehouseKind());
    ASSERT_TRUE(e.show(id));
    ASSERT_TRUE(e.edit());
    e.setValue("ADI", "Ana Depo");
    injectFailure("DEPO", "UPDATE", "NEW.ADI = 'Ana Depo'"); // the audit line is written first, then the row

    EXPECT_THROW(e.save(), DbError);
    EXPECT_EQ(count("\"LOG\""), 0);
    EXPECT_EQ(stored(db(), "ADI", id), QStringLiteral("Ana"));
    EXPECT_EQ(e.mode(), RecordEngine::Edit) << "the editor stays as it was";
    EXPECT_EQ(e.value("ADI"), QStringLiteral("Ana Depo"));

    // The lock is the editor's until it is left; leaving frees it.
    messages().answerNext(true);
    EXPECT_TRUE(e.close());
    EXPECT_EQ(stored(db(), "MODU", id), QStringLiteral("0"));
}

TEST_F(InjectedFailure, ANewRecordWhoseDetailsFailIsNotStored)
{
    // A kind that writes more than its row, as a voucher writes its lines.
    class WithLine : public RecordEngine {
    public:
        using RecordEngine::RecordEngine;

    protected:
        void writeDetails(int id) override
        {
            m_session.db().exec("INSERT INTO STOKHAREKET (FISID, STOKKODU, GDEPO, ADET) VALUES (:id, 'S1', '05', 1)",
                                {{"id", id}});
        }
    };
    injectFailure("STOKHAREKET", "INSERT");
    WithLine e(session(), warehouseKind());
    ASSERT_TRUE(e.newRecord());
    e.setValue("KODU", "05");
    e.setValue("ADI", "Yeni");
    EXPECT_THROW(e.save(), DbError);
    EXPECT_EQ(count("DEPO"), 0);
    EXPECT_EQ(e.mode(), RecordEngine::New);
    EXPECT_EQ(e.value("KODU"), QStringLiteral("05"));
}

TEST_F(InjectedFailure, ADeleteThatFailsAfterRemovingTheRowKeepsIt)
{
    const int id = addWarehouse(db(), "03", "Mutfak");
    injectFailure("\"LOG\"", "INSERT"); // the row goes first, then its audit line
    RecordListCommands list(session(), warehouseKind());
    messages().answerNext(true);
    EXPECT_THROW(list.remove(QString::number(id), 1), DbError);
    EXPECT_EQ(count("DEPO"), 1);
    EXPECT_EQ(count("\"LOG\""), 0);
    EXPECT_EQ(stored(db(), "MODU", id), QStringLiteral("0"));
}

TEST_F(InjectedFailure, AnEditThatFailsLeavesTheRowUnlocked)
{
    // Fails before the lock (a usage check) and at the lock itself.
    RecordKind broken = warehouseKind();
    broken.usage = {{"SELECT COUNT(*) FROM NO_SUCH_TABLE WHERE KODU = :c1", "-", true}};
    const int id = addWarehouse(db(), "01", "Ana");
    RecordEngine beforeLock(session(), broken);
    ASSERT_TRUE(beforeLock.show(id));
    EXPECT_THROW(beforeLock.edit(), DbError);
    EXPECT_EQ(stored(db(), "MODU", id), QStringLiteral("0"));
    EXPECT_EQ(beforeLock.mode(), RecordEngine::Show);

    injectFailure("DEPO", "UPDATE");
    RecordEngine atLock(session(), warehouseKind());
    ASSERT_TRUE(atLock.show(id));
    EXPECT_THROW(atLock.edit(), DbError);
    EXPECT_EQ(stored(db(), "MODU", id), QStringLiteral("0"));
    EXPECT_EQ(atLock.mode(), RecordEngine::Show);
}
