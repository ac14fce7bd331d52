#pragma once

#include "db/DatabaseIni.h"
#include "services/ProgramFolder.h"
#include "services/User.h"

#include <memory>

namespace zs {

class Clock;
class Database;
class Messages;
class Session;

// The start-up steps before and after the login. Each step answers an empty text on success, or
// the text to show the user (what failed, which file or server to look at), never a stack trace.
class Startup {
public:
    // The company database name is the fixed "ZOLTAVIK"; tests give their own.
    explicit Startup(ProgramFolder folder, QString companyCatalogName = companyCatalog());
    ~Startup();

    // Reads Database.ini (creating it with the defaults when missing), opens the company database
    // and brings its tables up to date.
    QString openCompany();
    // Opens the period database of the chosen company and brings its tables up to date.
    QString openPeriod(const QString& companyCode);
    // The logged-in run: takes both connections.
    std::unique_ptr<Session> createSession(const LoggedInUser& user, const QString& companyCode, Clock& clock,
                                           Messages& messages);

    Database& company() { return *m_company; }
    const ConnectionSettings& settings() const { return m_settings; }
    QString iniPath() const;

private:
    QString describeServer() const;

    ProgramFolder m_folder;
    QString m_companyCatalog;
    ConnectionSettings m_settings;
    std::unique_ptr<Database> m_company;
    std::unique_ptr<Database> m_period;
};

} // namespace zs
