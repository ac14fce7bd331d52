#include "db/DbError.h"

namespace zs {

DbError::DbError(const QString& message, const QString& statement, const QString& driverMessage)
    : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement),
      m_driverMessage(driverMessage)
{
}

QString DbError::details() const
{
    QString text = m_message;
    if (!m_driverMessage.isEmpty())
        text += QStringLiteral("\n\n") + m_driverMessage;
    if (!m_statement.isEmpty())
        text += QStringLiteral("\n\nSQL: ") + m_statement;
    return text;
}

} // namespace zs
