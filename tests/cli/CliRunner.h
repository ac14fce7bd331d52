#pragma once

#include "db/Database.h"
#include "db/DatabaseIni.h"

#include "support/TestSession.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMap>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

namespace zs::test {

// What one run of zoltavik-cli answered.
struct CliRun {
    int exit = -1; // -1: it did not finish, or crashed
    QString out;
    QString err;
};

// One run of the batch program in the program folder `home` (ZOLTAVIK_HOME), with `extra`
// variables in its environment.
struct CliCall {
    QStringList args;
    QMap<QString, QString> extra{};
    int startAfterMs = 0; // started this long after the call before it
};

// Starts every call at once, as workstations and a nightly job do, and answers when all ended.
inline QList<CliRun> runTogether(const QString& home, const QList<CliCall>& calls)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const CliCall& call : calls) {
        if (call.startAfterMs > 0)
            QThread::msleep(call.startAfterMs);
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZOLTAVIK_HOME"), home);
        for (auto it = call.extra.cbegin(); it != call.extra.cend(); ++it)
            env.insert(it.key(), it.value());
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(ZS_CLI_PATH), call.args);
        processes.push_back(std::move(p));
    }
    QList<CliRun> runs;
    for (auto& p : processes) {
        if (!p->waitForFinished(120000)) {
            runs << CliRun{};
            continue;
        }
        runs << CliRun{p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1,
                       QString::fromUtf8(p->readAllStandardOutput()), QString::fromUtf8(p->readAllStandardError())};
    }
    return runs;
}

// Runs the batch program with `args` in the program folder `home` (ZOLTAVIK_HOME).
inline CliRun runCli(const QString& home, const QStringList& args, const QMap<QString, QString>& extra = {})
{
    return runTogether(home, {{args, extra}}).first();
}

// Writes a file an import reads; answers its path.
inline QString writeFile(const QString& folder, const QString& name, const QByteArray& contents)
{
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(contents);
    return path;
}

// A program folder with a company made by `init`, for the batch command tests. On PostgreSQL the
// company database is shared on the test server, so the company gets a code of this test's own
// (starting with `letter`) and every command names it.
class CliCompanyTest : public ::testing::Test {
protected:
    explicit CliCompanyTest(char16_t letter) : m_letter(letter) {}

    void SetUp() override
    {
        if (usingPostgres() && qEnvironmentVariableIsEmpty("ZOLTAVIK_TEST_PG"))
            GTEST_SKIP() << "PostgreSQL not configured (ZOLTAVIK_TEST_PG is empty)";
        ASSERT_TRUE(m_home.isValid());
        if (usingPostgres()) {
            writePostgresIni(m_home.path());
            m_code = uniqueCompanyCode(m_letter);
        }
        const CliRun init = cli({QStringLiteral("init"), QStringLiteral("--code"), m_code}, false);
        ASSERT_EQ(init.exit, 0) << init.err.toStdString();
        m_period = Database::open(DatabaseIni(m_home.path()).read(), periodCatalog(m_code));
    }
    void TearDown() override { m_period.reset(); }
    // A subclass's SetUp goes on only when the company is there.
    bool companyReady() const { return m_period && !IsSkipped() && !HasFatalFailure(); }

    CliRun cli(QStringList args, bool withCompany = true, const QMap<QString, QString>& extra = {})
    {
        if (withCompany)
            args << QStringLiteral("--company") << m_code;
        return runCli(m_home.path(), args, extra);
    }
    // The same calls of this company started at once.
    QList<CliRun> together(QList<CliCall> calls)
    {
        for (CliCall& c : calls)
            c.args << QStringLiteral("--company") << m_code;
        return runTogether(m_home.path(), calls);
    }
    QString file(const QString& name, const QByteArray& contents) { return writeFile(m_home.path(), name, contents); }
    // The vendor S01 and the main warehouse 01 a purchase names.
    void addVendorAndWarehouse()
    {
        m_period->exec("INSERT INTO SATICI (KODU, UNVANI, MODU) VALUES ('S01', 'Ege Gıda', 0)");
        m_period->exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES ('01', 'Ana Depo', 0)");
    }
    std::unique_ptr<Database> openCompanyDatabase()
    {
        return Database::open(DatabaseIni(m_home.path()).read(), companyCatalog());
    }

    QTemporaryDir m_home;
    QString m_code = QStringLiteral("01");
    std::unique_ptr<Database> m_period;

private:
    char16_t m_letter;
};

} // namespace zs::test
