/*
 * Drives one record of a kind through show, new and edit modes and writes it back. Field texts are
 * parsed into typed values, and texts that fail to parse are kept apart so the editor still shows
 * them and the save is refused. edit() checks permission and the edit lock, then takes the lock
 * inside a writer transaction. save() validates and calls write(), which rereads an edited row and
 * refuses when another workstation changed it. It then inserts or updates under a per-table code
 * lock and reloads the saved row with show(). close() releases the edit lock and returns to Show.
 */
#include "records/RecordEngine.h"

#include "db/ColumnLimits.h"
#include "db/SqlNames.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/TurkishCollation.h"
#include "records/EditLock.h"
#include "records/FieldValue.h"
#include "services/Amount.h"
#include "services/Session.h"

#include <QRegularExpression>

namespace zs {

namespace {
const QString kId = QStringLiteral("ID");
const QString kCreated = QStringLiteral("KULLANICI");
const QString kLastEdit = QStringLiteral("SonTarihKullanici");
const QString kLock = QStringLiteral("MODU");

// Surrounding spaces are ignored; an empty or non-numeric id sets *ok to false and answers 0.
int idNumber(const QString& id, bool* ok)
{
    return id.trimmed().toInt(ok);
}
} // namespace

// Every :cN placeholder in the count statement is bound to the same code, so a check can use the
// code several times, for example as :c0 and :c1 in two subqueries.
int usageCount(Session& session, const UsageCheck& check, const QString& code)
{
    QVariantMap params;
    static const QRegularExpression placeholder(QStringLiteral(":(c\\d+)"));
    for (auto it = placeholder.globalMatch(check.countSql); it.hasNext();)
        params.insert(it.next().captured(1), code);
    return session.db().scalar(check.countSql, params).toInt();
}

// write() calls this right after opening its transaction, so its code check and its insert or
// update run while this table's code lock is held.
void lockCodes(Database& db, const QString& table)
{
    db.lockUntilCommit(QStringLiteral("codes:") + table);
}

RecordEngine::RecordEngine(Session& session, const RecordKind& kind) : m_session(session), m_kind(kind) {}

// A text that did not parse is answered as typed, so the editor keeps showing it. Otherwise the
// typed value is rendered through its field definition, or as plain text for a column the kind
// does not define.
QString RecordEngine::value(const QString& column) const
{
    if (const auto unfit = m_unfit.constFind(column); unfit != m_unfit.constEnd())
        return *unfit;
    const FieldDef* f = m_kind.field(column);
    const QVariant v = m_values.value(column);
    return f ? fieldvalue::plain(*f, v) : v.toString();
}

QVariant RecordEngine::typedValue(const QString& column) const
{
    return m_values.value(column);
}

// An undefined column keeps the raw text. A defined field stores the parsed value even when
// parsing fails, and the failed text is then kept in m_unfit, which checkValues() turns into a
// refusal.
void RecordEngine::setValue(const QString& column, const QString& text)
{
    const FieldDef* f = m_kind.field(column);
    if (!f) {
        m_values[column] = text;
        return;
    }
    bool ok = false;
    const QVariant v = fieldvalue::fromText(*f, text, &ok);
    m_values[column] = v;
    if (ok)
        m_unfit.remove(column);
    else
        m_unfit[column] = text;
}

// A typed value counts as fit and clears any unparsed text kept for the column.
void RecordEngine::setTypedValue(const QString& column, const QVariant& value)
{
    m_values[column] = value;
    m_unfit.remove(column);
}

// In New mode the code column is filled at once; in other modes beginNew() uses the stored parent
// code when the kind's code is the parent's.
void RecordEngine::setParentCode(const QString& code)
{
    m_parentCode = code;
    if (m_mode == New)
        setTypedValue(m_kind.codeColumn, code);
}

// Only Code fields have a lookup. The distinct non-null names are sorted in Turkish alphabetical
// order in memory, not by the database.
QStringList RecordEngine::lookupNames(const QString& column) const
{
    const FieldDef* f = m_kind.field(column);
    if (!f || f->type != FieldType::Code)
        return {};
    QSqlQuery q = m_session.db().exec(
        QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL").arg(f->lookup.nameColumn, f->lookup.table));
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return compareTurkish(a, b) < 0; });
    return names;
}

