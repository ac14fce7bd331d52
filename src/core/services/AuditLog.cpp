/*
 * Writes one LOG row per call, stamped from the injected Clock so tests get a fixed time.
 */
#include "services/AuditLog.h"

#include "db/Database.h"
#include "services/Clock.h"

namespace zs {

void AuditLog::write(const QString& recordId, const QString& action, const QString& text, const QString& user,
                     const QString& table)
{
    // now() is read once so the date and time columns always agree, even across midnight.
    const QDateTime now = m_clock.now();
    m_db.exec(QStringLiteral("INSERT INTO \"LOG\" (TARIH, SAAT, KULLANICI, ISLEM, TABLO, KAYITNO, DEGISIKLIK) "
                             "VALUES (:TARIH, :SAAT, :KULLANICI, :ISLEM, :TABLO, :KAYITNO, :DEGISIKLIK)"),
              {{QStringLiteral("TARIH"), now.date()},
               {QStringLiteral("SAAT"), now.time().toString(QStringLiteral("HH:mm:ss"))},
               {QStringLiteral("KULLANICI"), user.left(70)},
               {QStringLiteral("ISLEM"), action},
               {QStringLiteral("TABLO"), table},
               {QStringLiteral("KAYITNO"), recordId},
               {QStringLiteral("DEGISIKLIK"), text}});
}

} // namespace zs
