#include "db/DatabaseIni.h"

#include "db/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QSysInfo>

namespace zs {

DatabaseIni::DatabaseIni(const QString& programFolder)
    : m_programFolder(programFolder), m_path(QDir(programFolder).filePath(QString::fromLatin1(fileName)))
{
}

ConnectionSettings DatabaseIni::read() const
{
    // Read first, write only what is missing: a complete file is never touched, so a read-only one
    // works, and a file the program cannot read as meant is refused rather than replaced.
    QMap<QString, QString> values;
    QStringList missing;
    {
        QSettings ini(m_path, QSettings::IniFormat);
        if (ini.status() != QSettings::NoError)
            throw UserError(QStringLiteral("%1 dosyası okunamadı.").arg(m_path));
        ini.beginGroup(QStringLiteral("Database"));
        for (const QString& key : {QStringLiteral("Driver"), QStringLiteral("Server"), QStringLiteral("Database"),
                                   QStringLiteral("User"), QStringLiteral("Pass"), QStringLiteral("Port")}) {
            if (ini.contains(key))
                values.insert(key, ini.value(key).toString());
            else
                missing << key;
        }
    }
    QFile raw(m_path);
    const bool namesServer = raw.open(QIODevice::ReadOnly) && raw.readAll().toUpper().contains("QPSQL");
    const QString driver = values.value(QStringLiteral("Driver"), QStringLiteral("QSQLITE")).trimmed().toUpper();
    if (namesServer && driver != QLatin1String("QPSQL"))
        throw UserError(QStringLiteral("%1 dosyası QPSQL sunucusunu anıyor ama [Database] bölümünde Driver=QPSQL "
                                       "okunamadı. Dosya bozuk olabilir; düzeltiniz. Dosya değiştirilmedi.")
                            .arg(m_path));

    const QString marker = QString::fromLatin1(defaultMarker);
    const QMap<QString, QString> defaults{
        {QStringLiteral("Driver"), QStringLiteral("QSQLITE")},
        {QStringLiteral("Server"), marker},
        {QStringLiteral("Database"), QStringLiteral("ZOLTAVIK_2020")},
        {QStringLiteral("User"), QStringLiteral("sa")},
        {QStringLiteral("Pass"), marker},
        {QStringLiteral("Port"), driver == QLatin1String("QPSQL") ? QStringLiteral("5432") : QString()},
    };
    QMap<QString, QString> toWrite;
    for (const QString& key : missing) {
        values.insert(key, defaults.value(key));
        toWrite.insert(key, defaults.value(key));
    }

    ConnectionSettings s;
    s.driver = values.value(QStringLiteral("Driver")).trimmed().toUpper();
    s.server = values.value(QStringLiteral("Server"));
    s.database = values.value(QStringLiteral("Database"));
    s.user = values.value(QStringLiteral("User"));
    s.password = values.value(QStringLiteral("Pass"));
    const QString port = values.value(QStringLiteral("Port"));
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
        toWrite.insert(QStringLiteral("Server"), s.server);
    }
    if (s.password == marker)
        s.password = QString::fromLatin1(builtInPassword);
    if (!toWrite.isEmpty())
        writeBack(toWrite);
    return s;
}

void DatabaseIni::writeBack(const QMap<QString, QString>& values) const
{
    // The file as it was stays beside it before anything rewrites it.
    if (QFileInfo::exists(m_path)) {
        const QString backup = m_path + QStringLiteral(".bak");
        QFile::remove(backup);
        if (!QFile::copy(m_path, backup)) {
            // A read-only folder or file: go on with the values read, as the file cannot change either.
            return;
        }
    }
    QSettings ini(m_path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Database"));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        ini.setValue(it.key(), it.value());
    ini.endGroup();
    ini.sync();
    // A file that cannot be written (read-only) keeps its keys; the defaults still serve this run.
}

QString companyCatalog() { return QStringLiteral("ZOLTAVIK"); }
QString periodCatalog(const QString& companyCode) { return QStringLiteral("ZOLTAVIK_") + companyCode; }

} // namespace zs
