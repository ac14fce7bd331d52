/*
 * Holds what a logged-in run shares, built once from the two connections and the user. permit
 * pairs a permission check with its refusal message, and reportReader opens its own connection on
 * PostgreSQL only when first asked, then keeps it.
 */
#include "services/Session.h"

#include "db/ReportReader.h"
#include "services/Amount.h"

namespace zs {

// Members are built in declaration order, so m_company and m_period are already moved in when
// Permissions, Settings and AuditLog take references to what they point to.
Session::Session(ProgramFolder folder, std::unique_ptr<Database> company, std::unique_ptr<Database> period,
                 LoggedInUser user, QString companyCode, Clock& clock, Messages& messages)
    : m_folder(std::move(folder)), m_company(std::move(company)), m_period(std::move(period)),
      m_user(std::move(user)), m_companyCode(std::move(companyCode)), m_clock(clock), m_messages(messages),
      m_permissions(*m_company, m_user.code), m_settings(*m_period), m_audit(*m_period, clock),
      m_workstation(m_folder.workstationFile())
{
}

bool Session::permit(const QString& form, const QString& action)
{
    if (m_permissions.allowed(form, action))
        return true;
    m_messages.warning(QString::fromUtf8(Permissions::refusal));
    return false;
}

Database& Session::reportReader()
{
    if (!m_period->dialect().isPostgres())
        return *m_period;
    if (!m_reportReader)
        m_reportReader = openReportReader(*m_period);
    return *m_reportReader;
}

QString Session::stamp() const { return formatDate(m_clock.today()) + u' ' + m_user.display(); }

} // namespace zs
