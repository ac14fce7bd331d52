#pragma once

#include "db/Database.h"
#include "services/Clock.h"
#include "services/Session.h"
#include "support/ScriptedMessages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <thread>

QT_BEGIN_NAMESPACE
// GoogleTest prints a QString as its text, not as bytes.
void PrintTo(const QString& s, std::ostream* os);
QT_END_NAMESPACE

namespace zs::test {

// The engine this test process runs on: ZOLTAVIK_TEST_ENGINE=sqlite (default) or pg, with the
// server in ZOLTAVIK_TEST_PG ("host=127.0.0.1 port=5433 user=postgres").
bool usingPostgres();
// Connection settings for this engine, with the data folder under `folder` for SQLite. Skips the
// test when PostgreSQL is asked for but not configured.
ConnectionSettings testSettings(const QString& folder);
// A PostgreSQL server named the way ZOLTAVIK_TEST_PG and ZOLTAVIK_BENCH_PG name it
// ("host=127.0.0.1 port=5433 user=postgres"); what is left out is 127.0.0.1:5432, postgres.
ConnectionSettings postgresSettings(const QString& spec);

// PostgreSQL: writes a Database.ini into `folder` naming the test server, for code that reads the
// program folder (init, zoltavik-cli). The company database then has its fixed name on the shared
// server, so such a test works in a company of its own: see uniqueCompanyCode.
void writePostgresIni(const QString& folder);
// A company code no other test process uses: `prefix` and four random letters or digits.
QString uniqueCompanyCode(QChar prefix);

// A fresh company database and period database with the whole schema, a logged-in user
// ("ADM: Yönetici", administrator, every right unless told otherwise), a fixed clock on
// 15.03.2025 10:30:00 and scripted dialogs.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Session& session() { return *m_session; }
    Database& db() { return m_session->db(); }
    ScriptedMessages& messages() { return m_messages; }
    FixedClock& clock() { return m_clock; }
    QString home() const { return m_home.path(); }
    const ConnectionSettings& settings() const { return m_settings; }
    QString periodCatalogName() const { return m_periodCatalog; }

    // Replaces the user's rights on one form key: the listed actions on, the others off.
    void grant(const QString& form, const QStringList& actions);
    // Removes every right of the user and starts a new session so the permissions are re-read.
    void revokeAll();
    // A second workstation: another connection to the same period database.
    std::unique_ptr<Database> openSecondConnection() const;
    // A second logged-in session on the same databases (another workstation).
    std::unique_ptr<Session> openSecondSession(Messages& messages) const;
    // Rebuilds the session (re-reads permissions).
    void relogin();
    // Another workstation working at the same time: `work` runs on a thread of its own with its
    // own session (connections belong to the thread that opens them). Join before reading what
    // it wrote into `messages`.
    std::thread startWorkstation(Messages& messages, std::function<void(Session&)> work) const;
    // Makes every `event` (INSERT, UPDATE or DELETE) on `table` fail inside the database, as a
    // full disk or a lost server would in the middle of a command. `table` as SQL writes it;
    // `when`, if given, limits it to rows that match (NEW.ADI = 'x').
    void injectFailure(const QString& table, const QString& event, const QString& when = {});

    // Writes a file into the test's folder (a file an import reads); answers its path.
    QString homeFile(const QString& name, const QByteArray& content) const;
    // Counts rows with a bound condition, e.g. count("DEPO", "KODU = :k", {{"k","01"}}).
    int count(const QString& table, const QString& where = {}, const QVariantMap& params = {});

private:
    void insertGrant(const QString& form, const QStringList& actions);
    QTemporaryDir m_home;
    ConnectionSettings m_settings;
    QString m_companyCatalog;
    QString m_periodCatalog;
    ScriptedMessages m_messages;
    FixedClock m_clock{QDateTime(QDate(2025, 3, 15), QTime(10, 30, 0))};
    std::unique_ptr<Session> m_session;
};

} // namespace zs::test
