#pragma once

#include "records/RecordKind.h"

#include <QSqlRecord>
#include <QVariantMap>

namespace zs {

class Session;

// The editor flow of every record kind, without widgets: record modes, stamps, the edit lock,
// save with its checks and audit, and the close question. A screen copies its controls into
// `setValue` before a command and shows `value`, the stamps and the mode word afterwards.
class RecordEngine {
public:
    enum Mode { Show = 0, Edit = 1, New = 2 };
    enum class SaveResult { Saved, NothingToSave, Refused, DuplicateCode };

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
    QString value(const QString& column) const { return m_values.value(column); }
    // Every column of the record as last read (empty for a new record).
    const QSqlRecord& shownRow() const { return m_row; }
    void setValue(const QString& column, const QString& text) { m_values[column] = text; }

    // Reads a stored record (mode 0). False when the row does not exist.
    virtual bool show(int id);
    // "F2 Yeni Kayıt": only from mode 0, with the add permission.
    virtual bool newRecord();
    // "F8 Düzelt": lock check, permission, reload, frozen code, take the lock.
    bool edit();
    // "F5 Kaydet".
    virtual SaveResult save();
    // Closing: true when the editor may close (asks in modes 1 and 2, releases the lock on "Evet").
    bool close();

    // True when the stored row is free of the edit lock; warns "Kayıt İşlem Modunda" otherwise.
    bool lockFree(const QString& id) const;

protected:
    // Steps a kind may do differently.
    virtual QString frozenCodeFor(const QString& code) const;
    virtual QVariantMap writtenValues() const;
    // Puts the engine into mode 2 with the kind's defaults (no permission or mode check).
    virtual void beginNew();
    // A kind's own refusals of "F8 Düzelt", after the lock and permission checks and before the
    // lock is taken; each shows its warning. `id` is the shown record's.
    virtual bool mayEdit(int /*id*/) { return true; }
    // True when another record already has this code.
    bool codeTaken(const QString& code) const;

    Session& m_session;
    const RecordKind& m_kind;

private:
    void fillFrom(const QSqlRecord& row);
    QSqlRecord readRow(int id) const;
    QString checkRequired() const;

    Mode m_mode = Show;
    QString m_id;
    QString m_created;
    QString m_lastEdit;
    QString m_lock;
    QString m_frozenCode;
    QMap<QString, QString> m_values;
    QSqlRecord m_row;
};

// Counts the uses of a code through one usage check.
int usageCount(Session& session, const UsageCheck& check, const QString& code);

} // namespace zs
