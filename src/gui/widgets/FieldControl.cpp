/*
 * Builds the per-type controls behind FieldControl, plus the create factory that picks one from
 * the field type. Each control reads its value from the RecordEngine in show, writes it back in
 * store, and may refuse to give up the focus in leave. Check, choice, number and date fields go
 * through typed values, while text fields and code lookups use the engine's plain value. A date
 * control keeps an empty value as its minimum date, and a code control keeps a name list and the
 * stored code side by side.
 */
#include "widgets/FieldControl.h"

#include "records/FieldValue.h"
#include "records/RecordEngine.h"
#include "services/Session.h"
#include "widgets/DateEdit.h"
#include "widgets/InputLimits.h"
#include "widgets/ReadOnlyLook.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace zs {

namespace {

// A line of text. The limit applies to typing only: a longer text stored by another program is
// shown whole and saved whole.
class TextControl : public FieldControl {
public:
    TextControl(const FieldDef& f, QWidget* parent) : FieldControl(f, parent), m_edit(new QLineEdit(parent))
    {
        m_edit->setObjectName(f.objectName);
        // A number field says its own limit (NumberControl).
        if (f.limit > 0 && f.type == FieldType::Text)
            limitLength(m_edit, f.limit);
    }
    QWidget* widget() const override { return m_edit; }
    QList<QWidget*> focusTargets() const override { return {m_edit}; }
    QLineEdit* lineEdit() const override { return m_edit; }
    void show(const RecordEngine& e) override
    {
        const QString text = e.value(m_def.column);
        // The maximum length is raised to the stored text's length before setText, which would
        // otherwise cut the text. With a limit of 20 and a stored text of 25 characters, the edit
        // allows 25, and each later show sets the length again.
        if (m_def.limit > 0)
            m_edit->setMaxLength(std::max<int>(m_def.limit, int(text.size())));
        m_edit->setText(text);
    }
    void store(RecordEngine& e) const override { e.setValue(m_def.column, m_edit->text()); }
    void setEditable(bool editable) override { setReadOnlyLook(m_edit, !editable); }

protected:
    QLineEdit* m_edit;
};

// A whole number or an amount, right-aligned and shown the Turkish way; what is typed is read
// by the engine ("1.500,00" -> 1500) and shown again in full when the focus leaves.
class NumberControl : public TextControl {
public:
    NumberControl(const FieldDef& f, QWidget* parent) : TextControl(f, parent)
    {
        m_edit->setAlignment(Qt::AlignRight);
        // For numbers, the 24-character cap and the validator take the place of the text limit.
        m_edit->setMaxLength(24);
        m_edit->setMaximumWidth(160);
        // A whole number allows an optional minus, digits and dots; an amount also allows one
        // comma followed by decimals, as in -1.250,50.
        const QString pattern =
            f.type == FieldType::Whole ? QStringLiteral("-?[0-9.]*") : QStringLiteral("-?[0-9.]*,?[0-9]*");
        m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), m_edit));
        explainLimit(m_edit, f.type == FieldType::Whole ? QStringLiteral("Yalnız tam sayı yazılabilir.")
                                                        : QStringLiteral("Yalnız sayı yazılabilir (örnek: 1.250,50)."));
    }
    void show(const RecordEngine& e) override
    {
        m_edit->setText(fieldvalue::display(m_def, e.typedValue(m_def.column)));
    }
    bool leave(RecordEngine& e) override
    {
        bool ok = false;
        const QVariant v = fieldvalue::fromText(m_def, m_edit->text(), &ok);
        // The text is rewritten only when it parsed and the field is editable; an unreadable entry
        // stays as typed, and leave still answers true, so the focus moves on.
        if (ok && !m_edit->isReadOnly())
            m_edit->setText(fieldvalue::display(m_def, v));
        Q_UNUSED(e);
        return true;
    }
};

