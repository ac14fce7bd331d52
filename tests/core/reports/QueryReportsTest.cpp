/*
 * Tests for the query-report runner. Each test runs on a session whose database holds the shared
 * report rows. The tests check four things. Report files are listed from the session folder's
 * query-report directory. queryreports::run throws a UserError for any statement that would change
 * data, and the four DEPO rows stay as seeded. On PostgreSQL, role switches, server file reads and
 * ending another backend all fail. SQL errors reach the caller as DbError. Several tests end by
 * writing through db(), which shows the program's own connection still accepts changes after a
 * report ran.
 */
#include "ReportDataFixture.h"
#include "db/DbError.h"
#include "reports/QueryReports.h"
#include "reports/TemplateStore.h"
#include "support/TestSession.h"

#include <QDir>
#include <QFile>

using namespace zs;

namespace {

// Fixture that seeds the report rows before each test and can drop a query file into the session's
// query-report folder.
class QueryReportsTest : public test::SessionTest {
protected:
    void SetUp() override
    {
        // The base SetUp may mark the test skipped. Returning before the seed keeps
        // insertReportRows from running against a session that was not prepared.
        SessionTest::SetUp();
        if (IsSkipped())
            return;
        // Seeds four DEPO rows, two SGRUP rows and three STOKFIS vouchers. The DEPO count of 4
        // checked in the tests below comes from here.
        test::insertReportRows(db());
    }
    // Writes a fixed SELECT into a file under the query-report folder. A failing ASSERT here only
    // returns from this helper, not from the calling test.
    void writeFile(const QString& relative)
    {
        const QString path = session().folder().queryReports() + u'/' + relative;
        // Creates any subfolder first, so a relative path such as "Eski/Gizli.SQL" can be written.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SELECT * FROM DEPO");
    }
};

} // namespace

TEST_F(QueryReportsTest, ListsTheQueryFilesOfTheFolderOnly)
{
    // The folder is expected to exist even before any file is written into it.
    EXPECT_TRUE(queryreports::names(session().folder()).isEmpty());
    EXPECT_TRUE(QDir(session().folder().queryReports()).exists());
    writeFile(QStringLiteral("Stok Durumu.SQL"));
    writeFile(QStringLiteral("Aylik.Satis.sql"));
    writeFile(QStringLiteral("notlar.txt"));
    writeFile(QStringLiteral("Eski/Gizli.SQL"));
    // Only direct children ending in .sql, in any letter case, are listed, by the name before the
    // first dot and sorted. So "Aylik.Satis.sql" becomes "Aylik", while the .txt file and the file
    // inside the subfolder are left out.
    EXPECT_EQ(queryreports::names(session().folder()), (QStringList{QStringLiteral("Aylik"), QStringLiteral("Stok Durumu")}));
    EXPECT_TRUE(queryreports::readSql(session().folder(), QStringLiteral("Aylik")).has_value());
    // readSql only finds names that names() lists, so the subfolder's file cannot be reached by
    // its base name.
    EXPECT_FALSE(queryreports::readSql(session().folder(), QStringLiteral("Gizli")).has_value());
}

