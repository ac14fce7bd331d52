// `zoltavik-cli init`: a program folder made ready for work, and safe to run again.
#include "db/CompanySetup.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "demo/CompanyInit.h"
#include "services/ProgramFolder.h"
#include "services/Settings.h"

#include "support/TestSession.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

using namespace zs;

namespace {

// Each test gets its own temporary folder as the program home, so the ini file, the data folder
// and the report folder the tests look for all sit under that folder. Under PostgreSQL each test
// also gets its own company code.
class InitCompany : public ::testing::Test {
protected:
    // A test that asks for PostgreSQL without a server configured is skipped. The home folder must
    // exist before its path goes into the environment, and every test calls run() only after this.
    void SetUp() override
    {
        if (test::usingPostgres() && qEnvironmentVariableIsEmpty("ZOLTAVIK_TEST_PG"))
            GTEST_SKIP() << "PostgreSQL not configured (ZOLTAVIK_TEST_PG is empty)";
        ASSERT_TRUE(m_home.isValid());
        // The tests expect Database.ini and the SQLite data folder under this path, so every later
        // check reads from m_home.
        qputenv("ZOLTAVIK_HOME", m_home.path().toUtf8());
        if (test::usingPostgres()) {
            // The company database has a fixed name on the shared server; a company code of this
            // test alone keeps its period database apart from the other tests.
            test::writePostgresIni(m_home.path());
            // A fresh code with the prefix 'T' on each run, so a period database left on the
            // shared server by another test is never reused.
            m_options.code = test::uniqueCompanyCode(u'T');
        }
    }

    // The fixed day 15.03.2025 is why a first run reports year "2025" when no year is given. Each
    // call reads the options as they stand, so a test can change m_options between runs.
    demo::InitResult run() { return demo::initCompany(ProgramFolder(ProgramFolder::resolve()), m_options, QDate(2025, 3, 15)); }

    // Turns a single-value query, here always a COUNT(*), into an int for the equality checks.
    int rows(Database& db, const QString& sql, const QVariantMap& params = {}) { return db.scalar(sql, params).toInt(); }

    QTemporaryDir m_home;
    // Left at its defaults unless a test sets a field. Under SQLite the default code gives the
    // period file ZOLTAVIK_01.db.
    demo::InitOptions m_options;
};

} // namespace

