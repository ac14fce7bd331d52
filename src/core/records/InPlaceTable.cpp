/*
 * Edits one row at a time of a small code table through a state machine: from Browse, beginNew or
 * beginEdit enter New or Edit, setValue fills the row, and post, cancel or discard return to
 * Browse. Typed values live in m_values, and text that did not parse is kept verbatim in m_unfit
 * so value() echoes it and checkValues refuses it. When an edited row's code is used elsewhere, it
 * is frozen in m_frozen and written back at post. post and remove each run their checks and the
 * write under one Transaction, committing only on success.
 */
#include "records/InPlaceTable.h"

#include "db/Database.h"
#include "db/TurkishCollation.h"
#include "records/FieldValue.h"
#include "services/Session.h"

namespace zs {

InPlaceTable::InPlaceTable(Session& session, const InPlaceKind& kind) : m_session(session), m_kind(kind) {}

QList<InPlaceTable::Row> InPlaceTable::rows() const
{
    QStringList columns{QStringLiteral("ID")};
    for (const FieldDef& f : m_kind.fields)
        columns << f.column;
    // A code that is a description sorts by collateTurkish. ID breaks ties between equal codes so
    // the order stays stable.
    const QString order = m_kind.codeIsName ? collateTurkish(m_kind.codeColumn) : m_kind.codeColumn;
    QSqlQuery q = m_session.db().exec(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %3, ID").arg(columns.join(QStringLiteral(", ")), m_kind.table, order));
    QList<Row> rows;
    while (q.next()) {
        Row r;
        r.id = q.value(0).toInt();
        for (int i = 0; i < m_kind.fields.size(); ++i)
            r.values.insert(m_kind.fields.at(i).column, fieldvalue::fromStored(m_kind.fields.at(i), q.value(i + 1)));
        rows << r;
    }
    return rows;
}

int InPlaceTable::uses(const QString& code) const
{
    // usageSql is bound with the code as :c1, and 0 means no row uses the code.
    return m_session.db().scalar(m_kind.usageSql, {{QStringLiteral("c1"), code}}).toInt();
}

bool InPlaceTable::beginNew()
{
    // A second beginNew while a row is pending returns false and leaves the pending values
    // untouched.
    if (m_state != State::Browse)
        return false;
    m_state = State::New;
    m_id = 0;
    m_frozen.clear();
    m_values.clear();
    m_unfit.clear();
    for (const FieldDef& f : m_kind.fields) {
        bool ok = false;
        // Defaults go through fromText with ok ignored: a default that does not fit becomes null
        // and is not recorded in m_unfit.
        m_values.insert(f.column, fieldvalue::fromText(f, f.defaultValue, &ok));
    }
    return true;
}

bool InPlaceTable::beginEdit(int id)
{
    if (m_state != State::Browse)
        return false;
    // The row is found by re-reading the whole table, so a row deleted meanwhile warns noRecord.
    for (const Row& r : rows())
        if (r.id == id) {
            m_state = State::Edit;
            m_id = id;
            m_values = r.values;
            m_unfit.clear();
            const QString code = r.values.value(m_kind.codeColumn).toString();
            // The code is frozen only when some row uses it; an unused code stays editable.
            m_frozen = uses(code) != 0 ? code : QString();
            return true;
        }
    m_session.messages().warning(RecordTexts::noRecord);
    return false;
}

void InPlaceTable::setValue(const QString& column, const QString& text)
{
    // A column that is no field of the kind is ignored.
    for (const FieldDef& f : m_kind.fields)
        if (f.column == column) {
            bool ok = false;
            m_values.insert(column, fieldvalue::fromText(f, text, &ok));
            // On a failed parse m_values holds null while m_unfit keeps the raw text until a later
            // fitting value removes it.
            if (ok)
                m_unfit.remove(column);
            else
                m_unfit.insert(column, text);
        }
}

QString InPlaceTable::value(const QString& column) const
{
    // Unparsed text wins, so the grid shows exactly what was typed.
    if (m_unfit.contains(column))
        return m_unfit.value(column);
    for (const FieldDef& f : m_kind.fields)
        if (f.column == column)
            return fieldvalue::plain(f, m_values.value(column));
    return {};
}

QString InPlaceTable::checkValues() const
{
    QString missing;
    for (const FieldDef& f : m_kind.fields) {
        // The first unfit or out-of-range field returns its message at once, even when earlier
        // fields were missing.
        if (m_unfit.contains(f.column) || !fieldvalue::inRange(f, m_values.value(f.column)))
            return fieldvalue::invalidMessage(f);
        // Missing fields are not stopped at: their requiredText values are concatenated, and an
        // empty result means the row passes.
        if (!f.requiredText.isEmpty() && value(f.column).trimmed().isEmpty())
            missing += f.requiredText;
    }
    return missing;
}

bool InPlaceTable::codeTaken(const QString& code) const
{
    // The row's own ID is excluded. A new row has m_id 0, so every other row is compared against.
    return m_session.db()
               .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :c AND ID <> :id")
                           .arg(m_kind.table, m_kind.codeColumn),
                       {{QStringLiteral("c"), code}, {QStringLiteral("id"), m_id}})
               .toInt() > 0;
}

InPlaceTable::PostResult InPlaceTable::post()
{
    if (m_state == State::Browse)
        return PostResult::Nothing;
    // The frozen code overwrites whatever was typed into the code column before any check runs.
    if (m_state == State::Edit && !m_frozen.isEmpty())
        m_values.insert(m_kind.codeColumn, m_frozen); // a code in use never changes
    if (const QString refusal = checkValues(); !refusal.isEmpty()) {
        m_session.messages().warning(refusal);
        return PostResult::Refused;
    }
    // The code is read from the values after freezing, so a frozen code is the one checked for
    // duplicates.
    const QString code = value(m_kind.codeColumn);
    Database& db = m_session.db();
    // Every refusal below returns before commit(), so nothing written in this transaction is
    // committed.
    Transaction tx(db);
    // Two rows of one code would make the tables that name it ambiguous.
    if (codeTaken(code) || (m_state == State::New && m_kind.newCodeUnused && uses(code) != 0)) {
        m_session.messages().warning(m_kind.takenText);
        return PostResult::Refused;
    }
    // Each field is bound under its own column name. The UPDATE additionally binds ID.
    QVariantMap params;
    QStringList columns, holders, sets;
    for (const FieldDef& f : m_kind.fields) {
        params.insert(f.column, fieldvalue::toBound(f, m_values.value(f.column)));
        columns << f.column;
        holders << u':' + f.column;
        sets << f.column + QStringLiteral(" = :") + f.column;
    }
    if (m_state == State::New) {
        // RETURNING ID stores the new row's ID in m_id, so editedId() reports it after posting.
        m_id = db.insertReturningId(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING ID")
                .arg(m_kind.table, columns.join(QStringLiteral(", ")), holders.join(QStringLiteral(", "))),
            params);
    } else {
        params.insert(QStringLiteral("ID"), m_id);
        if (db.execAffected(
                QStringLiteral("UPDATE %1 SET %2 WHERE ID = :ID").arg(m_kind.table, sets.join(QStringLiteral(", "))),
                params) != 1) {
            m_session.messages().warning(RecordTexts::noRecord); // deleted meanwhile
            return PostResult::Refused;
        }
    }
    tx.commit();
    // Only a committed post returns to Browse; m_values stays as posted until the next beginNew or
    // beginEdit.
    m_state = State::Browse;
    m_frozen.clear();
    return PostResult::Posted;
}

bool InPlaceTable::cancel()
{
    if (m_state == State::Browse)
        return true;
    // With no question set, pending changes are dropped at once. Declining the question keeps the
    // row in its state.
    if (!m_kind.cancelQuestion.isEmpty() && !m_session.messages().confirmDestructive(m_kind.cancelQuestion))
        return false;
    discard();
    return true;
}

void InPlaceTable::discard()
{
    // m_values is left in place; beginNew and beginEdit reset it before use.
    m_state = State::Browse;
    m_frozen.clear();
    m_unfit.clear();
}

bool InPlaceTable::remove(int id)
{
    // Deleting is refused while a row is pending or for a non-positive ID.
    if (m_state != State::Browse || id <= 0)
        return false;
    if (!m_session.messages().confirmDestructive(m_kind.deleteQuestion))
        return false;
    Database& db = m_session.db();
    Transaction tx(db);
    // The code is read inside the transaction, so the use check and the DELETE both apply to the
    // same row.
    const QVariant code =
        db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = :id").arg(m_kind.codeColumn, m_kind.table),
                  {{QStringLiteral("id"), id}});
    // An invalid QVariant from scalar means no row with this ID exists.
    if (!code.isValid()) {
        m_session.messages().warning(RecordTexts::noRecord);
        return false;
    }
    if (uses(code.toString()) != 0) {
        m_session.messages().warning(m_kind.usedRefusal);
        return false;
    }
    db.exec(QStringLiteral("DELETE FROM %1 WHERE ID = :id").arg(m_kind.table), {{QStringLiteral("id"), id}});
    tx.commit();
    return true;
}

} // namespace zs