class CheckControl : public FieldControl {
public:
    CheckControl(const FieldDef& f, QWidget* parent) : FieldControl(f, parent), m_box(new QCheckBox(f.label, parent))
    {
        m_box->setObjectName(f.objectName);
    }
    QWidget* widget() const override { return m_box; }
    QList<QWidget*> focusTargets() const override { return {m_box}; }
    bool labelled() const override { return false; }
    void show(const RecordEngine& e) override { m_box->setChecked(e.typedValue(m_def.column).toBool()); }
    void store(RecordEngine& e) const override { e.setTypedValue(m_def.column, m_box->isChecked()); }
    void setEditable(bool editable) override { m_box->setEnabled(editable); }

private:
    QCheckBox* m_box;
};

class ChoiceControl : public FieldControl {
public:
    ChoiceControl(const FieldDef& f, QWidget* parent) : FieldControl(f, parent), m_list(new QComboBox(parent))
    {
        m_list->setObjectName(f.objectName);
        m_list->addItems(f.choices);
        m_list->setMaximumWidth(160);
    }
    QWidget* widget() const override { return m_list; }
    QList<QWidget*> focusTargets() const override { return {m_list}; }
    void show(const RecordEngine& e) override
    {
        // A stored value outside the choices gives index -1, which leaves the list blank; store
        // then writes a null value.
        m_list->setCurrentIndex(int(m_def.choices.indexOf(e.value(m_def.column))));
    }
    void store(RecordEngine& e) const override
    {
        e.setTypedValue(m_def.column, m_list->currentIndex() >= 0 ? QVariant(m_list->currentText()) : QVariant());
    }
    void setEditable(bool editable) override { m_list->setEnabled(editable); }

private:
    QComboBox* m_list;
};

// A fixed list shown as a row of radio buttons, each named after the field and its position
// (RBTURU0, RBTURU1 ...). A stored value that is none of the entries leaves every button clear.
class RadioControl : public FieldControl {
public:
    RadioControl(const FieldDef& f, QWidget* parent)
        : FieldControl(f, parent), m_box(new QWidget(parent)), m_group(new QButtonGroup(m_box))
    {
        m_box->setObjectName(f.objectName);
        auto* row = new QHBoxLayout(m_box);
        row->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < f.choices.size(); ++i) {
            auto* b = new QRadioButton(f.choices.at(i), m_box);
            b->setObjectName(QStringLiteral("RB%1%2").arg(f.column).arg(i));
            // The position i is also the group id, so show compares ids with the index of the
            // stored value and store reads the choice back through checkedId.
            m_group->addButton(b, i);
            row->addWidget(b);
        }
        row->addStretch();
    }
    QWidget* widget() const override { return m_box; }
    QList<QWidget*> focusTargets() const override
    {
        QList<QWidget*> targets;
        for (QAbstractButton* b : m_group->buttons())
            targets << b;
        return targets;
    }
    void show(const RecordEngine& e) override
    {
        const int at = int(m_def.choices.indexOf(e.value(m_def.column)));
        // Exclusive groups keep one button checked; clearing needs the rule lifted for a moment.
        m_group->setExclusive(false);
        for (QAbstractButton* b : m_group->buttons())
            b->setChecked(m_group->id(b) == at);
        m_group->setExclusive(true);
    }
    void store(RecordEngine& e) const override
    {
        // checkedId is -1 when no button is checked, and that stores a null value.
        const int at = m_group->checkedId();
        e.setTypedValue(m_def.column, at >= 0 ? QVariant(m_def.choices.at(at)) : QVariant());
    }
    void setEditable(bool editable) override
    {
        for (QAbstractButton* b : m_group->buttons())
            b->setEnabled(editable);
    }

private:
    QWidget* m_box;
    QButtonGroup* m_group;
};

