#pragma once
// zoltavik-cli run as a script runs it, for the batch command tests (ZS_CLI_PATH names the program).

#include <QProcess>
#include <QStringList>

namespace zs::test {

struct CliRun {
    int exit = -1;
    QString out;
    QString err;
};

// Runs zoltavik-cli with `args` on the program folder `home`; exit -1 when it did not finish in two
// minutes.
inline CliRun runCli(const QString& program, const QString& home, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZOLTAVIK_HOME"), home);
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace zs::test
