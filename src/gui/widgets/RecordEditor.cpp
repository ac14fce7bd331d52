/*
 * Builds a modal editor for one record kind: one FieldControl per declared field, a header panel
 * and a row of buttons with function keys, all driven by a RecordEngine that holds the mode and
 * the data. Each command goes to the engine, then refresh copies the engine's state into the
 * controls and sets which of them take typing. copyToEngine runs before every save, close and
 * baseline so the engine sees what the screen holds. newRecord and editRecord lay out the record
 * and set the focus, and only then call markUnchanged.
 */
#include "widgets/RecordEditor.h"

#include "services/Session.h"
#include "widgets/EnterKey.h"
#include "widgets/FieldControl.h"
#include "widgets/HeaderPanel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace zs {

RecordEditor::RecordEditor(Session& session, const RecordKind& kind, QWidget* parent)
    : RecordEditor(session, std::make_unique<RecordEngine>(session, kind), parent)
{
}

RecordEditor::RecordEditor(Session& session, std::unique_ptr<RecordEngine> engine, QWidget* parent,
                           FieldPlacement placement)
    : QDialog(parent), m_session(session), m_engine(std::move(engine)), m_header(new HeaderPanel(this)),
      m_form(new QFormLayout)
{
    const RecordKind& kind = m_engine->kind();
    setObjectName(kind.editorClass);
    setWindowTitle(kind.editorTitle);
    setModal(true);
    for (const FieldDef& f : kind.fields) {
        FieldControl* c = FieldControl::create(f, session, *m_engine, this);
        // Each focus target is watched so that its focus-out and Enter reach eventFilter, and it
        // is mapped back to its control.
        for (QWidget* target : c->focusTargets()) {
            target->installEventFilter(this);
            m_focusOwners.insert(target, c);
        }
        // With ByScreen the control is still created, but it is not laid out here.
        if (placement == FieldPlacement::Rows)
            m_form->addRow(c->labelled() ? f.label : QString(), c->widget());
        // Keyed by column in a QMap, so the copy and editability loops visit controls in
        // column-name order, not in declaration order.
        m_controls.insert(f.column, c);
    }
    auto* buttons = new QHBoxLayout;
    m_buttons = buttons;
    auto button = [&](const char* name, const QString& text, QKeySequence key, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Not auto-default and focused by Tab only: a click leaves the focus in the field being
        // typed in, and Enter stays with eventFilter.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        connect(b, &QPushButton::clicked, this, slot);
        if (!key.isEmpty())
            connect(new QShortcut(key, this), &QShortcut::activated, this, slot);
        buttons->addWidget(b);
    };
    if (kind.newInEditor)
        button("BTNYENI", QStringLiteral("F2 Yeni Kayıt"), QKeySequence(Qt::Key_F2), [this] { newRecord(); });
    button("BTNKAYDET", QStringLiteral("F5 Kaydet"), QKeySequence(Qt::Key_F5), [this] { saveRecord(); });
    button("BTNDUZELT", QStringLiteral("F8 Düzelt"), QKeySequence(Qt::Key_F8), [this] { editRecord(); });
    // No key of its own, because Esc reaches reject through QDialog.
    button("BTNKAPAT", QStringLiteral("İptal Kapat"), QKeySequence(), [this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addLayout(m_form);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(520, 260);
    refresh();
}

RecordEditor::~RecordEditor() = default;

QLineEdit* RecordEditor::field(const QString& column) const
{
    const FieldControl* c = m_controls.value(column);
    return c ? c->lineEdit() : nullptr;
}

void RecordEditor::copyToEngine()
{
    for (FieldControl* c : std::as_const(m_controls))
        c->store(*m_engine);
}

void RecordEditor::copyFromEngine()
{
    for (FieldControl* c : std::as_const(m_controls))
        c->show(*m_engine);
}

void RecordEditor::refresh()
{
    copyFromEngine();
    m_header->setRecord(m_engine->modeWord(), m_engine->id(), m_engine->created(), m_engine->lastEdit(),
                        m_engine->lockText());
    const RecordKind& kind = m_engine->kind();
    const bool open = editing();
    // A field is editable only while a record is open, when it is not read-only, and when it is
    // not the code while the code is frozen.
    for (FieldControl* c : std::as_const(m_controls))
        c->setEditable(open && !c->def().readOnly && !(c->def().column == kind.codeColumn && codeFrozen()));
    // A used code stays as it is through the edit; the field says so instead of taking typing
    // that the save would quietly drop.
    if (QLineEdit* code = field(kind.codeColumn))
        code->setToolTip(codeFrozen() ? kind.frozenCodeTip : QString());
}

bool RecordEditor::codeFrozen() const
{
    // Only in Edit mode; for a new record the code is never frozen.
    return m_engine->mode() == RecordEngine::Edit && !m_engine->frozenCode().isEmpty();
}

bool RecordEditor::showRecord(int id)
{
    const bool found = m_engine->show(id);
    // Refreshed whether or not the record was found, so the screen matches the state the engine is
    // left in.
    refresh();
    return found;
}

void RecordEditor::setViewOnly(bool viewOnly)
{
    m_viewOnly = viewOnly;
    // Only the buttons are hidden, and their shortcuts stay, so each of these slots checks
    // m_viewOnly itself; BTNYENI may not exist at all.
    for (const char* name : {"BTNYENI", "BTNKAYDET", "BTNDUZELT"})
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name)))
            b->setVisible(!viewOnly);
}

