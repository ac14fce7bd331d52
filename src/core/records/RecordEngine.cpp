#include "records/RecordEngine.h"

#include "db/Database.h"
#include "services/Session.h"

#include <QRegularExpression>

namespace zs {

namespace {
const QString kId = QStringLiteral("ID");
const QString kCreated = QStringLiteral("KULLANICI");
const QString kLastEdit = QStringLiteral("SonTarihKullanici");
const QString kLock = QStringLiteral("MODU");

int idNumber(const QString& id, bool* ok)
{
    return id.trimmed().toInt(ok);
}
} // namespace

int usageCount(Session& session, const UsageCheck& check, const QString& code)
{
    QVariantMap params;
    static const QRegularExpression placeholder(QStringLiteral(":(c\\d+)"));
    for (auto it = placeholder.globalMatch(check.countSql); it.hasNext();)
        params.insert(it.next().captured(1), code);
    return session.db().scalar(check.countSql, params).toInt();
}

RecordEngine::RecordEngine(Session& session, const RecordKind& kind) : m_session(session), m_kind(kind) {}

QString RecordEngine::modeWord() const
{
    switch (m_mode) {
    case Edit: return RecordTexts::modeEdit;
    case New: return RecordTexts::modeNew;
    default: return RecordTexts::modeShow;
    }
}

QSqlRecord RecordEngine::readRow(int id) const
{
    QSqlQuery q = m_session.db().exec(QStringLiteral("SELECT * FROM %1 WHERE ID = :id").arg(m_kind.table), {{"id", id}});
    return q.next() ? q.record() : QSqlRecord();
}

void RecordEngine::fillFrom(const QSqlRecord& row)
{
    m_row = row;
    m_values.clear();
    for (const FieldDef& f : m_kind.fields)
        m_values[f.column] = canonicalText(row.value(f.column));
    m_id = canonicalText(row.value(kId));
    m_created = row.value(kCreated).toString();
    m_lastEdit = row.value(kLastEdit).toString();
    m_lock = canonicalText(row.value(kLock));
}

bool RecordEngine::show(int id)
{
    m_mode = Show;
    m_frozenCode.clear();
    const QSqlRecord row = readRow(id);
    if (row.isEmpty())
        return false;
    fillFrom(row);
    return true;
}

bool RecordEngine::newRecord()
{
    if (m_mode != Show)
        return false;
    if (!m_session.permit(m_kind.formKey, QStringLiteral("EKLE")))
        return false;
    beginNew();
    return true;
}

void RecordEngine::beginNew()
{
    m_mode = New;
    m_id.clear();
    m_row = QSqlRecord();
    m_values.clear();
    for (const FieldDef& f : m_kind.fields)
        m_values[f.column] = f.defaultValue;
    m_lastEdit.clear();
    m_created = m_session.stamp();
    m_lock = QStringLiteral("1");
    m_frozenCode.clear();
}

bool RecordEngine::lockFree(const QString& id) const
{
    bool ok = false;
    const int n = idNumber(id, &ok);
    if (!ok)
        return true; // an empty ID matches no row and so holds no lock
    const QVariant lock =
        m_session.db().scalar(QStringLiteral("SELECT MODU FROM %1 WHERE ID = :id").arg(m_kind.table), {{"id", n}});
    if (lock.isValid() && !lock.isNull() && lock.toInt() == 1) {
        m_session.messages().warning(RecordTexts::locked);
        return false;
    }
    return true;
}

QString RecordEngine::frozenCodeFor(const QString& code) const
{
    for (const UsageCheck& u : m_kind.usage)
        if (u.freezesCode && usageCount(m_session, u, code) != 0)
            return code;
    return {};
}

bool RecordEngine::edit()
{
    const QString form = m_kind.formKey;
    if (m_kind.order.permissionBeforeLockOnEdit) {
        if (!m_session.permit(form, QStringLiteral("YENILE")) || !lockFree(m_id))
            return false;
    } else if (!lockFree(m_id) || !m_session.permit(form, QStringLiteral("YENILE"))) {
        return false;
    }
    bool ok = false;
    const int id = idNumber(m_id, &ok);
    if (ok && !mayEdit(id))
        return false;
    if (m_mode != Show || !ok)
        return false;
    if (!show(id)) {
        m_session.messages().warning(RecordTexts::noRecord);
        return false;
    }
    // Taken atomically: of two workstations that pass the check together only one wins.
    const int won = m_session.db().execAffected(
        QStringLiteral("UPDATE %1 SET MODU = 1 WHERE ID = :id AND COALESCE(MODU, 0) = 0").arg(m_kind.table),
        {{"id", id}});
    if (won != 1) {
        m_session.messages().warning(RecordTexts::locked);
        return false;
    }
    m_frozenCode = frozenCodeFor(value(m_kind.codeColumn));
    m_mode = Edit;
    m_lastEdit = m_session.stamp();
    m_lock = QStringLiteral("1");
    return true;
}

QString RecordEngine::checkRequired() const
{
    QString text;
    for (const FieldDef& f : m_kind.fields)
        if (!f.requiredText.isEmpty() && value(f.column).trimmed().isEmpty())
            text += f.requiredText;
    return text;
}

bool RecordEngine::codeTaken(const QString& code) const
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :code").arg(m_kind.table, m_kind.codeColumn);
    QVariantMap params{{"code", code}};
    if (m_mode == Edit) {
        sql += QStringLiteral(" AND ID <> :id");
        params.insert(QStringLiteral("id"), m_id.toInt());
    }
    return m_session.db().scalar(sql, params).toInt() > 0;
}

