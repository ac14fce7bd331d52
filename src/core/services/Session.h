#pragma once

#include "db/Database.h"
#include "services/AuditLog.h"
#include "services/Clock.h"
#include "services/Messages.h"
#include "services/Permissions.h"
#include "services/ProgramFolder.h"
#include "services/Settings.h"
#include "services/User.h"
#include "services/WorkstationSettings.h"

#include <memory>

namespace zs {

// Everything a logged-in run shares: both connections, the user, the clock, the dialogs and the
// data services. The main window creates it and hands it to every screen; there is no global.
class Session {
public:
    Session(ProgramFolder folder, std::unique_ptr<Database> company, std::unique_ptr<Database> period,
            LoggedInUser user, QString companyCode, Clock& clock, Messages& messages);

    const ProgramFolder& folder() const { return m_folder; }
    Database& company() { return *m_company; }
    Database& db() { return *m_period; }
    // The connection the users' query reports run on (ReportReader.h): on PostgreSQL a login of
    // its own that can only read, opened at the first report; on SQLite the period's connection.
    Database& reportReader();
    const LoggedInUser& user() const { return m_user; }
    QString companyCode() const { return m_companyCode; }
    Clock& clock() { return m_clock; }
    Messages& messages() { return m_messages; }
    Permissions& permissions() { return m_permissions; }
    Settings& settings() { return m_settings; }
    AuditLog& audit() { return m_audit; }
    WorkstationSettings& workstation() { return m_workstation; }

    // Permission check that shows the refusal itself: screens write `if (!s.permit(...)) return;`.
    bool permit(const QString& form, const QString& action);
    // "dd.MM.yyyy KODU: ADI": creation and last-edit stamps.
    QString stamp() const;

private:
    ProgramFolder m_folder;
    std::unique_ptr<Database> m_company;
    std::unique_ptr<Database> m_period;
    LoggedInUser m_user;
    QString m_companyCode;
    Clock& m_clock;
    Messages& m_messages;
    Permissions m_permissions;
    Settings m_settings;
    AuditLog m_audit;
    WorkstationSettings m_workstation;
    std::unique_ptr<Database> m_reportReader;
};

} // namespace zs
