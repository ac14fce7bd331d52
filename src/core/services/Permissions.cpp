/*
 * Holds one user's form permissions from YETKI, loaded lazily on the first allowed() call and
 * cached afterwards.
 */
#include "services/Permissions.h"

#include "db/Database.h"

#include <QSqlRecord>

namespace zs {

const QStringList& Permissions::actions()
{
    static const QStringList list{QStringLiteral("LISTE"), QStringLiteral("EKLE"), QStringLiteral("YENILE"),
                                  QStringLiteral("SIL"),   QStringLiteral("SEC"),  QStringLiteral("COGALT"),
                                  QStringLiteral("YAZDIR"), QStringLiteral("DETAY"), QStringLiteral("RAPOR")};
    return list;
}

Permissions::Permissions(Database& company, QString userCode) : m_company(company), m_userCode(std::move(userCode)) {}

void Permissions::load()
{
    // Only rows with MODUL 'B' for this user are read, ordered by ID, so "first" below means the
    // lowest ID.
    QSqlQuery q = m_company.exec(
        QStringLiteral("SELECT * FROM YETKI WHERE MODUL = 'B' AND KODU = :kodu ORDER BY ID"),
        {{QStringLiteral("kodu"), m_userCode}});
    while (q.next()) {
        const QString form = q.value(QStringLiteral("FORM")).toString();
        if (m_rows.contains(form))
            continue; // the first row of a form key wins
        QHash<QString, bool>& flags = m_rows[form];
        for (const QString& action : actions())
            flags.insert(action, q.value(action).toInt() == 1);
    }
    m_loaded = true;
}

bool Permissions::allowed(const QString& form, const QString& action)
{
    if (!m_loaded)
        load();
    auto row = m_rows.constFind(form);
    // An unknown form, or an action without a flag, is refused.
    if (row == m_rows.cend())
        return false;
    return row->value(action, false);
}

} // namespace zs