TEST_F(QueryReportsTest, ChangingDataIsRefusedAndNothingChanges)
{
    const char* writes[] = {
        "DELETE FROM DEPO",
        "UPDATE DEPO SET ADI = 'x'",
        "INSERT INTO DEPO (KODU, ADI) VALUES ('99', 'Sahte')",
        "DROP TABLE DEPO",
        "SELECT 1; DELETE FROM DEPO",
        "SELECT 1;\nCOMMIT;\nDELETE FROM DEPO;",
        // Quoting tricks that hide a separator from a naive scanner.
        "SELECT E'\\'' ; COMMIT; DELETE FROM DEPO; --'",
        "SELECT $$'$$; COMMIT; DELETE FROM DEPO; --'",
    };
    // Each statement must throw a UserError with a non-empty message. Afterwards DEPO must still
    // hold four rows and none with ADI = 'x', so a refusal that came after a partial run would
    // still fail the test.
    for (const char* sql : writes) {
        try {
            queryreports::run(session(), QString::fromUtf8(sql));
            // Reached only if run returned normally instead of refusing.
            ADD_FAILURE() << "accepted: " << sql;
        } catch (const UserError& e) {
            EXPECT_FALSE(e.message().isEmpty()) << sql;
        }
        EXPECT_EQ(count(QStringLiteral("DEPO")), 4) << sql;
        EXPECT_EQ(count(QStringLiteral("DEPO"), QStringLiteral("ADI = 'x'")), 0) << sql;
    }
    // The refusal message must be exactly refusedMessage(). The rethrow lets EXPECT_THROW also see
    // the UserError.
    EXPECT_THROW(
        {
            try {
                queryreports::run(session(), QStringLiteral("DELETE FROM DEPO"));
            } catch (const UserError& e) {
                EXPECT_EQ(e.message(), queryreports::refusedMessage());
                throw;
            }
        },
        UserError);
    // The connection is writable again for the program's own work.
    db().exec(QStringLiteral("UPDATE DEPO SET ADI = 'Merkez Depo' WHERE KODU = '01'"));
    // Finding the new name proves the update through db() took effect after all the refusals.
    EXPECT_EQ(count(QStringLiteral("DEPO"), QStringLiteral("ADI = 'Merkez Depo'")), 1);
}

TEST_F(QueryReportsTest, AReportCannotRunProgramsReadServerFilesOrStopSessionsEvenForASuperuser)
{
    // The test login is a superuser on PostgreSQL; the report runs under the period's reader role.
    auto other = openSecondConnection();
    // On PostgreSQL the second connection's backend pid gives pg_terminate_backend a real session
    // to target. Other dialects use "0", and every statement is expected to fail there anyway.
    const QString otherPid = other->dialect().isPostgres() ? other->scalar("SELECT pg_backend_pid()").toString() : "0";
    // A file that COPY ... TO PROGRAM would create. Its absence after each attempt shows no
    // program ran.
    const QString marker = home() + "/program-ran";
    const QString attempts[] = {
        "COPY (SELECT 1) TO PROGRAM 'touch " + marker + "'",
        "SELECT pg_read_file('/etc/hostname')",
        "SELECT pg_terminate_backend(" + otherPid + ")",
        "SELECT set_config('role', session_user, true), pg_read_file('/etc/hostname')",
        "SELECT \"set_config\"('session_authorization', 'postgres', true)",
        "SELECT U&\"\\0073et_config\"('role', 'postgres', true)",
    };
    // Any exception counts as a refusal, whether it comes from the runner's own checks or from the
    // database rejecting the call.
    for (const QString& sql : attempts) {
        EXPECT_ANY_THROW(queryreports::run(session(), sql)) << sql.toStdString();
        EXPECT_FALSE(QFile::exists(marker)) << sql.toStdString();
    }
    // The second connection can still query, so it was not terminated.
    EXPECT_EQ(other->scalar("SELECT COUNT(*) FROM DEPO").toInt(), 4) << "the other session is alive";
    // Reading every table still works, and the connection is the program's own again afterwards.
    EXPECT_EQ(queryreports::run(session(), "SELECT * FROM STOKHAREKET").columns.isEmpty(), false);
    if (db().dialect().isPostgres()) {
        // current_user equal to session_user shows that no role switch made by a report stayed on
        // the program's connection.
        EXPECT_EQ(db().scalar("SELECT current_user = session_user").toBool(), true);
    }
    db().exec("UPDATE DEPO SET ADI = 'Merkez Depo' WHERE KODU = '01'");
}