bool RecordEditor::newRecord()
{
    if (m_viewOnly || !m_engine->newRecord())
        return false;
    refresh();
    for (const FieldDef& f : m_engine->kind().fields)
        if (!f.readOnly) { // the first field the user types into
            m_controls.value(f.column)->focusTargets().constFirst()->setFocus();
            break;
        }
    // The baseline is taken after refresh and focus, so the defaults a new record shows do not
    // count as changes.
    markUnchanged();
    return true;
}

bool RecordEditor::editRecord()
{
    if (m_viewOnly || !m_engine->edit())
        return false;
    refresh();
    // The code first, or the first field that takes typing when the code is read-only or frozen.
    const RecordKind& kind = m_engine->kind();
    const FieldDef* code = kind.field(kind.codeColumn);
    const bool codeTakesTyping = code && !code->readOnly && !codeFrozen();
    for (const FieldDef& f : kind.fields)
        if (!f.readOnly && (codeTakesTyping ? f.column == code->column : f.column != kind.codeColumn)) {
            m_controls.value(f.column)->focusTargets().constFirst()->setFocus();
            break;
        }
    markUnchanged();
    return true;
}

void RecordEditor::markUnchanged()
{
    // The controls are copied first, so the engine's baseline is what the screen shows, not what
    // the engine held before.
    copyToEngine();
    m_engine->markUnchanged();
}

bool RecordEditor::editing() const
{
    return m_engine->mode() != RecordEngine::Show;
}

bool RecordEditor::saveRecord()
{
    if (m_viewOnly)
        return false;
    copyToEngine();
    const RecordEngine::SaveResult result = m_engine->save();
    // A duplicate code keeps the record open, with the focus on the code field for correcting it.
    if (result == RecordEngine::SaveResult::DuplicateCode) {
        if (QLineEdit* code = field(m_engine->kind().codeColumn))
            code->setFocus();
        return false;
    }
    if (result != RecordEngine::SaveResult::Saved)
        return false;
    refresh();
    // RecordListScreen::runEditor listens for this to reload its list and locate the record by
    // this id.
    emit saved(m_engine->id().toInt());
    return true;
}

void RecordEditor::reject()
{
    // The close box comes here too (QDialog::closeEvent): "Hayır" keeps the editor open. The
    // engine compares what the screen holds now with what it held when the record was opened.
    if (editing()) {
        setFocus(); // a grid cell being typed in is written first, so it counts as a change
        copyToEngine();
    }
    // If the engine refuses to close, the editor stays open unchanged.
    if (!m_engine->close())
        return;
    refresh();
    QDialog::reject();
}

bool RecordEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && editing()) {
        FieldControl* c = m_focusOwners.value(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only when the user moves on; a dialog or another window taking the focus is no leaving.
        if (c && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason)) {
            auto* target = static_cast<QWidget*>(watched);
            // After the focus has settled: a warning in the middle of a focus change loses it.
            QTimer::singleShot(0, this, [this, c, target] {
                if (!c->leave(*m_engine))
                    target->setFocus();
            });
        }
    }
    // This check applies to every watched widget, whether or not a record is open, and the Enter
    // press is consumed.
    if (isEnterPress(event)) {
        focusNextChild(); // Enter moves on, as in every editor of the program
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void RecordEditor::addPrintButton(std::function<void()> print)
{
    auto* button = new QPushButton(QStringLiteral("F12 Yazdır"), this);
    button->setObjectName(QStringLiteral("BTNYAZDIR"));
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, this, print);
    connect(new QShortcut(QKeySequence(Qt::Key_F12), this), &QShortcut::activated, this, print);
    auto* close = findChild<QPushButton*>(QStringLiteral("BTNKAPAT"));
    close->setText(QStringLiteral("Kapat"));
    m_buttons->insertWidget(m_buttons->indexOf(close), button);
}

void RecordEditor::letFormFillWindow()
{
    auto* box = qobject_cast<QBoxLayout*>(layout());
    if (!box)
        return;
    box->setStretchFactor(m_form, 1);
    // Walks backwards so that removing an item does not shift the indexes still to be visited;
    // every spacer is deleted, including the stretch above the buttons.
    for (int i = box->count() - 1; i >= 0; --i)
        if (box->itemAt(i)->spacerItem())
            delete box->takeAt(i);
}

} // namespace zs