// A date editor that may also be empty, with "today" and "clear" beside it.
class DateControl : public FieldControl {
public:
    DateControl(const FieldDef& f, Session& session, QWidget* parent)
        : FieldControl(f, parent), m_box(new QWidget(parent)), m_date(new DateEdit(&session.messages(), m_box)),
          m_today(new QToolButton(m_box)), m_clear(new QToolButton(m_box))
    {
        m_date->setObjectName(f.objectName);
        m_date->setCalendarPopup(true);
        // The 1900-01-01 minimum returned by empty stands for no date: show sets it for an invalid
        // value, and store turns it into a null value.
        m_date->setMinimumDate(empty());
        m_date->setSpecialValueText(QStringLiteral(" ")); // the minimum stands for no date
        m_today->setObjectName(f.objectName + QStringLiteral("BUGUN"));
        m_today->setText(QStringLiteral("Bugün"));
        m_today->setToolTip(QStringLiteral("Bugünün tarihi"));
        m_clear->setObjectName(f.objectName + QStringLiteral("TEMIZLE"));
        m_clear->setText(QStringLiteral("Temizle"));
        m_clear->setToolTip(QStringLiteral("Tarihi sil"));
        // Both buttons take no focus, so moving on from the date goes straight to the next field.
        for (QToolButton* b : {m_today, m_clear})
            b->setFocusPolicy(Qt::NoFocus);
        connect(m_today, &QToolButton::clicked, this, [this, &session] { m_date->setDate(session.clock().today()); });
        connect(m_clear, &QToolButton::clicked, this, [this] { m_date->setDate(empty()); });
        auto* row = new QHBoxLayout(m_box);
        row->setContentsMargins(0, 0, 0, 0);
        m_date->setMinimumWidth(120);
        row->addWidget(m_date);
        row->addWidget(m_today);
        row->addWidget(m_clear);
        row->addStretch();
    }
    QWidget* widget() const override { return m_box; }
    QList<QWidget*> focusTargets() const override { return {m_date}; }
    void show(const RecordEngine& e) override
    {
        const QDate d = e.typedValue(m_def.column).toDate();
        m_date->setDate(d.isValid() ? d : empty());
    }
    void store(RecordEngine& e) const override
    {
        e.setTypedValue(m_def.column, m_date->date() == empty() ? QVariant() : QVariant(m_date->date()));
    }
    void setEditable(bool editable) override
    {
        // Read-only keeps the editor enabled, unlike the two buttons, which are disabled.
        m_date->setReadOnly(!editable);
        m_today->setEnabled(editable);
        m_clear->setEnabled(editable);
    }

private:
    static QDate empty() { return QDate(1900, 1, 1); }
    QWidget* m_box;
    QDateEdit* m_date;
    QToolButton* m_today;
    QToolButton* m_clear;
};

