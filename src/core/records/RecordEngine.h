#pragma once

#include "records/RecordKind.h"

#include <QSqlRecord>
#include <QVariantMap>

#include <optional>

namespace zs {

class Database;
class Session;

// The editor flow of every record kind, without widgets: record modes, stamps, the edit lock,
// save with its checks and audit, and the close question. A screen copies its controls into
// `setValue` before a command and shows `value`, the stamps and the mode word afterwards.
class RecordEngine {
public:
    enum Mode { Show = 0, Edit = 1, New = 2 };
    // ChangedMeanwhile: another workstation saved the record after this edit began (see save()).
    enum class SaveResult { Saved, NothingToSave, Refused, DuplicateCode, ChangedMeanwhile };

    RecordEngine(Session& session, const RecordKind& kind);
    virtual ~RecordEngine() = default;

    const RecordKind& kind() const { return m_kind; }
    Mode mode() const { return m_mode; }
    QString modeWord() const;
    QString id() const { return m_id; }
    QString created() const { return m_created; }
    QString lastEdit() const { return m_lastEdit; }
    QString lockText() const { return m_lock; }
    QString frozenCode() const { return m_frozenCode; }
    // A field as plain text ("1500.5", "05.03.2025", "B", "1"), or the text typed when it did not fit.
    QString value(const QString& column) const;
    // A field as its type holds it: QString, bool, qint64, double or QDate; null when empty.
    QVariant typedValue(const QString& column) const;
    // Every column of the record as last read (empty for a new record).
    const QSqlRecord& shownRow() const { return m_row; }
    // A field as a user types it; text that does not fit the type is kept and refused on save.
    void setValue(const QString& column, const QString& text);
    void setTypedValue(const QString& column, const QVariant& value);

    // Kinds whose code names an owner: the owner's code, put into every new record.
    void setParentCode(const QString& code);
    QString parentCode() const { return m_parentCode; }

    // Code fields: the names offered (in Turkish order), and the code behind a name.
    QStringList lookupNames(const QString& column) const;
    std::optional<QString> codeForName(const QString& column, const QString& name) const;
    QString nameForCode(const QString& column, const QString& code) const;
    // A name chosen in a code field's list, while editing or entering: its code becomes the
    // field's value; a name that matches nothing (or none) warns with the field's text.
    bool chooseName(const QString& column, const QString& name);

    // Reads a stored record (mode 0). False when the row does not exist.
    virtual bool show(int id);
    // "F2 Yeni Kayıt": only from mode 0, with the add permission.
    virtual bool newRecord();
    // "F8 Düzelt": lock check, permission, reload, frozen code, and the lock taken last, in one
    // transaction: a failure on the way leaves the row unlocked.
    bool edit();
    // "F5 Kaydet": values that do not fit their type, required fields, then in one transaction
    // the code lock, the stored row compared with the one the edit began on, validate(), the
    // code check, audit and write.
    // A row that another workstation changed meanwhile is not overwritten: the warning names
    // what changed, the typed values stay, and a second save writes them over knowingly.
    virtual SaveResult save();
    // The open record as the screen showed it when the edit or the new record began, after the
    // screen copied its controls in: closing asks only when changed() finds something that would
    // be lost. Until it is marked every open record counts as changed.
    virtual void markUnchanged();
    virtual bool changed() const;
    // Closing: true when the editor may close. In modes 1 and 2 a changed record asks first, with
    // "Hayır" as the default answer; the lock is released when the editor closes.
    bool close();

    // True when the stored row is free of the edit lock; warns "Kayıt İşlem Modunda" otherwise.
    bool lockFree(const QString& id) const;

protected:
    // Steps a kind may do differently.
    virtual QString frozenCodeFor(const QString& code) const;
    virtual QVariantMap writtenValues() const;
    // The kind's own checks of the typed values, inside the save's transaction (so what they
    // read cannot change before the write), before the code check. It may tidy values with
    // setValue. To stop the save it shows its warning and answers Refused or DuplicateCode
    // (the editor then focuses the code field); nullopt lets the save go on.
    virtual std::optional<SaveResult> validate() { return std::nullopt; }
    // Writes what belongs to the record besides its own row (a voucher's lines and their
    // costing) inside the save's transaction, once the row is written under `id`.
    virtual void writeDetails(int id) { Q_UNUSED(id); }
    // The columns a save must find as the edit read them: the typed fields and the stamps.
    // Columns that other commands keep up to date (prices written by costing) stay out.
    virtual QStringList guardedColumns() const;
    // Puts the engine into mode 2 with the kind's defaults (no permission or mode check).
    virtual void beginNew();
    // A stored record was just read into the engine (show, edit, the reload after a save).
    virtual void recordRead() {}
    // A kind's own refusals of "F8 Düzelt", after the lock and permission checks and before the
    // lock is taken; each shows its warning. `id` is the shown record's.
    virtual bool mayEdit(int /*id*/) { return true; }
    // True when another record already has this code.
    bool codeTaken(const QString& code) const;
    // The creation stamp a new record will be saved with.
    void setCreatedStamp(const QString& stamp) { m_created = stamp; }
    // The warning text when the stored row differs from the one this edit began on; empty when
    // nothing guarded changed.
    QString changesMeanwhile(const QSqlRecord& stored) const;

    Session& m_session;
    const RecordKind& m_kind;

private:
    void fillFrom(const QSqlRecord& row);
    QSqlRecord readRow(int id, bool forUpdate = false) const;
    QString checkRequired() const;
    // Values that do not fit their field: the first one's warning, empty when all fit.
    QString checkValues() const;
    SaveResult write();

    Mode m_mode = Show;
    QString m_id;
    QString m_created;
    QString m_lastEdit;
    QString m_lock;
    QString m_frozenCode;
    QString m_parentCode;
    QMap<QString, QVariant> m_values;
    QMap<QString, QString> m_unfit; // text typed into a typed field that its type could not read
    QSqlRecord m_row;
    struct Unchanged {
        QMap<QString, QVariant> values;
        QMap<QString, QString> unfit;
    };
    std::optional<Unchanged> m_unchanged;
};

// Counts the uses of a code through one usage check.
int usageCount(Session& session, const UsageCheck& check, const QString& code);

// Inside a transaction: serialises the code check and the write of one table's codes across
// workstations until the transaction ends, so a code is never taken twice.
void lockCodes(Database& db, const QString& table);

} // namespace zs