std::optional<QString> RecordEngine::codeForName(const QString& column, const QString& name) const
{
    const FieldDef* f = m_kind.field(column);
    if (!f || f->type != FieldType::Code || name.isEmpty())
        return std::nullopt;
    // The first row of the name, as a look-up by name finds it.
    QSqlQuery q = m_session.db().exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :n ORDER BY ID LIMIT 1")
                                          .arg(f->lookup.codeColumn, f->lookup.table, f->lookup.nameColumn),
                                      {{QStringLiteral("n"), name}});
    // No row with that name answers nullopt, as do an empty name and a non-code field.
    if (!q.next())
        return std::nullopt;
    return canonicalText(q.value(0));
}

QString RecordEngine::nameForCode(const QString& column, const QString& code) const
{
    const FieldDef* f = m_kind.field(column);
    // An empty answer covers an unknown column, a non-code field and an empty code alike.
    if (!f || f->type != FieldType::Code || code.isEmpty())
        return {};
    return m_session.db()
        .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :c ORDER BY ID LIMIT 1")
                    .arg(f->lookup.nameColumn, f->lookup.table, f->lookup.codeColumn),
                {{QStringLiteral("c"), code}})
        .toString();
}

// Refused in Show mode and for unknown columns. An unmatched name warns with the field's not-found
// text and leaves the value unchanged.
bool RecordEngine::chooseName(const QString& column, const QString& name)
{
    if (m_mode == Show)
        return false;
    const FieldDef* f = m_kind.field(column);
    if (!f)
        return false;
    const std::optional<QString> code = codeForName(column, name);
    if (!code) {
        m_session.messages().warning(f->lookup.notFoundText);
        return false;
    }
    setTypedValue(column, *code);
    return true;
}

QString RecordEngine::modeWord() const
{
    switch (m_mode) {
    case Edit: return RecordTexts::modeEdit;
    case New: return RecordTexts::modeNew;
    default: return RecordTexts::modeShow;
    }
}

QSqlRecord RecordEngine::readRow(int id, bool forUpdate) const
{
    Database& db = m_session.db();
    // FOR UPDATE: no other workstation writes or deletes the row until the save commits.
    const QString lockRow = forUpdate && db.dialect().isPostgres() ? QStringLiteral(" FOR UPDATE") : QString();
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM %1 WHERE ID = :id").arg(m_kind.table) + lockRow, {{"id", id}});
    return q.next() ? q.record() : QSqlRecord();
}

void RecordEngine::fillFrom(const QSqlRecord& row)
{
    // m_row keeps the stored row for changesMeanwhile() and for the stored-code exception in
    // checkValues(). Values and unfit texts are cleared first, so no typing from an earlier record
    // survives.
    m_row = row;
    m_values.clear();
    m_unfit.clear();
    for (const FieldDef& f : m_kind.fields)
        m_values[f.column] = fieldvalue::fromStored(f, row.value(f.column));
    m_id = canonicalText(row.value(kId));
    m_created = row.value(kCreated).toString();
    m_lastEdit = row.value(kLastEdit).toString();
    m_lock = canonicalText(row.value(kLock));
    recordRead();
}

bool RecordEngine::show(int id)
{
    // Show mode and the cleared frozen code are set before the read, so a failed show still leaves
    // the engine read-only.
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
    // A new record can start only from Show mode, and only when the form's permission is granted.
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
    m_unchanged.reset();
    m_id.clear();
    m_row = QSqlRecord();
    m_values.clear();
    m_unfit.clear();
    for (const FieldDef& f : m_kind.fields) {
        bool ok = false;
        // Each field starts from today's date when it asks for it, otherwise from its parsed
        // default text. A default that fails to parse is not recorded as unfit.
        m_values[f.column] =
            f.todayByDefault ? QVariant(m_session.clock().today()) : fieldvalue::fromText(f, f.defaultValue, &ok);
    }
    if (m_kind.codeIsParent)
        m_values[m_kind.codeColumn] = m_parentCode;
    m_lastEdit.clear();
    m_created = m_session.stamp();
    m_lock = QStringLiteral("1");
    m_frozenCode.clear();
}