// An unknown table raises DbError, not UserError, so database errors reach the caller unchanged.
TEST_F(QueryReportsTest, SqlErrorsReachTheCallerAndLeaveTheConnectionUsable)
{
    EXPECT_THROW(queryreports::run(session(), QStringLiteral("SELECT * FROM YOKTABLO")), DbError);
    // A trailing semicolon followed by a newline is still accepted as a single statement.
    const ReportDataset r = queryreports::run(session(), QStringLiteral("SELECT KODU, ADI FROM DEPO WHERE ADI LIKE '%Depo%' AND KODU = '01'; \n"));
    // Query results come back under the alias DMQSorgu.
    EXPECT_EQ(r.alias, QStringLiteral("DMQSorgu"));
    EXPECT_EQ(r.rows.size(), 1);
    // Parameters get no value: they arrive as NULL.
    const ReportDataset withParam =
        queryreports::run(session(), QStringLiteral("SELECT KODU FROM DEPO WHERE KODU = :kod OR :kod IS NULL ORDER BY KODU"));
    // With :kod bound to NULL, the OR branch is true for every row, so all four depots come back.
    EXPECT_EQ(withParam.rows.size(), 4);
    // Deleting the two SGRUP rows through db() works, so the failed query left no read-only state
    // behind.
    db().exec(QStringLiteral("DELETE FROM SGRUP"));
    EXPECT_EQ(count(QStringLiteral("SGRUP")), 0);
}

TEST_F(QueryReportsTest, DateFilterKeepsBothEndsOfTheRange)
{
    const QString sql = QStringLiteral("SELECT FISNO, TARIH AS Tarih FROM STOKFIS ORDER BY FISNO");
    const ReportDataset all = queryreports::run(session(), sql);
    // Compared upper-cased because the returned name may keep the case of the alias Tarih.
    EXPECT_EQ(queryreports::dateColumn(all).toUpper(), QStringLiteral("TARIH"));
    EXPECT_EQ(all.rows.size(), 3);
    const auto span = queryreports::dateSpan(all); // what the window's date fields show for it
    ASSERT_TRUE(span);
    // The span runs from the earliest to the latest voucher date: 3 March to 15 March.
    EXPECT_EQ(std::pair(span->from, span->to), std::pair(QDate(2025, 3, 3), QDate(2025, 3, 15)));
    // Both ends are inclusive: the 3 March and 10 March vouchers stay and the 15 March one is
    // dropped, which gives 2 rows.
    const ReportDataset march = queryreports::run(session(), sql, queryreports::DateRange{QDate(2025, 3, 3), QDate(2025, 3, 10)});
    ASSERT_EQ(march.rows.size(), 2);
    EXPECT_EQ(march.value(0, QStringLiteral("FISNO")).toString(), QStringLiteral("1000001"));
    EXPECT_EQ(march.value(1, QStringLiteral("FISNO")).toString(), QStringLiteral("1000002"));
    // A result without a date column is not filtered.
    const ReportDataset depots = queryreports::run(session(), QStringLiteral("SELECT * FROM DEPO"),
                                                   queryreports::DateRange{QDate(2030, 1, 1), QDate(2030, 1, 1)});
    // DEPO has no column that dateColumn picks, so the 2030 range is ignored and all four rows
    // stay.
    EXPECT_TRUE(queryreports::dateColumn(depots).isEmpty());
    EXPECT_EQ(depots.rows.size(), 4);
}