QVariantMap RecordEngine::writtenValues() const
{
    QVariantMap params;
    for (const FieldDef& f : m_kind.fields)
        params.insert(f.column, value(f.column));
    if (!m_frozenCode.isEmpty())
        params.insert(m_kind.codeColumn, m_frozenCode);
    params.insert(kCreated, m_created);
    params.insert(kLastEdit, m_lastEdit);
    params.insert(kLock, 0); // saving releases the edit lock
    return params;
}

RecordEngine::SaveResult RecordEngine::save()
{
    if (m_mode == Show) {
        if (m_kind.order.warnSavedInShowMode)
            m_session.messages().warning(RecordTexts::saved);
        return SaveResult::NothingToSave;
    }
    const QString missing = checkRequired();
    if (!missing.isEmpty()) {
        m_session.messages().warning(missing);
        return SaveResult::Refused;
    }
    Database& db = m_session.db();
    Transaction tx(db);
    if (codeTaken(value(m_kind.codeColumn))) {
        m_session.messages().warning(m_kind.duplicateCodeMessage);
        return SaveResult::DuplicateCode;
    }
    const QVariantMap params = writtenValues();
    QStringList columns = params.keys();
    int id = 0;
    if (m_mode == New) {
        QStringList holders;
        for (const QString& c : columns)
            holders << u':' + c;
        id = db.insertReturningId(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING ID")
                                      .arg(m_kind.table, columns.join(QStringLiteral(", ")),
                                           holders.join(QStringLiteral(", "))),
                                  params);
    } else {
        id = m_id.toInt();
        const QSqlRecord stored = readRow(id);
        if (stored.isEmpty()) { // deleted meanwhile on another workstation
            m_session.messages().warning(RecordTexts::noRecord);
            return SaveResult::Refused;
        }
        if (m_session.settings().auditOn()) {
            const QString change = ChangeText::build(stored, params, m_kind.changeColumns);
            if (!change.isEmpty())
                m_session.audit().write(m_id, QStringLiteral("DUZENLE"), change, m_session.user().display(),
                                        m_kind.table);
        }
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral(" = :") + c;
        QVariantMap withId = params;
        withId.insert(QStringLiteral("ID"), id);
        db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE ID = :ID").arg(m_kind.table, sets.join(QStringLiteral(", "))),
                withId);
    }
    tx.commit();
    show(id);
    return SaveResult::Saved;
}

bool RecordEngine::close()
{
    if (m_mode == Show)
        return true;
    if (!m_session.messages().confirm(RecordTexts::leaveUnsaved))
        return false;
    bool ok = false;
    const int id = idNumber(m_id, &ok);
    if (ok && m_mode == Edit)
        m_session.db().exec(QStringLiteral("UPDATE %1 SET MODU = 0 WHERE ID = :id").arg(m_kind.table), {{"id", id}});
    m_mode = Show;
    return true;
}

} // namespace zs
