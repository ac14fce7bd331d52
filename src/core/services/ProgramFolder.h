#pragma once

#include <QString>

namespace zs {

// The folder of Database.ini, the workstation file, the templates ("rapor"), the query files
// ("OzelRapor") and the definition texts ("Tanim"): the executable's folder, unless the
// environment variable ZOLTAVIK_HOME names another.
class ProgramFolder {
public:
    static QString resolve();
    explicit ProgramFolder(QString path) : m_path(std::move(path)) {}

    QString path() const { return m_path; }
    QString file(const QString& relative) const;
    QString reports() const { return file(QStringLiteral("rapor")); }
    QString queryReports() const { return file(QStringLiteral("OzelRapor")); }
    QString definitions() const { return file(QStringLiteral("Tanim")); }
    QString errorLog() const { return file(QStringLiteral("zoltavik-hata.log")); }
    // The workstation settings file: named like the program, with ".ini".
    QString workstationFile() const { return file(QStringLiteral("zoltavik.ini")); }

private:
    QString m_path;
};

} // namespace zs
