/*
 * Tests start-up: Database.ini in the program folder gives the connection, openCompany opens the
 * company database, openPeriod the period database of one code, and createSession hands both to a
 * Session. Both open calls answer an empty text on success and otherwise a text saying what to
 * mend. Fixture tests write an ini pointing at the engine under test; the engine-independent ones
 * work in temporary folders and are skipped under PostgreSQL.
 */
#include "app/Startup.h"

#include "db/CompanySetup.h"
#include "db/Schema.h"
#include "services/Session.h"
#include "support/TestSession.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

using namespace zs;

namespace {

void writeIni(const QString& folder, const QMap<QString, QString>& values)
{
    // QSettings writes the file when it goes out of scope at the end of this function.
    QSettings ini(QDir(folder).filePath("Database.ini"), QSettings::IniFormat);
    ini.beginGroup("Database");
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        ini.setValue(it.key(), it.value());
    ini.endGroup();
}

// The start-up on the engine under test, against the fixture's own databases.
class StartupTest : public test::SessionTest {
protected:
    Startup startup()
    {
        const ConnectionSettings& s = settings();
        // A port of 0 is written as an empty value.
        writeIni(home(), {{"Driver", s.driver}, {"Server", s.server}, {"Port", s.port ? QString::number(s.port) : ""},
                          {"User", s.user}, {"Pass", s.password}});
        // The company database is the period catalog name without its "_NN" suffix.
        return Startup(ProgramFolder(home()), periodCatalogName().chopped(3));
    }
};

TEST_F(StartupTest, OpensBothDatabasesAndHandsThemToTheSession)
{
    Startup s = startup();
    ASSERT_EQ(s.openCompany(), "");
    ASSERT_EQ(s.openPeriod("01"), "");
    FixedClock clock(QDateTime(QDate(2025, 3, 15), QTime(9, 0)));
    ScriptedMessages dialogs;
    auto run = s.createSession(LoggedInUser{"ADM", "Yönetici", true}, "01", clock, dialogs);
    EXPECT_EQ(run->companyCode(), "01");
    // STOK lives in the period database, and the administrator gets Stok LISTE without any grant.
    EXPECT_TRUE(run->db().tableExists("STOK"));
    EXPECT_TRUE(run->permissions().allowed("Stok", "LISTE"));
}

TEST_F(StartupTest, AMissingPeriodDatabaseIsNamed)
{
    Startup s = startup();
    ASSERT_EQ(s.openCompany(), "");
    const QString text = s.openPeriod("99");
    // Period 99 does not exist: the text names its database, the company name plus "_99", and
    // points at Database.ini.
    EXPECT_TRUE(text.contains(periodCatalogName().chopped(3) + "_99")) << text.toStdString();
    EXPECT_TRUE(text.contains("Database.ini")) << text.toStdString();
}

// Start-up failures that do not depend on the engine: each gives a text that says what to mend.
TEST(StartupFailures, EachFailureSaysWhatToMend)
{
    if (test::usingPostgres())
        GTEST_SKIP() << "engine-independent: runs in the SQLite suite";
    struct Case {
        const char* name;
        QMap<QString, QString> ini; // empty: no Database.ini at all
        bool createCompanyDatabase;
        QStringList expected;
    };
    const QList<Case> cases{
        {"no Database.ini and no data", {}, false, {"Database.ini", "zoltavik-cli init", "ZOLTAVIK.db"}},
        {"unreachable server",
         {{"Driver", "QPSQL"}, {"Server", "127.0.0.1"}, {"Port", "1"}, {"User", "sa"}, {"Pass", "x"}},
         false,
         {"127.0.0.1:1", "Database.ini", "Sunucunun cevabı"}},
        {"unknown driver", {{"Driver", "ODBC"}}, false, {"Driver", "ODBC", "QSQLITE"}},
        {"company database without companies", {}, true, {"tanımlı şirket yok", "zoltavik-cli init"}},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        if (!c.ini.isEmpty())
            writeIni(folder.path(), c.ini);
        if (c.createCompanyDatabase) {
            ConnectionSettings s;
            s.driver = "QSQLITE";
            s.server = folder.filePath("data");
            // A SQLite company database with its schema but no company rows.
            auto company = Database::open(s, "ZOLTAVIK", true);
            Schema::ensureCompany(*company);
        }
        // Built from the folder alone, the start-up looks for the ZOLTAVIK company database, as
        // the first case's text shows.
        Startup startup{ProgramFolder(folder.path())};
        const QString text = startup.openCompany();
        for (const QString& part : c.expected)
            EXPECT_TRUE(text.contains(part)) << c.name << ": " << text.toStdString();
    }
}

TEST(StartupFailures, AMissingDatabaseIniIsWrittenWithItsDefaults)
{
    if (test::usingPostgres())
        GTEST_SKIP() << "engine-independent: runs in the SQLite suite";
    QTemporaryDir folder;
    {
        Startup startup{ProgramFolder(folder.path())};
        startup.openCompany();
    }
    QSettings ini(folder.filePath("Database.ini"), QSettings::IniFormat);
    EXPECT_EQ(ini.value("Database/Driver").toString(), "QSQLITE");
    // The default server is the absolute data folder beside Database.ini.
    EXPECT_EQ(ini.value("Database/Server").toString(), QDir(folder.path()).absoluteFilePath("data"));
    EXPECT_EQ(ini.value("Database/Database").toString(), "ZOLTAVIK_2020");
    EXPECT_EQ(ini.value("Database/User").toString(), "sa");
    EXPECT_EQ(ini.value("Database/Pass").toString(), "#DEFAULT#");

    // Once a company exists, the same folder starts, and a removed period database is named.
    const ConnectionSettings s = DatabaseIni(folder.path()).read();
    CompanySetup setup(s);
    setup.createCompany({"01", "Lokanta", "2025"});
    // createCompany made the period file ZOLTAVIK_01.db; removing it leaves the company database
    // openable and makes opening the period fail with the file's name.
    ASSERT_TRUE(QFile::remove(QDir(s.server).filePath("ZOLTAVIK_01.db")));
    Startup startup{ProgramFolder(folder.path())};
    EXPECT_EQ(startup.openCompany(), "");
    const QString text = startup.openPeriod("01");
    EXPECT_TRUE(text.contains("ZOLTAVIK_01.db")) << text.toStdString();
}

} // namespace
