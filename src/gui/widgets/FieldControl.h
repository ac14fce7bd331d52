#pragma once

#include "records/RecordKind.h"

#include <QObject>

class QLineEdit;
class QWidget;

namespace zs {

class RecordEngine;
class Session;

// The control of one field of a record editor, made for its type: a line edit for text and
// numbers, a check box, a fixed list, a date editor with "today" and "clear", or a list of names
// beside the code it stands for. It shows the engine's typed value and hands back what the user
// chose, so display text ("1.500,00") never reaches the engine as a value.
class FieldControl : public QObject {
    Q_OBJECT
public:
    static FieldControl* create(const FieldDef& field, Session& session, RecordEngine& engine, QWidget* parent);

    const FieldDef& def() const { return m_def; }
    // What stands in the form row.
    virtual QWidget* widget() const = 0;
    // The controls that take the focus (Enter moves on from each).
    virtual QList<QWidget*> focusTargets() const = 0;
    // The line edit of a text, number or code field (the code box), else nullptr.
    virtual QLineEdit* lineEdit() const { return nullptr; }
    // True when the row needs no label of its own (a check box carries its text).
    virtual bool labelled() const { return true; }

    virtual void show(const RecordEngine& engine) = 0;
    virtual void store(RecordEngine& engine) const = 0;
    virtual void setEditable(bool editable) = 0;
    // The focus leaves the control as the user moves on; false keeps it there (a name that
    // matches no code has been refused).
    virtual bool leave(RecordEngine&) { return true; }

protected:
    explicit FieldControl(const FieldDef& field, QObject* parent) : QObject(parent), m_def(field) {}
    const FieldDef& m_def;
};

} // namespace zs
