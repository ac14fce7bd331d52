// Transactions that could not start, and the driver errors a user meets, on both engines.
#include "db/DbError.h"
#include "db/Schema.h"

#include <QSqlQuery>

#include "support/TestSession.h"

using namespace zs;

class TransactionTest : public test::SessionTest {};

namespace {
// What a failed statement was told as; Other when it did not fail.
DbError::Cause causeOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const DbError& e) {
        EXPECT_FALSE(e.userText().contains("overflow")) << e.userText().toStdString();
        return e.cause();
    }
    return DbError::Cause::Other;
}
} // namespace

TEST_F(TransactionTest, AFailedBeginLeavesLaterTransactionsWhole)
{
    db().handle().close(); // the server went away
    EXPECT_THROW(Transaction tx(db()), DbError);
    EXPECT_FALSE(db().inTransaction());
    ASSERT_TRUE(db().handle().open());

    {
        Transaction tx(db());
        db().exec("INSERT INTO DEPO (KODU, ADI) VALUES ('01', 'A')");
    } // left without commit
    EXPECT_EQ(count("DEPO"), 0) << "a rollback after a failed BEGIN still rolls back";
    {
        Transaction tx(db());
        db().exec("INSERT INTO DEPO (KODU, ADI) VALUES ('02', 'B')");
        tx.commit();
    }
    EXPECT_EQ(count("DEPO"), 1);
}

// The driver's error codes become what the user can act on.
TEST_F(TransactionTest, DriverErrorsAreToldAsWhatToDo)
{

    db().exec("INSERT INTO DEPO (KODU, ADI) VALUES ('01', 'A')");
    EXPECT_EQ(causeOf([&] { db().exec("INSERT INTO DEPO (KODU, ADI) VALUES ('01', 'B')"); }),
              DbError::Cause::Duplicate);

    // Another workstation holds a lock longer than this one waits.
    auto other = openSecondConnection();
    other->exec(db().dialect().isSqlite() ? "PRAGMA busy_timeout = 50" : "SET lock_timeout = '50ms'");
    {
        Transaction tx(db());
        db().lockUntilCommit("costs");
        db().exec("UPDATE DEPO SET ADI = 'C'");
        EXPECT_EQ(causeOf([&] {
                      Transaction theirs(*other);
                      other->lockUntilCommit("costs");
                  }),
                  DbError::Cause::Busy);
    }
    EXPECT_FALSE(other->inTransaction());

    if (db().dialect().isPostgres()) {
        const int pid = other->scalar("SELECT pg_backend_pid()").toInt();
        db().exec("SELECT pg_terminate_backend(:p)", {{"p", pid}});
        EXPECT_EQ(causeOf([&] { other->exec("SELECT COUNT(*) FROM DEPO"); }), DbError::Cause::ConnectionLost);
    }

    const DbError busy("x", {}, {}, DbError::Cause::Busy);
    EXPECT_TRUE(busy.userText().contains("meşgul"));
    EXPECT_EQ(DbError("SQL çalıştırılamadı.").userText(), QStringLiteral("SQL çalıştırılamadı."));
}

TEST_F(TransactionTest, UniqueIndexesAreMadeWhereTheStoredRowsAllowThem)
{
    auto indexExists = [this](const QString& name) {
        const QString sql =
            db().dialect().isPostgres()
                ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname = :n")
                : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = :n");
        return db().scalar(sql, {{"n", db().dialect().isPostgres() ? name.toLower() : name}}).toInt() == 1;
    };
    // A period database as version 4 left it, with a stock code entered twice.
    for (const IndexDef& i : Schema::uniqueIndexes())
        db().exec("DROP INDEX " + i.name);
    db().exec("INSERT INTO STOK (STOKKODU) VALUES ('S1'), ('S1'), (NULL), (NULL)");
    db().exec("INSERT INTO DEPO (KODU) VALUES ('01'), (NULL), (NULL)");
    db().exec("UPDATE SCHEMA_VERSION SET VERSION = 4");

    Schema::ensurePeriod(db());
    EXPECT_EQ(Schema::installedVersion(db()), Schema::currentVersion);
    EXPECT_FALSE(indexExists("UX_STOK_STOKKODU")) << "the program's lock guards those codes alone";
    for (const char* name : {"UX_DEPO_KODU", "UX_SGRUP_KODU", "UX_RAPOR_ID", "UX_RAPOR_FISID", "UX_AYAR"})
        EXPECT_TRUE(indexExists(QString::fromLatin1(name))) << name;
    EXPECT_THROW(db().exec("INSERT INTO DEPO (KODU) VALUES ('01')"), DbError);
}