TEST_F(InitCompany, CreatesTheIniBothDatabasesTheAdministratorAndEverySetting)
{
    const demo::InitResult r = run();
    EXPECT_EQ(r.year, QStringLiteral("2025"));
    EXPECT_TRUE(QFileInfo::exists(QDir(m_home.path()).filePath("Database.ini")));
    // Only the embedded engine has files to check: the data folder goes under the home folder,
    // with one file for the company and one for the period.
    if (!test::usingPostgres()) {
        EXPECT_EQ(r.settings.driver, QStringLiteral("QSQLITE"));
        EXPECT_EQ(QDir(r.settings.server), QDir(QDir(m_home.path()).filePath("data")));
        // The resolved data folder is written back into the file.
        QSettings ini(QDir(m_home.path()).filePath("Database.ini"), QSettings::IniFormat);
        // Compared as QDir, so two spellings of the same folder still count as equal.
        EXPECT_EQ(QDir(ini.value("Database/Server").toString()), QDir(r.settings.server));
        EXPECT_TRUE(QFileInfo::exists(QDir(r.settings.server).filePath("ZOLTAVIK.db")));
        EXPECT_TRUE(QFileInfo::exists(QDir(r.settings.server).filePath("ZOLTAVIK_01.db")));
    }
    // Both databases must open with the settings the run returned; a missing table in either
    // schema fails by name.
    auto company = Database::open(r.settings, companyCatalog());
    auto period = Database::open(r.settings, periodCatalog(r.companyCode));
    for (const TableDef& t : Schema::companyTables())
        EXPECT_TRUE(company->tableExists(t.name)) << t.name.toStdString();
    for (const TableDef& t : Schema::periodTables())
        EXPECT_TRUE(period->tableExists(t.name)) << t.name.toStdString();
    const QVariantMap code{{"k", r.companyCode}};
    // Exactly one company row, under the returned code and the run's year.
    EXPECT_EQ(rows(*company, "SELECT COUNT(*) FROM SIRKET WHERE KODU = :k AND YILI = '2025'", code), 1);
    // The administrator "ADM" is created as a system administrator with no password, stored as
    // either NULL or an empty string.
    EXPECT_EQ(rows(*company, "SELECT COUNT(*) FROM \"USER\" WHERE KODU = 'ADM' AND SYSADMIN = 1 AND ADI = 'Yönetici' "
                             "AND (SIFRESI IS NULL OR SIFRESI = '')"), 1);
    // One permission row per form, each with list, delete and report rights, so the count must
    // equal the number of forms.
    EXPECT_EQ(rows(*company, "SELECT COUNT(*) FROM YETKI WHERE KODU = 'ADM' AND MODUL = 'B' AND LISTE = 1 AND SIL = 1 AND RAPOR = 1"),
              CompanySetup::allForms().size());
    // Each default setting is stored exactly once under module STOK, with its own value.
    for (const demo::DefaultSetting& s : demo::defaultSettings())
        EXPECT_EQ(rows(*period, "SELECT COUNT(*) FROM AYAR WHERE Modul = 'STOK' AND Bolum = :b AND Ayar = :a AND Deger = :d",
                       {{"b", QString::fromUtf8(s.section)}, {"a", QString::fromUtf8(s.key)}, {"d", QString::fromUtf8(s.value)}}),
                  1)
            << s.key;
}

TEST_F(InitCompany, RunningItAgainKeepsEverythingAndTheUsersChanges)
{
    const demo::InitResult first = run();
    {
        auto period = Database::open(first.settings, periodCatalog(first.companyCode));
        // The block closes this connection before the second run. The write stands in for a user
        // changing a setting after the first init.
        Settings(*period).write("Depo", "AnaDepo kodu", "05");
    }
    // A new name and a new year must not change the company that is already registered.
    m_options.name = QStringLiteral("Başka Ad");
    m_options.year = QStringLiteral("2026");
    const demo::InitResult second = run();
    // None of the defaults is written again on the second run.
    EXPECT_EQ(second.settingsCreated, 0);
    EXPECT_EQ(second.year, QStringLiteral("2025")) << "the registered period is kept";
    auto company = Database::open(second.settings, companyCatalog());
    auto period = Database::open(second.settings, periodCatalog(second.companyCode));
    const QVariantMap code{{"k", second.companyCode}};
    EXPECT_EQ(rows(*company, "SELECT COUNT(*) FROM SIRKET WHERE KODU = :k AND YILI = '2025'", code), 1);
    EXPECT_EQ(rows(*company, "SELECT COUNT(*) FROM SIRKET WHERE KODU = :k", code), 1);
    EXPECT_EQ(rows(*company, "SELECT COUNT(*) FROM \"USER\" WHERE KODU = 'ADM'"), 1);
    EXPECT_EQ(rows(*company, "SELECT COUNT(*) FROM YETKI WHERE KODU = 'ADM'"), CompanySetup::allForms().size());
    // The count still equals the number of defaults, so the second run added no settings rows.
    EXPECT_EQ(rows(*period, "SELECT COUNT(*) FROM AYAR"), demo::defaultSettings().size());
    // The fallback "01" would be returned if the setting were missing; "05" shows the user's value
    // survived the second run.
    EXPECT_EQ(Settings(*period).read("Depo", "AnaDepo kodu", "01"), QStringLiteral("05"));
}