bool RecordEngine::lockFree(const QString& id) const
{
    return EditLock(m_session, m_kind.table).isFree(id);
}

QString RecordEngine::frozenCodeFor(const QString& code) const
{
    // Answers the code when any freezing usage check finds it in use, and empty otherwise.
    // writtenValues() then writes this code back, whatever the user typed.
    for (const UsageCheck& u : m_kind.usage)
        if (u.freezesCode && usageCount(m_session, u, code) != 0)
            return code;
    return {};
}

bool RecordEngine::edit()
{
    const QString form = m_kind.formKey;
    // The kind's order flag decides whether permission or the lock is checked first; either one
    // failing refuses the edit.
    if (m_kind.order.permissionBeforeLockOnEdit) {
        if (!m_session.permit(form, QStringLiteral("YENILE")) || !lockFree(m_id))
            return false;
    } else if (!lockFree(m_id) || !m_session.permit(form, QStringLiteral("YENILE"))) {
        return false;
    }
    bool ok = false;
    const int id = idNumber(m_id, &ok);
    // A non-numeric id skips mayEdit and is then refused by the mode check below.
    if (ok && !mayEdit(id))
        return false;
    if (m_mode != Show || !ok)
        return false;
    Transaction tx(m_session.db(), Transaction::Mode::Writer); // reads, then locks what it read
    const QSqlRecord row = readRow(id);
    if (row.isEmpty()) {
        m_session.messages().warning(RecordTexts::noRecord);
        return false;
    }
    fillFrom(row); // the editor shows the stored record, also when the lock is lost below
    const QString frozen = m_kind.codeIsParent ? QString() : frozenCodeFor(value(m_kind.codeColumn));
    // The lock is the last step, committed with the rest: a failure above leaves the row free.
    // Taken atomically: of two workstations that pass the check together only one wins.
    if (!EditLock(m_session, m_kind.table).take(id)) {
        m_session.messages().warning(RecordTexts::locked);
        return false;
    }
    // The engine switches to Edit only after the lock is committed; the frozen code and a new
    // last-edit stamp take effect from here.
    tx.commit();
    m_frozenCode = frozen;
    m_mode = Edit;
    m_unchanged.reset();
    m_lastEdit = m_session.stamp();
    m_lock = QStringLiteral("1");
    return true;
}

// Follows the kind's required order, or the field order when none is given, and joins the text of
// every missing field, so one warning lists all the gaps.
QString RecordEngine::checkRequired() const
{
    QStringList order = m_kind.requiredOrder;
    if (order.isEmpty())
        for (const FieldDef& f : m_kind.fields)
            order << f.column;
    QString text;
    for (const QString& column : std::as_const(order)) {
        const FieldDef* f = m_kind.field(column);
        if (f && !f->requiredText.isEmpty() && value(column).trimmed().isEmpty())
            text += f->requiredText;
    }
    return text;
}

QString RecordEngine::checkValues() const
{
    for (const FieldDef& f : m_kind.fields) {
        const QVariant v = typedValue(f.column);
        // What the column keeps, on both engines: a text's width, a number's digits.
        const QString name = f.label.isEmpty() ? m_kind.caption(f.column) : fieldvalue::bareLabel(f.label);
        Amount unused;
        // An amount too large to read gets its own message ahead of the general invalid-value
        // message.
        if (f.type == FieldType::Amount && m_unfit.contains(f.column) &&
            Amount::read(m_unfit.value(f.column), &unused) == Amount::Reading::TooLarge)
            return tooLargeText(name);
        // Any kept unparsed text or out-of-range value refuses with the field's message; the first
        // failing field ends the whole check.
        if (m_unfit.contains(f.column) || !fieldvalue::inRange(f, v))
            return fieldvalue::invalidMessage(f);
        if (f.type == FieldType::Text || f.type == FieldType::Code) {
            if (const QString problem = columnlimits::textProblem(name, value(f.column), m_kind.table, f.column);
                !problem.isEmpty())
                return problem;
        }
        if (f.type == FieldType::Whole && !v.isNull()) {
            if (const QString problem = columnlimits::wholeProblem(name, v.toLongLong(), m_kind.table, f.column);
                !problem.isEmpty())
                return problem;
        }
        const QString text = value(f.column).trimmed();
        // Reserved texts are compared case-insensitively with the trimmed shown text.
        for (const QString& reserved : f.reserved)
            if (text.compare(reserved, Qt::CaseInsensitive) == 0)
                return f.reservedText.arg(text);
        // A code must name a row of its table; a code kept from the stored record is left alone.
        if (f.type == FieldType::Code && !text.isEmpty() && text != canonicalText(m_row.value(f.column)) &&
            m_session.db()
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :c")
                                .arg(f.lookup.table, f.lookup.codeColumn),
                            {{QStringLiteral("c"), text}})
                    .toInt() == 0)
            return f.lookup.missingCodeText.isEmpty() ? f.lookup.notFoundText : f.lookup.missingCodeText.arg(text);
    }
    return {};
}

