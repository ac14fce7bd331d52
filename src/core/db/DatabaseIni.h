#pragma once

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

// Reads Database.ini, writing every missing key back with its default, and resolves the markers.
// Throws UserError when a value cannot be used (unknown driver, bad port).
class DatabaseIni {
public:
    static constexpr const char* fileName = "Database.ini";
    static constexpr const char* defaultMarker = "#DEFAULT#";
    static constexpr const char* builtInPassword = "pintodar";

    explicit DatabaseIni(const QString& programFolder);

    QString path() const { return m_path; }
    ConnectionSettings read() const;

private:
    QString m_programFolder;
    QString m_path;
};

// Names of the two databases: the company database and a company's period database.
QString companyCatalog();
QString periodCatalog(const QString& companyCode);

} // namespace zs
