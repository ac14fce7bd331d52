#pragma once

#include <QString>
#include <stdexcept>

class QSqlError;

namespace zs {

// A failed database statement or connection. Carries the statement and the driver's own message,
// so the application-wide handler can show both and append them to the error log.
class DbError : public std::runtime_error {
public:
    // The failures a user meets and can act on; everything else is Other.
    enum class Cause {
        Other,
        Busy,           // another workstation holds the lock this statement waited for
        ConnectionLost, // the server or the network went away
        Duplicate,      // a unique index refused a value another row already has
        ValueTooLarge,  // a number beyond what its column keeps
        TextTooLong,    // a text longer than its column
        BadText,        // a character the database does not store (a NUL byte)
    };

    DbError(const QString& message, const QString& statement = {}, const QString& driverMessage = {},
            Cause cause = Cause::Other);
    // From the driver's error: its text, and the cause read from the engine's error code.
    DbError(const QString& message, const QString& statement, const QSqlError& error);

    QString message() const { return m_message; }
    QString statement() const { return m_statement; }
    QString driverMessage() const { return m_driverMessage; }
    Cause cause() const { return m_cause; }
    // What the user should read: for a known cause, what happened and what to do; otherwise the
    // message itself.
    QString userText() const;
    // Message, driver text and statement in one block, for dialogs and the log file.
    QString details() const;

    // The cause of a driver error: SQLSTATE on PostgreSQL, the result code on SQLite.
    static Cause causeOf(const QSqlError& error);

private:
    QString m_message;
    QString m_statement;
    QString m_driverMessage;
    Cause m_cause = Cause::Other;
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
