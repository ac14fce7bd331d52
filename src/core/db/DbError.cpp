/*
 * Builds the database error type and sorts driver failures into the few causes a user can act on.
 * The QSqlError constructor takes the driver's text and passes the error to causeOf, which tries
 * PostgreSQL's SQLSTATE first, then SQLite's numeric result code, then libpq's wording. userText
 * maps a known cause to a fixed Turkish message, and details joins message, driver text and
 * statement for dialogs and the log.
 */
#include "db/DbError.h"

#include <QSqlError>

namespace zs {

DbError::DbError(const QString& message, const QString& statement, const QString& driverMessage, Cause cause)
    : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement),
      m_driverMessage(driverMessage), m_cause(cause)
{
}

// Delegates to the main constructor, so the driver text and the cause are fixed once, when the
// error is built.
DbError::DbError(const QString& message, const QString& statement, const QSqlError& error)
    : DbError(message, statement, error.text(), causeOf(error))
{
}

DbError::Cause DbError::causeOf(const QSqlError& error)
{
    // The SQLSTATE tests must run before toInt: codes such as 23505 or 08006 are all digits and
    // would otherwise be read as SQLite result codes.
    const QString code = error.nativeErrorCode();
    const QString text = error.text();
    // PostgreSQL: the SQLSTATE. (No SQLite result code looks like one of these.)
    if (code == QLatin1String("23505"))
        return Cause::Duplicate;
    if (code == QLatin1String("22003"))
        return Cause::ValueTooLarge;
    if (code == QLatin1String("22001"))
        return Cause::TextTooLong;
    if (code == QLatin1String("22021") || code == QLatin1String("22P05"))
        return Cause::BadText;
    if (code == QLatin1String("55P03") || code == QLatin1String("40P01") || code == QLatin1String("40001"))
        return Cause::Busy;
    // Whole classes: any SQLSTATE that begins with 08 or 57P counts as a lost connection.
    if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P")))
        return Cause::ConnectionLost;
    // SQLite: the primary result code, or an extended one whose low byte is the primary.
    bool numeric = false;
    const int sqlite = code.toInt(&numeric);
    if (numeric) {
        // Masking keeps the low byte, so an extended code lands on its primary's case: 2067 is
        // 8·256+19 and is handled as 19.
        switch (sqlite & 0xff) {
        case 5: // SQLITE_BUSY
        case 6: // SQLITE_LOCKED
            return Cause::Busy;
        case 19: // SQLITE_CONSTRAINT: only its unique kind is a value taken twice
            // Only a constraint message naming UNIQUE becomes Duplicate; every other constraint
            // refusal stays Other.
            return text.contains(QLatin1String("UNIQUE")) ? Cause::Duplicate : Cause::Other;
        case 10: // SQLITE_IOERR
        case 14: // SQLITE_CANTOPEN
            return Cause::ConnectionLost;
        default:
            return Cause::Other;
        }
    }
    // No code at all: libpq says in words when the connection itself is gone.
    if (error.type() == QSqlError::ConnectionError || text.contains(QLatin1String("server closed the connection")) ||
        text.contains(QLatin1String("no connection to the server")) ||
        text.contains(QLatin1String("connection to server")))
        return Cause::ConnectionLost;
    // No code and no known wording: the caller shows the message itself.
    return Cause::Other;
}

QString DbError::userText() const
{
    switch (m_cause) {
    case Cause::Busy:
        return QStringLiteral("Veritabanı şu anda başka bir iş istasyonunun işlemiyle meşgul. "
                              "Birkaç saniye bekleyip işlemi yeniden deneyiniz.");
    case Cause::ConnectionLost:
        return QStringLiteral("Veritabanı bağlantısı koptu. Ağ bağlantısını ve veritabanı sunucusunu kontrol edip "
                              "programı yeniden başlatınız.");
    case Cause::Duplicate:
        return QStringLiteral("Girilen değer başka bir kayıtta zaten kullanılıyor; aynı değer iki kez kaydedilemez. "
                              "Başka bir değer giriniz.");
    case Cause::ValueTooLarge:
        return QStringLiteral("Bir sayı, veritabanının o alanda tutabileceğinden büyük; hiçbir şey kaydedilmedi. "
                              "Girilen miktarı, fiyatı ya da tutarı kontrol edip düzeltiniz.");
    case Cause::TextTooLong:
        return QStringLiteral("Bir metin, veritabanının o alanda tutabileceğinden uzun; hiçbir şey kaydedilmedi. "
                              "Metni kısaltıp yeniden deneyiniz.");
    case Cause::BadText:
        return QStringLiteral("Metinde veritabanının saklayamadığı bir karakter var (boş karakter, NUL); hiçbir şey "
                              "kaydedilmedi. Dosyayı ya da yazılan metni düzeltip yeniden deneyiniz.");
    case Cause::Other:
        break;
    }
    // Other ends here, so its text is the message the error was built with.
    return m_message;
}

QString DbError::details() const
{
    QString text = m_message;
    // Empty parts are left out, so an error built from a message alone gives back just that
    // message.
    if (!m_driverMessage.isEmpty())
        text += QStringLiteral("\n\n") + m_driverMessage;
    if (!m_statement.isEmpty())
        text += QStringLiteral("\n\nSQL: ") + m_statement;
    return text;
}

} // namespace zs