// A code of another table: the user picks a name, the read-only box beside it shows the code
// that is stored.
class CodeControl : public FieldControl {
public:
    CodeControl(const FieldDef& f, RecordEngine& engine, QWidget* parent)
        : FieldControl(f, parent), m_box(new QWidget(parent)), m_names(new QComboBox(m_box)),
          m_code(new QLineEdit(m_box))
    {
        // The name list is named CB plus the column, while the code box takes the field's object
        // name.
        m_names->setObjectName(QStringLiteral("CB") + f.column);
        m_names->setMinimumWidth(180);
        m_code->setObjectName(f.objectName);
        setReadOnlyLook(m_code, true);
        // The code box never takes the focus; only the name list is a focus target.
        m_code->setFocusPolicy(Qt::NoFocus);
        m_code->setMaximumWidth(110);
        auto* row = new QHBoxLayout(m_box);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_names, 1);
        row->addWidget(m_code);
        connect(m_names, &QComboBox::activated, this, [this, &engine] { choose(engine); });
        // The filter watches the name list for Delete, and the engine pointer is kept because
        // eventFilter receives no engine argument.
        m_names->installEventFilter(this);
        m_engine = &engine;
    }
    QWidget* widget() const override { return m_box; }
    QList<QWidget*> focusTargets() const override { return {m_names}; }
    QLineEdit* lineEdit() const override { return m_code; }
    void show(const RecordEngine& e) override
    {
        // The names are read again each time: a department added meanwhile is offered at once.
        QSignalBlocker block(m_names);
        // With signals blocked, clearing and refilling the list emits nothing to listeners while a
        // record is shown.
        m_names->clear();
        // The empty first entry stands for no choice, and clear returns to it.
        m_names->addItem(QString());
        m_names->addItems(e.lookupNames(m_def.column));
        const QString code = e.value(m_def.column);
        m_code->setText(code);
        // If the code's name is not in the list, findText answers -1 and max turns that into the
        // empty entry 0, while the code box still shows the code.
        m_names->setCurrentIndex(std::max(0, m_names->findText(e.nameForCode(m_def.column, code))));
    }
    void store(RecordEngine& e) const override { e.setTypedValue(m_def.column, m_code->text()); }
    void setEditable(bool editable) override
    {
        m_editable = editable;
        m_names->setEnabled(editable);
    }
    // m_editable starts false, so until setEditable(true) is called, a new control lets the focus
    // go without checks.
    bool leave(RecordEngine& e) override
    {
        // Leaving the list without a choice is refused unless the field may stay empty; a name
        // already chosen is kept.
        if (!m_editable)
            return true;
        // An empty choice on an optional field clears any stored code and passes. An empty choice
        // on a required field falls through to choose, whose lookup decides. A name that already
        // matches the stored code passes. Any other name is looked up by choose.
        if (m_names->currentText().isEmpty()) {
            if (m_def.requiredText.isEmpty()) {
                if (!m_code->text().isEmpty())
                    clear(e);
                return true;
            }
        } else if (m_names->currentText() == e.nameForCode(m_def.column, m_code->text())) {
            return true;
        }
        return choose(e);
    }

protected:
    // Delete empties an optional code (a personnel left blank); a required one keeps its choice.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Delete is swallowed only for an editable optional field; otherwise it goes on to the
        // base filter and the list.
        if (watched == m_names && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && m_editable && m_def.requiredText.isEmpty()) {
            clear(*m_engine);
            return true;
        }
        return FieldControl::eventFilter(watched, event);
    }

private:
    void clear(RecordEngine& e)
    {
        m_names->setCurrentIndex(0);
        m_code->clear();
        e.setTypedValue(m_def.column, QString());
        // chosen is emitted after clearing just as after a choice, so listeners see an emptied
        // code as a change.
        emit chosen();
    }
    bool choose(RecordEngine& e)
    {
        if (!m_editable)
            return true;
        // When chooseName answers true, the engine's value for the column is copied into the code
        // box; false leaves the box unchanged and keeps the focus in leave.
        const bool found = e.chooseName(m_def.column, m_names->currentText());
        if (found) {
            m_code->setText(e.value(m_def.column));
            emit chosen();
        }
        return found;
    }
    QWidget* m_box;
    QComboBox* m_names;
    QLineEdit* m_code;
    RecordEngine* m_engine = nullptr;
    bool m_editable = false;
};

} // namespace

FieldControl* FieldControl::create(const FieldDef& field, Session& session, RecordEngine& engine, QWidget* parent)
{
    // A Choice field becomes radio buttons when radio is set and a combo box otherwise; Text falls
    // through to the TextControl after the switch.
    switch (field.type) {
    case FieldType::Check:
        return new CheckControl(field, parent);
    case FieldType::Choice:
        if (field.radio)
            return new RadioControl(field, parent);
        return new ChoiceControl(field, parent);
    case FieldType::Whole:
    case FieldType::Amount:
        return new NumberControl(field, parent);
    case FieldType::Date:
        return new DateControl(field, session, parent);
    case FieldType::Code:
        return new CodeControl(field, engine, parent);
    case FieldType::Text:
        break;
    }
    return new TextControl(field, parent);
}

} // namespace zs
