/*
 * Gives each test its own company and period databases, on SQLite or on a shared PostgreSQL
 * server. SetUp names unique catalogs, creates the schema, company row and admin user, logs in,
 * grants every form every action and logs in again. relogin rebuilds the Session, so any
 * permission change must be followed by it. The other helpers open extra sessions or threads on
 * the same catalogs, plant failing triggers and count rows.
 */
#include "support/TestSession.h"

#include "db/CompanySetup.h"

#include "db/DbError.h"
#include "db/Schema.h"
#include "services/Permissions.h"

#include <QAtomicInt>
#include <QFile>
#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QSettings>

// Defined in Qt's namespace so GoogleTest finds it through argument-dependent lookup when printing
// a QString.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace zs::test {

namespace {
QAtomicInt catalogCounter;

// Example: pid 4120, counter 0 and random draw 37 give "ZT4120_0_37".
QString uniqueCatalog()
{
    // Unique across the parallel test processes that share one PostgreSQL server.
    return QStringLiteral("ZT%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(catalogCounter.fetchAndAddRelaxed(1))
        .arg(QRandomGenerator::global()->bounded(100000));
}
} // namespace

// Only the exact value "pg" selects PostgreSQL; unset or any other value means SQLite.
bool usingPostgres() { return qEnvironmentVariable("ZOLTAVIK_TEST_ENGINE") == QLatin1String("pg"); }

ConnectionSettings testSettings(const QString& folder)
{
    ConnectionSettings s;
    if (!usingPostgres()) {
        s.driver = QStringLiteral("QSQLITE");
        s.server = folder + QStringLiteral("/data");
        return s;
    }
    return postgresSettings(qEnvironmentVariable("ZOLTAVIK_TEST_PG"));
}

// The spec is space-separated key=value pairs. section(1) keeps everything after the first '=', so
// a value may contain '='. Unknown keys are ignored, and a non-numeric port becomes 0. Example:
// "host=db port=5433" gives db:5433 with user postgres.
ConnectionSettings postgresSettings(const QString& spec)
{
    ConnectionSettings s;
    s.driver = QStringLiteral("QPSQL");
    s.server = QStringLiteral("127.0.0.1");
    s.port = 5432;
    s.user = QStringLiteral("postgres");
    for (const QString& part : spec.split(u' ', Qt::SkipEmptyParts)) {
        const QString key = part.section(u'=', 0, 0), value = part.section(u'=', 1);
        if (key == QLatin1String("host")) s.server = value;
        else if (key == QLatin1String("port")) s.port = value.toInt();
        else if (key == QLatin1String("user")) s.user = value;
        else if (key == QLatin1String("password")) s.password = value;
    }
    return s;
}

void writePostgresIni(const QString& folder)
{
    const ConnectionSettings s = testSettings(folder);
    QSettings ini(QDir(folder).filePath(QStringLiteral("Database.ini")), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Database"));
    ini.setValue(QStringLiteral("Driver"), QStringLiteral("QPSQL"));
    ini.setValue(QStringLiteral("Server"), s.server);
    ini.setValue(QStringLiteral("Port"), s.port);
    ini.setValue(QStringLiteral("User"), s.user);
    ini.setValue(QStringLiteral("Pass"), s.password);
    ini.endGroup();
    // Writes the file out now, before any other code or process reads the folder.
    ini.sync();
}

// Example: prefix 'T' can give "TQ7X2".
QString uniqueCompanyCode(QChar prefix)
{
    QString code(prefix);
    for (int i = 0; i < 4; ++i)
        code += QChar(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"[QRandomGenerator::global()->bounded(36)]);
    return code;
}

void SessionTest::SetUp()
{
    // Skips before anything is created or any environment is changed.
    if (usingPostgres() && qEnvironmentVariableIsEmpty("ZOLTAVIK_TEST_PG"))
        GTEST_SKIP() << "PostgreSQL not configured (ZOLTAVIK_TEST_PG is empty)";
    ASSERT_TRUE(m_home.isValid());
    // Points ZOLTAVIK_HOME at the temporary folder, so code that finds the program folder through
    // it uses this test's folder.
    qputenv("ZOLTAVIK_HOME", m_home.path().toUtf8());
    m_settings = testSettings(m_home.path());
    m_companyCatalog = uniqueCatalog();
    m_periodCatalog = m_companyCatalog + QStringLiteral("_01");
    {
        auto company = Database::open(m_settings, m_companyCatalog, true);
        Schema::ensureCompany(*company);
        company->exec(QStringLiteral("INSERT INTO SIRKET (YILI, KODU, ADI) VALUES ('2025', '01', 'Test')"));
        company->exec(QStringLiteral("INSERT INTO \"USER\" (KODU, ADI, SIFRESI, SYSADMIN) VALUES ('ADM', 'Yönetici', NULL, 1)"));
        auto period = Database::open(m_settings, m_periodCatalog, true);
        Schema::ensurePeriod(*period);
    }
    // The first login is needed because insertGrant writes through the session's company
    // connection. The second login makes the new session read the grants.
    relogin();
    for (const QString& form : CompanySetup::allForms())
        insertGrant(form, Permissions::actions());
    relogin();
}

void SessionTest::TearDown()
{
    // The session is destroyed before the scripted-answer checks run.
    m_session.reset();
    // Every question a test meets must be one it scripted an answer for, and every answer it
    // scripted must have been asked for: otherwise the flow under test is not the one it meant.
    if (m_messages.unexpectedQuestion())
        ADD_FAILURE() << "unscripted question: " << m_messages.firstUnexpected().toStdString();
    if (m_messages.pendingAnswers() > 0)
        ADD_FAILURE() << m_messages.pendingAnswers() << " scripted answer(s) were never asked for";
}

void SessionTest::relogin()
{
    // The old session and its connections go away before the new ones open.
    m_session.reset();
    m_session = std::make_unique<Session>(ProgramFolder(m_home.path()), Database::open(m_settings, m_companyCatalog),
                                          Database::open(m_settings, m_periodCatalog),
                                          LoggedInUser{QStringLiteral("ADM"), QStringLiteral("Yönetici"), true},
                                          QStringLiteral("01"), m_clock, m_messages);
}

void SessionTest::grant(const QString& form, const QStringList& actions)
{
    insertGrant(form, actions);
    relogin();
}

void SessionTest::insertGrant(const QString& form, const QStringList& actions)
{
    Database& company = m_session->company();
    // Deleting first keeps at most one row per form for ADM. Each action in Permissions::actions
    // becomes a column set to 1 if listed and 0 otherwise. Example: actions {A} against {A,B}
    // inserts 'B','ADM',:f,1,0.
    company.exec(QStringLiteral("DELETE FROM YETKI WHERE KODU = 'ADM' AND FORM = :f"), {{QStringLiteral("f"), form}});
    QStringList cols{QStringLiteral("MODUL"), QStringLiteral("KODU"), QStringLiteral("FORM")};
    QStringList vals{QStringLiteral("'B'"), QStringLiteral("'ADM'"), QStringLiteral(":f")};
    for (const QString& a : Permissions::actions()) {
        cols << a;
        vals << (actions.contains(a) ? QStringLiteral("1") : QStringLiteral("0"));
    }
    company.exec(QStringLiteral("INSERT INTO YETKI (%1) VALUES (%2)").arg(cols.join(u','), vals.join(u',')),
                 {{QStringLiteral("f"), form}});
}

void SessionTest::revokeAll()
{
    // Removes the rows of every user, not only ADM.
    m_session->company().exec(QStringLiteral("DELETE FROM YETKI"));
    relogin();
}

std::unique_ptr<Database> SessionTest::openSecondConnection() const
{
    return Database::open(m_settings, m_periodCatalog);
}

std::unique_ptr<Session> SessionTest::openSecondSession(Messages& messages) const
{
    // const_cast lets this const method hand the shared FixedClock to a Session, so both sessions
    // see the same time.
    return std::make_unique<Session>(ProgramFolder(m_home.path()), Database::open(m_settings, m_companyCatalog),
                                     Database::open(m_settings, m_periodCatalog),
                                     LoggedInUser{QStringLiteral("ADM"), QStringLiteral("Yönetici"), true},
                                     QStringLiteral("01"), const_cast<FixedClock&>(m_clock), messages);
}

QString SessionTest::homeFile(const QString& name, const QByteArray& content) const
{
    const QString path = home() + u'/' + name;
    QFile f(path);
    // If the file cannot be opened, the path is still returned but nothing is written.
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    return path;
}

std::thread SessionTest::startWorkstation(Messages& messages, std::function<void(Session&)> work) const
{
    // The session is opened inside the thread, since connections belong to their thread.
    // Exceptions become test failures instead of escaping the thread, which would end the process.
    return std::thread([this, &messages, work = std::move(work)] {
        try {
            auto other = openSecondSession(messages);
            work(*other);
        } catch (const DbError& e) {
            ADD_FAILURE() << "the other workstation failed: " << e.details().toStdString();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the other workstation failed: " << e.what();
        }
    });
}

void SessionTest::injectFailure(const QString& table, const QString& event, const QString& when)
{
    // Quotes are removed only from the trigger name: "\"USER\"" with INSERT gives
    // ZS_FAIL_USER_INSERT, while the table stays quoted in the statement.
    const QString trigger = QStringLiteral("ZS_FAIL_%1_%2").arg(QString(table).remove(u'"'), event);
    const QString condition = when.isEmpty() ? QString() : QStringLiteral(" WHEN (%1)").arg(when);
    // SQLite can abort inside the trigger body. PostgreSQL needs a function, created with OR
    // REPLACE so a second injected trigger can reuse it.
    if (db().dialect().isSqlite()) {
        db().exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW%4 BEGIN "
                                 "SELECT RAISE(ABORT, 'injected failure'); END")
                      .arg(trigger, event, table, condition));
        return;
    }
    db().exec(QStringLiteral("CREATE OR REPLACE FUNCTION zs_injected_failure() RETURNS trigger LANGUAGE plpgsql AS "
                             "$$ BEGIN RAISE EXCEPTION 'injected failure'; END $$"));
    db().exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW%4 EXECUTE FUNCTION zs_injected_failure()")
                  .arg(trigger, event, table, condition));
}

int SessionTest::count(const QString& table, const QString& where, const QVariantMap& params)
{
    // `table` and `where` are pasted into the SQL text; only the values in `params` are bound.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return db().scalar(sql, params).toInt();
}

} // namespace zs::test
