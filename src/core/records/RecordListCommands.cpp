/*
 * Answers, for each list-screen command on the current row, whether it may go on. It combines
 * three checks: the row-present check, the edit lock and the session's permission for the kind's
 * form key. The kind's FlowOrder flags set their order. Because && stops at the first false
 * operand, that order decides which refusal the user sees and whether the later checks run at all.
 * remove reads the row, runs the checks and asks its question, then repeats the usage check,
 * deletes and audits inside one writer transaction before committing. releaseLock reads the lock
 * state through EditLock and frees it under its own transaction.
 */
#include "records/RecordListCommands.h"

#include "db/Database.h"
#include "records/EditLock.h"
#include "records/RecordEngine.h"
#include "services/Session.h"

#include <QSqlRecord>

namespace zs {

bool RecordListCommands::rowPresent(const QString& id, int rowCount) const
{
    // A blank or whitespace-only id, or a rowCount of zero or less, counts as no current row. The
    // warning is shown here, so callers only pass the false on.
    if (id.trimmed().isEmpty() || rowCount <= 0) {
        m_session.messages().warning(RecordTexts::noRecord);
        return false;
    }
    return true;
}

bool RecordListCommands::lockFree(const QString& id) const
{
    // A fresh EditLock on the kind's table is built on each call; nothing is kept between calls.
    return EditLock(m_session, m_kind.table).isFree(id);
}

bool RecordListCommands::mayAdd() const
{
    return m_session.permit(m_kind.formKey, QStringLiteral("EKLE"));
}

bool RecordListCommands::mayShow(const QString& id, int rowCount) const
{
    // With showNeedsPermission off only the row and the lock are checked. With it on, the SEC
    // permission is asked first or last, which decides whether the user hears of a refused
    // permission or of a missing row.
    if (!m_kind.order.showNeedsPermission)
        return rowPresent(id, rowCount) && lockFree(id);
    if (m_kind.order.permissionBeforeRowCheckOnShow)
        return m_session.permit(m_kind.formKey, QStringLiteral("SEC")) && rowPresent(id, rowCount) && lockFree(id);
    return rowPresent(id, rowCount) && lockFree(id) && m_session.permit(m_kind.formKey, QStringLiteral("SEC"));
}

bool RecordListCommands::mayChoose(const QString& id, int rowCount) const
{
    return rowPresent(id, rowCount) &&
           (!m_kind.order.chooseNeedsPermission || m_session.permit(m_kind.formKey, QStringLiteral("SEC")));
}

bool RecordListCommands::mayPrint(const QString& id, int rowCount) const
{
    if (!m_kind.order.rowCheckOnPrint)
        return m_session.permit(m_kind.formKey, QStringLiteral("YAZDIR"));
    if (m_kind.order.permissionBeforeRowCheckOnShow)
        return m_session.permit(m_kind.formKey, QStringLiteral("YAZDIR")) && rowPresent(id, rowCount);
    return rowPresent(id, rowCount) && m_session.permit(m_kind.formKey, QStringLiteral("YAZDIR"));
}

bool RecordListCommands::mayExport(const QString& id, int rowCount) const
{
    // With rowCheckOnExport off, an export is allowed on an empty list; the action name comes from
    // the kind rather than a fixed string.
    if (m_kind.order.rowCheckOnExport && !rowPresent(id, rowCount))
        return false;
    return m_session.permit(m_kind.formKey, m_kind.exportAction);
}

bool RecordListCommands::usageAllowsDelete(const QString& code) const
{
    // One refusal at a time, or every use named in one warning where the kind joins them.
    QString refusal;
    // A check with an empty deleteRefusal is skipped before its count query runs. Example: with
    // two uses both counting above zero, joinUsageRefusals gives both texts concatenated in one
    // warning, otherwise only the first.
    for (const UsageCheck& u : m_kind.usage) {
        if (u.deleteRefusal.isEmpty() || usageCount(m_session, u, code) == 0)
            continue;
        refusal += u.deleteRefusal;
        if (!m_kind.joinUsageRefusals)
            break;
    }
    if (refusal.isEmpty())
        return true;
    m_session.messages().warning(refusal);
    return false;
}

int RecordListCommands::deleteRecord(int id, const QSqlRecord&)
{
    return EditLock(m_session, m_kind.table).deleteIfFree(id);
}

bool RecordListCommands::remove(const QString& id, int rowCount)
{
    if (m_kind.order.permissionBeforeRowCheckOnDelete && !m_session.permit(m_kind.formKey, QStringLiteral("SIL")))
        return false;
    if (!rowPresent(id, rowCount))
        return false;
    // id.toInt() yields 0 for text that is not a number, and the query then looks for ID 0.
    const int key = id.toInt();
    Database& db = m_session.db();
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM %1 WHERE ID = :id").arg(m_kind.table), {{"id", key}});
    if (!q.next()) {
        m_session.messages().warning(RecordTexts::noRecord);
        return false;
    }
    // The whole row is kept for the audit text and for deleteRecord, since it cannot be read after
    // the delete.
    const QSqlRecord row = q.record();
    const QString code = row.value(m_kind.codeColumn).toString();
    // usageBeforeLockOnDelete only picks which refusal is reached first; both must pass before SIL
    // is asked.
    const bool checked = m_kind.order.usageBeforeLockOnDelete ? usageAllowsDelete(code) && lockFree(id)
                                                              : lockFree(id) && usageAllowsDelete(code);
    if (!checked || !m_session.permit(m_kind.formKey, QStringLiteral("SIL")))
        return false;
    if (!m_session.messages().confirmDestructive(m_kind.deleteQuestion))
        return false;

    Transaction tx(db, Transaction::Mode::Writer);
    // The lock and the uses are read again inside the transaction: another workstation may have
    // started an edit or written a movement while the question was open.
    if (!usageAllowsDelete(code))
        return false;
    // deleteRecord answers how many rows went; anything but 1 returns before tx.commit().
    const int gone = deleteRecord(key, row);
    if (gone != 1) {
        // A second read tells the two failures apart: a row still there is reported as locked, a
        // missing one as no record.
        const bool exists =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = :id").arg(m_kind.table), {{"id", key}})
                .toInt() > 0;
        m_session.messages().warning(exists ? RecordTexts::locked : RecordTexts::noRecord);
        return false;
    }
    // The audit entry is written while the transaction is open, before commit.
    if (m_session.settings().auditOn())
        m_session.audit().write(id, QStringLiteral("SIL"), deletedRecordText(row, m_kind.deletedLines),
                                m_session.user().display(), m_kind.table);
    tx.commit();
    return true;
}

bool RecordListCommands::releaseLock(const QString& id, int rowCount)
{
    if (!rowPresent(id, rowCount))
        return false;
    const EditLock lock(m_session, m_kind.table);
    // An empty answer is reported as no record and false as not locked; both return true, because
    // the row check passed.
    const std::optional<bool> held = lock.held(id.toInt());
    if (!held) {
        m_session.messages().warning(RecordTexts::noRecord);
        return true;
    }
    if (!*held) {
        m_session.messages().information(RecordTexts::notLocked);
        return true;
    }
    // The lock may be held by an editor open on another workstation right now: freeing it lets a
    // second edit start beside that one.
    if (!m_session.messages().confirmDestructive(RecordTexts::releaseLockQuestion))
        return true;
    Transaction tx(m_session.db(), Transaction::Mode::Writer);
    // No audit line is written when releaseHeld answers false; the transaction is committed either
    // way.
    if (lock.releaseHeld(id.toInt()) && m_session.settings().auditOn())
        m_session.audit().write(id, RecordTexts::releaseLockAction, QStringLiteral("MODU: 1 --> 0/ "),
                                m_session.user().display(), m_kind.table);
    tx.commit();
    return true;
}

} // namespace zs
