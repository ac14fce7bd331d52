/*
 * Marks a row of m_table as being edited through its MODU column. A row is taken only while MODU
 * is 0 or null; held reports any nonzero value as held, and release, releaseHeld and deleteIfFree
 * reset or remove it.
 */
#include "records/EditLock.h"

#include "db/Database.h"
#include "records/RecordKind.h"
#include "services/Session.h"

namespace zs {

bool EditLock::isFree(const QString& id) const
{
    bool ok = false;
    const int n = id.trimmed().toInt(&ok);
    // An ID that is not a number is treated as free, as is an ID with no row.
    if (!ok)
        return true;
    const QVariant lock =
        m_session.db().scalar(QStringLiteral("SELECT MODU FROM %1 WHERE ID = :id").arg(m_table), {{"id", n}});
    if (lock.isValid() && !lock.isNull() && lock.toInt() == 1) {
        m_session.messages().warning(RecordTexts::locked);
        return false;
    }
    return true;
}

bool EditLock::take(int id) const
{
    // The condition on MODU makes the update fail when someone else holds the row, so only one
    // caller sees exactly one affected row.
    return m_session.db().execAffected(
               QStringLiteral("UPDATE %1 SET MODU = 1 WHERE ID = :id AND COALESCE(MODU, 0) = 0").arg(m_table),
               {{"id", id}}) == 1;
}

std::optional<bool> EditLock::held(int id) const
{
    const QVariant lock = m_session.db().scalar(
        QStringLiteral("SELECT COALESCE(MODU, 0) FROM %1 WHERE ID = :id").arg(m_table), {{"id", id}});
    // An invalid value means no row has that ID, as opposed to a row that is not held.
    if (!lock.isValid())
        return std::nullopt;
    return lock.toInt() != 0;
}

bool EditLock::releaseHeld(int id) const
{
    // Reports whether this call was the one that cleared a held lock.
    return m_session.db().execAffected(
               QStringLiteral("UPDATE %1 SET MODU = 0 WHERE ID = :id AND MODU <> 0").arg(m_table), {{"id", id}}) == 1;
}

void EditLock::release(int id) const
{
    m_session.db().exec(QStringLiteral("UPDATE %1 SET MODU = 0 WHERE ID = :id").arg(m_table), {{"id", id}});
}

int EditLock::deleteIfFree(int id) const
{
    // Answers the rows deleted: 0 when the row is held or absent.
    return m_session.db().execAffected(
        QStringLiteral("DELETE FROM %1 WHERE ID = :id AND COALESCE(MODU, 0) = 0").arg(m_table), {{"id", id}});
}

} // namespace zs
