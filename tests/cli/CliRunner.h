#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace zs::test {

// What one run of zoltavik-cli answered.
struct CliRun {
    int exit = -1; // -1: it did not finish, or crashed
    QString out;
    QString err;
};

// Runs the batch program with `args` in the program folder `home` (ZOLTAVIK_HOME).
inline CliRun runCli(const QString& home, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZOLTAVIK_HOME"), home);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZS_CLI_PATH), args);
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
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

} // namespace zs::test
