#pragma once

#include <QMap>
#include <QString>

namespace zs {

// The connection settings of Database.ini in the program folder, section [Database].
struct ConnectionSettings {
    QString driver;   // QSQLITE or QPSQL
    QString server;   // data folder (QSQLITE) or host name (QPSQL), "#DEFAULT#" resolved
    QString database; // default catalog, kept for compatibility
    QString user;
    QString password; // "#DEFAULT#" resolved to the built-in password
    int port = 0;

    bool isSqlite() const { return driver == QLatin1String("QSQLITE"); }
};

// Reads Database.ini and resolves the markers. The file is rewritten only when a key is missing
// (written with its default) or the server marker was resolved, and then the old file is kept as
// Database.ini.bak first. A complete file is only read, so it may be read-only. Throws UserError
// when a value cannot be used (unknown driver, bad port) and when the file names QPSQL but no
// Driver=QPSQL can be read from it: a damaged server file is never taken for a local one.
class DatabaseIni {
public:
    static constexpr const char* fileName = "Database.ini";
    static constexpr const char* defaultMarker = "#DEFAULT#";
    static constexpr const char* builtInPassword = "pintodar";

    explicit DatabaseIni(const QString& programFolder);

    QString path() const { return m_path; }
    ConnectionSettings read() const;

private:
    void writeBack(const QMap<QString, QString>& values) const;
    QString m_programFolder;
    QString m_path;
};

// Names of the two databases: the company database and a company's period database.
QString companyCatalog();
QString periodCatalog(const QString& companyCode);

} // namespace zs