TEST_F(InitCompany, RefusesBadOptionsBeforeWritingAnything)
{
    struct Case { const char* code; const char* year; const char* admin; };
    // Each case has one bad field: an empty code, a six-letter code, a two-digit year, a year with
    // a letter, an empty admin code and a seven-letter admin code. Each must throw UserError.
    for (const Case& c : {Case{"", "", "ADM"}, {"ABCDEF", "", "ADM"}, {"01", "25", "ADM"}, {"01", "20x5", "ADM"},
                          {"01", "", ""}, {"01", "", "UZUNKOD"}}) {
        m_options.code = QString::fromLatin1(c.code);
        m_options.year = QString::fromLatin1(c.year);
        m_options.adminCode = QString::fromLatin1(c.admin);
        EXPECT_THROW(run(), UserError) << c.code << '/' << c.year << '/' << c.admin;
    }
    // No data folder after six refused runs, so the options are checked before anything touches
    // the disk.
    if (!test::usingPostgres()) {
        EXPECT_FALSE(QFileInfo::exists(QDir(m_home.path()).filePath("data")));
    }
}

TEST_F(InitCompany, AFailureOnTheWayRegistersNoCompany)
{
    // The report templates cannot be written: "rapor" is a file, not a folder.
    QFile blocker(QDir(m_home.path()).filePath("rapor"));
    // An empty file named "rapor" takes the place of the report folder, so the init fails part of
    // the way through.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(run(), UserError);
    // The ini and the company database already exist by the time of the failure, but the company
    // must not be registered in them.
    const ConnectionSettings settings = DatabaseIni(m_home.path()).read();
    auto company = Database::open(settings, companyCatalog());
    EXPECT_EQ(rows(*company, "SELECT COUNT(*) FROM SIRKET WHERE KODU = :k", {{"k", m_options.code}}), 0);

    // With the file gone, the same options must succeed and register exactly one company.
    QFile::remove(blocker.fileName());
    EXPECT_NO_THROW(run()) << "the same init succeeds once the cause is gone";
    EXPECT_EQ(rows(*company, "SELECT COUNT(*) FROM SIRKET WHERE KODU = :k", {{"k", m_options.code}}), 1);
}

TEST_F(InitCompany, ACodeThatDiffersOnlyInCaseIsRefused)
{
    // Under SQLite "AB" is used, so that its lower-case form "ab" is a different string.
    m_options.code = test::usingPostgres() ? m_options.code : QStringLiteral("AB");
    const demo::InitResult first = run();
    const QString upper = m_options.code;
    m_options.code = upper.toLower();
    try {
        run();
        ADD_FAILURE() << "accepted " << m_options.code.toStdString();
    } catch (const UserError& e) {
        // The refusal must name the code that is already registered, in its upper-case form.
        EXPECT_TRUE(e.message().contains(upper)) << e.message().toStdString();
    }
    auto company = Database::open(first.settings, companyCatalog());
    // Nothing is registered under the lower-case code.
    EXPECT_EQ(rows(*company, "SELECT COUNT(*) FROM SIRKET WHERE KODU = :k", {{"k", m_options.code}}), 0);
}

TEST_F(InitCompany, AnEmptyPeriodDatabaseFileIsAnErrorNotANewCompany)
{
    if (test::usingPostgres())
        GTEST_SKIP() << "a file of the embedded engine";
    const demo::InitResult r = run();
    const QString file = QDir(r.settings.server).filePath("ZOLTAVIK_01.db");
    // The -wal and -shm side files are removed so only the truncated main file is left for the
    // engine to open.
    for (const QString& extra : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(file + extra);
    QFile f(file);
    // A zero-length period file must not be taken for a new database.
    ASSERT_TRUE(f.resize(0));
    EXPECT_THROW(Database::open(r.settings, periodCatalog("01")), DbError);
    EXPECT_THROW(run(), DbError);
    // Neither the open nor the second run may write into the empty file.
    EXPECT_EQ(QFileInfo(file).size(), 0) << "nothing was written into it";
}
