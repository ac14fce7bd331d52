/*
 * Answers the login screen's three reads on the company database: periods, user choices and the
 * password check. authenticate expects a text built like userEntries' "KODU: ADI", taking the code
 * from before the first colon.
 */
#include "services/Login.h"

#include "db/Database.h"

namespace zs {

QList<CompanyPeriod> Login::companies() const
{
    QList<CompanyPeriod> out;
    // Rows are ordered newest year first, then by ID within a year.
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT YILI, KODU, ADI FROM SIRKET ORDER BY YILI DESC, ID"));
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

QStringList Login::userEntries() const
{
    QStringList out;
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT KODU, ADI FROM \"USER\" ORDER BY ID"));
    while (q.next())
        out << q.value(0).toString().left(5) + QStringLiteral(": ") + q.value(1).toString();
    return out;
}

std::optional<LoggedInUser> Login::authenticate(const QString& userEntry, const QString& password) const
{
    const int colon = userEntry.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const QString code = userEntry.left(colon);
    // An empty password matches only a user whose SIFRESI is NULL or empty; otherwise the stored
    // value must be equal.
    const QString sql = password.isEmpty()
        ? QStringLiteral("SELECT KODU, ADI, SYSADMIN FROM \"USER\" WHERE KODU = :kodu AND (SIFRESI IS NULL OR SIFRESI = '')")
        : QStringLiteral("SELECT KODU, ADI, SYSADMIN FROM \"USER\" WHERE KODU = :kodu AND SIFRESI = :sifre");
    QVariantMap params{{QStringLiteral("kodu"), code}};
    if (!password.isEmpty())
        params.insert(QStringLiteral("sifre"), password);
    QSqlQuery q = m_db.exec(sql, params);
    if (!q.next())
        return std::nullopt;
    // No matching row means a failed login. SYSADMIN must be exactly 1 for administrator rights.
    return LoggedInUser{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() == 1};
}

} // namespace zs
