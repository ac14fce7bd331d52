// Statements kept by the connection for the hot paths: bound afresh on every run, and still
// usable after a failed run or a rolled back transaction.
#include "db/DbError.h"

#include "support/TestSession.h"

#include <QSqlQuery>

using namespace zs;

class CachedStatement : public zs::test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        db().exec("CREATE TABLE CACHE_T (ID INTEGER PRIMARY KEY, V INTEGER)");
    }
    void insert(int id, int v) { db().execCached(insertSql, {{"id", id}, {"v", v}}); }
    QList<int> idsFrom(int v)
    {
        QSqlQuery& q = db().execCached("SELECT ID FROM CACHE_T WHERE V >= :v ORDER BY ID", {{"v", v}});
        QList<int> ids;
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    }
    const QString insertSql = QStringLiteral("INSERT INTO CACHE_T (ID, V) VALUES (:id, :v)");
};

TEST_F(CachedStatement, RunsAgainWithNewValues)
{
    insert(1, 10);
    insert(2, 20);
    EXPECT_EQ(idsFrom(15), QList<int>{2});
    EXPECT_EQ(idsFrom(5), (QList<int>{1, 2}));
    EXPECT_EQ(db().execCached("UPDATE CACHE_T SET V = V + 1 WHERE ID = :id", {{"id", 2}}).numRowsAffected(), 1);
    EXPECT_EQ(db().execCached("UPDATE CACHE_T SET V = V + 1 WHERE ID = :id", {{"id", 7}}).numRowsAffected(), 0);
}

TEST_F(CachedStatement, SurvivesAFailedRunAndARollback)
{
    insert(1, 10);
    EXPECT_THROW(insert(1, 11), DbError) << "a duplicate key is reported";
    insert(2, 20);
    {
        // First prepared inside a transaction that is rolled back: the statement stays usable.
        Transaction tx(db());
        db().execCached("DELETE FROM CACHE_T WHERE ID = :id", {{"id", 1}});
        EXPECT_THROW(insert(2, 21), DbError);
    }
    db().execCached("DELETE FROM CACHE_T WHERE ID = :id", {{"id", 2}});
    insert(3, 30);
    EXPECT_EQ(idsFrom(0), (QList<int>{1, 3}));
}
