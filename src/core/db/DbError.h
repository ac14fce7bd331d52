#pragma once

#include <QString>
#include <stdexcept>

namespace zs {

// A failed database statement or connection. Carries the statement and the driver's own message,
// so the application-wide handler can show both and append them to the error log.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, const QString& statement = {}, const QString& driverMessage = {});

    QString message() const { return m_message; }
    QString statement() const { return m_statement; }
    QString driverMessage() const { return m_driverMessage; }
    // Message, driver text and statement in one block, for dialogs and the log file.
    QString details() const;

private:
    QString m_message;
    QString m_statement;
    QString m_driverMessage;
};

// Bad input that the user can mend (a half-written Database.ini, an unknown driver, ...).
class UserError : public std::runtime_error {
public:
    explicit UserError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace zs