// The printer of a direct print is remembered per template file, and only when given: reading it
// writes nothing.
TEST_F(QueryReportsTest, DirectPrintRemembersAPrinterPerTemplateFile)
{
    WorkstationSettings& ws = session().workstation();
    // Reads the workstation settings file raw, so the test can tell whether a mere query wrote to
    // it. A missing file reads as "(none)", so before and after still compare.
    const auto contents = [&ws] {
        QFile f(ws.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    const QByteArray before = contents();
    EXPECT_TRUE(rememberedPrinter(ws, QStringLiteral("12.html")).isEmpty());
    EXPECT_FALSE(printsThroughChoice(ws)) << "without YaziciBul=1 vouchers print directly";
    EXPECT_EQ(contents(), before) << "asking wrote nothing";
    rememberPrinter(ws, QStringLiteral("12.html"), QStringLiteral("Mutfak Yazıcısı"));
    EXPECT_EQ(rememberedPrinter(ws, QStringLiteral("12.html")), QStringLiteral("Mutfak Yazıcısı"));
    EXPECT_TRUE(rememberedPrinter(ws, QStringLiteral("13.html")).isEmpty());
    // Nothing is stored for 13.html under Yazicilar, which shows the printer is remembered per
    // file.
    EXPECT_EQ(ws.value(QStringLiteral("Yazicilar"), QStringLiteral("13.html")), QString());
    // Writing YaziciBul = 1 under X is what turns printsThroughChoice on.
    ws.write(QStringLiteral("X"), QStringLiteral("YaziciBul"), QStringLiteral("1"));
    EXPECT_TRUE(printsThroughChoice(ws));
}

// A report runs on a connection that cannot become anyone else: on PostgreSQL its own reader
// login, so no statement of the file can switch role, read server files or end another
// workstation's session, however it hides its words; on SQLite nothing but reading is prepared.
TEST_F(QueryReportsTest, AReportCannotLeaveItsReaderWhateverItHides)
{
    auto other = openSecondConnection();
    // On PostgreSQL the checks below run and the test returns. The SQLite part further down runs
    // only on other dialects.
    if (db().dialect().isPostgres()) {
        const QString otherPid = other->scalar("SELECT pg_backend_pid()").toString();
        // query_to_xml runs SQL given as a string, so the function names appear only inside a
        // literal. Each statement must still throw.
        const QString attempts[] = {
            // The name of the function only inside a string, run by query_to_xml.
            "SELECT query_to_xml('select set_config(''role'',''postgres'',false)',true,false,''), "
            "pg_read_file('pg_hba.conf')",
            "SELECT query_to_xml('select pg_terminate_backend(" + otherPid + ")',true,false,'')",
            "SELECT pg_terminate_backend(" + otherPid + ")",
        };
        for (const QString& sql : attempts)
            EXPECT_ANY_THROW(queryreports::run(session(), sql)) << sql.toStdString();
        EXPECT_EQ(other->scalar("SELECT COUNT(*) FROM DEPO").toInt(), 4) << "the other session is alive";
        // The report reader's login is the database name followed by _rapor, which is a different
        // login from the program's own.
        EXPECT_EQ(session().reportReader().scalar("SELECT current_user").toString(),
                  db().scalar("SELECT current_database()").toString() + "_rapor");
        EXPECT_EQ(db().scalar("SELECT current_user = session_user").toBool(), true);
        return;
    }
    // SQLite: a report that would create a file anywhere (ATTACH, VACUUM INTO) is refused first.
    const QStringList targets{home() + "/ek.db", home() + "/kopya.db"};
    for (const QString& target : targets) {
        // ek.db is tried with ATTACH and kopya.db with VACUUM INTO. Either statement would create
        // a file.
        const QString sql = target.endsWith("ek.db") ? QString("ATTACH '" + target + "' AS ek")
                                                     : QString("VACUUM INTO '" + target + "'");
        try {
            queryreports::run(session(), sql);
            ADD_FAILURE() << "ran: " << sql.toStdString();
        } catch (const UserError& e) {
            // The refusal must carry notReadingMessage, which shows the runner itself refused
            // rather than SQLite.
            EXPECT_EQ(e.message(), queryreports::notReadingMessage());
        }
        EXPECT_FALSE(QFile::exists(target)) << sql.toStdString();
    }
    EXPECT_EQ(queryreports::run(session(), "PRAGMA table_info(DEPO)").rows.isEmpty(), false);
    // The connection is the program's own again afterwards.
    db().exec("ATTACH ':memory:' AS gecici");
    db().exec("DETACH gecici");
}