bool RecordEngine::codeTaken(const QString& code) const
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :code").arg(m_kind.table, m_kind.codeColumn);
    QVariantMap params{{"code", code}};
    // In Edit mode the record's own row is excluded, so keeping its code does not count as a
    // duplicate.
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
        params.insert(f.column, fieldvalue::toBound(f, typedValue(f.column)));
    // A new row writes an empty string into each of the kind's kept columns.
    if (m_mode == New)
        for (const QString& kept : m_kind.keptColumns)
            params.insert(kept, QStringLiteral(""));
    // A frozen code overrides whatever the code field holds.
    if (!m_frozenCode.isEmpty())
        params.insert(m_kind.codeColumn, m_frozenCode);
    params.insert(kCreated, m_created);
    params.insert(kLastEdit, m_lastEdit);
    params.insert(kLock, 0); // saving releases the edit lock
    return params;
}

// Every field plus the creator and last-edit columns; these are the columns changesMeanwhile
// compares.
QStringList RecordEngine::guardedColumns() const
{
    QStringList columns;
    for (const FieldDef& f : m_kind.fields)
        columns << f.column;
    return columns << kCreated << kLastEdit;
}

QString RecordEngine::changesMeanwhile(const QSqlRecord& stored) const
{
    QString changes;
    for (const QString& column : guardedColumns()) {
        const QString before = canonicalText(m_row.value(column));
        const QString now = canonicalText(stored.value(column));
        if (before != now)
            changes += column + QStringLiteral(": ") + before + QStringLiteral(" --> ") + now + QStringLiteral("\r\n");
    }
    return changes;
}

RecordEngine::SaveResult RecordEngine::save()
{
    // Some kinds check required fields first, even in Show mode; the later check runs for every
    // kind.
    if (m_kind.order.requiredBeforeSavedCheck) {
        if (const QString missing = checkRequired(); !missing.isEmpty()) {
            m_session.messages().warning(missing);
            return SaveResult::Refused;
        }
    }
    if (m_mode == Show) {
        if (m_kind.order.warnSavedInShowMode)
            m_session.messages().warning(RecordTexts::saved);
        return SaveResult::NothingToSave;
    }
    // In the usual order, values are checked before required fields, so a malformed entry is
    // reported ahead of missing ones.
    if (const QString unfit = checkValues(); !unfit.isEmpty()) {
        m_session.messages().warning(unfit);
        return SaveResult::Refused;
    }
    if (const QString missing = checkRequired(); !missing.isEmpty()) {
        m_session.messages().warning(missing);
        return SaveResult::Refused;
    }
    try {
        return write();
    } catch (const DbError& e) {
        // A unique index refused the code: a row written outside this program's code lock took
        // it. The transaction is rolled back by now; the user reads the kind's own text.
        if (e.cause() != DbError::Cause::Duplicate)
            throw;
        m_session.messages().warning(m_kind.duplicateCodeMessage);
        return SaveResult::DuplicateCode;
    }
}