// A number wider than the columns keep and a NUL in a text are refused alike by both engines
// (SQLite would store them), and every such driver error reads as what to do.
TEST_F(TransactionTest, BothEnginesRefuseWhatNoColumnKeeps)
{
    db().exec("INSERT INTO STOKHAREKET (STOKKODU, ADET) VALUES ('UN', 1)");
    const QString update = "UPDATE STOKHAREKET SET ADET = :a";
    EXPECT_EQ(causeOf([&] { db().exec(update, {{"a", 1e14}}); }), DbError::Cause::ValueTooLarge);
    EXPECT_EQ(causeOf([&] { db().exec(update, {{"a", -1e20}}); }), DbError::Cause::ValueTooLarge);
    QSqlQuery& cached = db().cached(update);
    cached.bindValue(":a", 1e15);
    EXPECT_EQ(causeOf([&] { db().execPrepared(cached); }), DbError::Cause::ValueTooLarge);
    EXPECT_EQ(causeOf([&] { db().exec("UPDATE STOKHAREKET SET BIRIM = :b", {{"b", QString::fromUtf8("KG\0X", 4)}}); }),
              DbError::Cause::BadText);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT ADET FROM STOKHAREKET").toDouble(), 1.0);
    EXPECT_EQ(db().scalar("SELECT BIRIM FROM STOKHAREKET").toString(), QString());
    if (db().dialect().isPostgres()) {
        // What reaches the server past the program's checks is told the same way.
        EXPECT_EQ(causeOf([&] { db().exec("UPDATE STOKHAREKET SET ADET = 1e15"); }), DbError::Cause::ValueTooLarge);
        EXPECT_EQ(causeOf([&] { db().exec("UPDATE STOKHAREKET SET BIRIM = 'UZUN BİRİM'"); }),
                  DbError::Cause::TextTooLong);
    }
    for (const auto cause : {DbError::Cause::ValueTooLarge, DbError::Cause::TextTooLong, DbError::Cause::BadText})
        EXPECT_TRUE(DbError("x", {}, "driver", cause).userText().contains(QStringLiteral("hiçbir şey kaydedilmedi")))
            << int(cause);
}

TEST_F(TransactionTest, AVoucherNumberIsRefusedTwiceWhereTheStoredNumbersAllow)
{
    // A period as version 12 left it, one voucher number kept twice by older stock vouchers.
    for (const IndexDef& i : Schema::voucherNumberIndexes())
        db().exec("DROP INDEX " + i.name);
    db().exec("INSERT INTO STOKFIS (FISNO, ISLEMTIPI) VALUES ('1000001', 'ALIS'), ('1000001', 'ALIS')");
    db().exec("INSERT INTO URUNFIS (FISNO, ISLEMTURU) VALUES (1000001, 'SATIS')");
    db().exec("UPDATE SCHEMA_VERSION SET VERSION = 12");
    Schema::ensurePeriod(db());
    EXPECT_EQ(Schema::installedVersion(db()), Schema::currentVersion);
    EXPECT_NO_THROW(db().exec("INSERT INTO STOKFIS (FISNO, ISLEMTIPI) VALUES ('1000002', 'ALIS')"));
    EXPECT_NO_THROW(db().exec("INSERT INTO STOKFIS (FISNO, ISLEMTIPI) VALUES ('1000002', 'ALIS')"))
        << "left to the program's lock while a number is kept twice";
    EXPECT_THROW(db().exec("INSERT INTO URUNFIS (FISNO, ISLEMTURU) VALUES (1000001, 'IKRAM')"), DbError);

    // Once the numbers are mended, the index is made and holds.
    db().exec("DELETE FROM STOKFIS WHERE FISNO IN ('1000001', '1000002')");
    EXPECT_EQ(Schema::createVoucherNumberIndexes(db()), QStringList{"UX_STOKFIS_FISNO"});
    db().exec("INSERT INTO STOKFIS (FISNO, ISLEMTIPI) VALUES ('1000003', 'TUKETIM')");
    EXPECT_THROW(db().exec("INSERT INTO STOKFIS (FISNO, ISLEMTIPI) VALUES ('1000003', 'SAYIM')"), DbError);
    // Production vouchers of the type URETIM are numbered on their own.
    EXPECT_NO_THROW(db().exec("INSERT INTO STOKFIS (FISNO, ISLEMTIPI) VALUES ('1000003', 'URETIM')"));
}
