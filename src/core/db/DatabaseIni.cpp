#include "db/DatabaseIni.h"

#include "db/DbError.h"

#include <QDir>
#include <QSettings>
#include <QSysInfo>

namespace zs {

DatabaseIni::DatabaseIni(const QString& programFolder)
    : m_programFolder(programFolder), m_path(QDir(programFolder).filePath(QString::fromLatin1(fileName)))
{
}

ConnectionSettings DatabaseIni::read() const
{
    QSettings ini(m_path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Database"));
    // Read in a fixed order and write each value straight back: a missing file or key is created
    // with its default on first use.
    auto readBack = [&ini](const QString& key, const QString& fallback) {
        QString value = ini.value(key, fallback).toString();
        if (!ini.contains(key))
            value = fallback;
        ini.setValue(key, value);
        return value;
    };
    const QString marker = QString::fromLatin1(defaultMarker);
    ConnectionSettings s;
    s.driver = readBack(QStringLiteral("Driver"), QStringLiteral("QSQLITE")).trimmed().toUpper();
    s.server = readBack(QStringLiteral("Server"), marker);
    s.database = readBack(QStringLiteral("Database"), QStringLiteral("ZOLTAVIK_2020"));
    s.user = readBack(QStringLiteral("User"), QStringLiteral("sa"));
    s.password = readBack(QStringLiteral("Pass"), marker);
    const QString port = readBack(QStringLiteral("Port"), s.driver == QLatin1String("QPSQL") ? QStringLiteral("5432") : QString());

    if (s.driver != QLatin1String("QSQLITE") && s.driver != QLatin1String("QPSQL"))
        throw UserError(QStringLiteral("%1 dosyasında Driver değeri \"%2\" tanınmıyor. QSQLITE veya QPSQL yazınız.")
                            .arg(m_path, s.driver));
    if (!port.trimmed().isEmpty()) {
        bool ok = false;
        s.port = port.trimmed().toInt(&ok);
        if (!ok || s.port <= 0 || s.port > 65535)
            throw UserError(QStringLiteral("%1 dosyasında Port değeri \"%2\" geçersiz.").arg(m_path, port));
    }

    // Only the exact upper-case marker is resolved; the resolved server is written back so the
    // file names it explicitly from then on.
    if (s.server == marker) {
        s.server = s.isSqlite() ? QDir(m_programFolder).absoluteFilePath(QStringLiteral("data"))
                                : QSysInfo::machineHostName();
        ini.setValue(QStringLiteral("Server"), s.server);
    }
    if (s.password == marker)
        s.password = QString::fromLatin1(builtInPassword);
    ini.endGroup();
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw UserError(QStringLiteral("%1 dosyası okunamadı veya yazılamadı.").arg(m_path));
    return s;
}

QString companyCatalog() { return QStringLiteral("ZOLTAVIK"); }
QString periodCatalog(const QString& companyCode) { return QStringLiteral("ZOLTAVIK_") + companyCode; }

} // namespace zs