RecordEngine::SaveResult RecordEngine::write()
{
    Database& db = m_session.db();
    Transaction tx(db, Transaction::Mode::Writer);
    // The code lock is taken first inside the transaction, so the duplicate check and the write
    // below run while it is held.
    lockCodes(db, m_kind.table);
    int id = 0;
    QSqlRecord stored;
    if (m_mode == Edit) {
        id = m_id.toInt();
        stored = readRow(id, true);
        if (stored.isEmpty()) { // deleted meanwhile on another workstation
            m_session.messages().warning(RecordTexts::noRecord);
            return SaveResult::Refused;
        }
        const QString changes = changesMeanwhile(stored);
        if (!changes.isEmpty()) {
            // Nothing is written; from now on the edit counts from the row as it is stored, so a
            // second save is the user's informed choice (and its audit text shows what it replaced).
            m_row = stored;
            m_session.messages().warning(RecordTexts::changedMeanwhile.arg(changes));
            return SaveResult::ChangedMeanwhile;
        }
    }
    // validate() runs only after the changed-meanwhile check has passed; any result it answers
    // ends the save.
    if (const std::optional<SaveResult> refused = validate())
        return *refused;
    // A kind whose code is the parent's skips the duplicate-code check.
    if (!m_kind.codeIsParent && codeTaken(value(m_kind.codeColumn))) {
        m_session.messages().warning(m_kind.duplicateCodeMessage);
        return SaveResult::DuplicateCode;
    }
    const QVariantMap params = writtenValues();
    // QVariantMap keeps its keys sorted, so the column names, placeholders and SET items below all
    // follow one order.
    const QStringList columns = params.keys();
    if (m_mode == New) {
        QStringList names, holders;
        for (const QString& c : columns) {
            names << sqlColumn(c);
            holders << u':' + c;
        }
        // The entry-time column takes the dialect's expression as SQL text, not as a bound value.
        if (!m_kind.entryTimeColumn.isEmpty()) {
            names << m_kind.entryTimeColumn;
            holders << db.dialect().entryTime();
        }
        // The new row's id comes back from RETURNING ID and is used for the details and for
        // reloading.
        id = db.insertReturningId(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING ID")
                                      .arg(m_kind.table, names.join(QStringLiteral(", ")),
                                           holders.join(QStringLiteral(", "))),
                                  params);
    } else {
        if (m_session.settings().auditOn()) {
            // Only what this save writes: columns it leaves as stored are no change.
            QStringList compared;
            // Only change columns that this save actually writes are compared for the audit text.
            for (const QString& c : m_kind.changeColumns)
                if (params.contains(c))
                    compared << c;
            const QString change = ChangeText::build(stored, params, compared);
            if (!change.isEmpty())
                m_session.audit().write(m_id, QStringLiteral("DUZENLE"), change, m_session.user().display(),
                                        m_kind.editAuditTable.isEmpty() ? m_kind.table : m_kind.editAuditTable);
        }
        QStringList sets;
        for (const QString& c : columns)
            sets << sqlColumn(c) + QStringLiteral(" = :") + c;
        QVariantMap withId = params;
        // For an edit, id is the number read from m_id at the start of write().
        withId.insert(QStringLiteral("ID"), id);
        db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE ID = :ID").arg(m_kind.table, sets.join(QStringLiteral(", "))),
                withId);
    }
    // Detail rows are written in the same transaction, keyed by the new or existing id.
    writeDetails(id);
    tx.commit();
    // Reloading after the commit returns the engine to Show mode with the values as stored.
    show(id);
    return SaveResult::Saved;
}

void RecordEngine::markUnchanged()
{
    // Until the first snapshot, and after beginNew() or edit() reset it, changed() answers true.
    m_unchanged = Unchanged{m_values, m_unfit};
}

bool RecordEngine::changed() const
{
    return !m_unchanged || m_unchanged->values != m_values || m_unchanged->unfit != m_unfit;
}

bool RecordEngine::close()
{
    if (m_mode == Show)
        return true;
    // Throwing the typing away cannot be undone: Enter on the question keeps the editor open.
    if (changed() && !m_session.messages().confirmDestructive(RecordTexts::leaveUnsaved))
        return false;
    bool ok = false;
    const int id = idNumber(m_id, &ok);
    // The edit lock is released only for an edited record with a numeric id; a new record never
    // took one.
    if (ok && m_mode == Edit)
        EditLock(m_session, m_kind.table).release(id);
    m_mode = Show;
    return true;
}

} // namespace zs
