/*
 * Finds the program folder and builds paths inside it. When ZOLTAVIK_HOME is set, that folder is
 * created if it is missing and used instead.
 */
#include "services/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace zs {

QString ProgramFolder::resolve()
{
    const QString home = qEnvironmentVariable("ZOLTAVIK_HOME");
    if (!home.isEmpty()) {
        QDir().mkpath(home);
        return QDir(home).absolutePath();
    }
    return QCoreApplication::applicationDirPath();
}

QString ProgramFolder::file(const QString& relative) const { return QDir(m_path).filePath(relative); }

} // namespace zs
