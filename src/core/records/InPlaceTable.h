#pragma once

#include "records/RecordKind.h"

#include <QVariantMap>

namespace zs {

class Session;

// A small code table kept in one window whose grid is edited in place (revenue groups, sign
// groups): no editor, no stamps, no edit lock. What differs between such tables, as data.
struct InPlaceKind {
    QString table;
    QString codeColumn;     // the code other tables refer to (KODU, or a sign group's ACIKLAMA)
    bool codeIsName = false; // a description used as the code: rows sort in Turkish order
    QList<FieldDef> fields; // the grid's editable columns, typed, in grid order
    QString usageSql;       // counts the rows that use a code, bound as :c1
    QString deleteQuestion;
    QString usedRefusal;        // a delete of a code in use
    QString takenText;          // a code another row has, or (where `newCodeUnused`) one already in use
    bool newCodeUnused = false; // a new row may not take a code the using table already names
    QString cancelQuestion;     // asked before pending changes are dropped; empty: dropped at once
    QString reportName;
    QString reportAlias;
};

// The flow of such a table, without widgets: one row at a time is new or being edited; a row
// whose code is in use keeps its code whatever is typed over it; posting checks and writes the
// row in one transaction. Edits typed straight into the grid run the same steps as the buttons.
class InPlaceTable {
public:
    enum class State { Browse, New, Edit };
    enum class PostResult { Posted, Refused, Nothing };
    struct Row {
        int id = 0;
        QVariantMap values; // typed, by column
    };

    InPlaceTable(Session& session, const InPlaceKind& kind);

    const InPlaceKind& kind() const { return m_kind; }
    QList<Row> rows() const; // ordered by the code
    State state() const { return m_state; }
    int editedId() const { return m_id; }
    QString frozenCode() const { return m_frozen; }

    bool beginNew();        // only while no row is new or edited
    bool beginEdit(int id); // the same; reads the row and freezes a used code
    void setValue(const QString& column, const QString& text);
    QString value(const QString& column) const;
    PostResult post();
    // Drops the pending row; false when the user chose to keep it.
    bool cancel();
    // Drops the pending row without asking (the window closes).
    void discard();
    // Question, use check, delete. True when the row went.
    bool remove(int id);
    int uses(const QString& code) const;

private:
    QString checkValues() const;
    bool codeTaken(const QString& code) const;

    Session& m_session;
    const InPlaceKind& m_kind;
    State m_state = State::Browse;
    int m_id = 0;
    QString m_frozen;
    QVariantMap m_values;
    QMap<QString, QString> m_unfit;
};

} // namespace zs
