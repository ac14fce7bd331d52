#include "widgets/RecordEditor.h"

#include "services/Session.h"
#include "widgets/HeaderPanel.h"
#include "widgets/ReadOnlyLook.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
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
        auto* edit = new QLineEdit(this);
        edit->setObjectName(f.objectName);
        if (f.limit > 0)
            edit->setMaxLength(f.limit);
        edit->installEventFilter(this);
        if (placement == FieldPlacement::Rows)
            m_form->addRow(f.label, edit);
        m_fields.insert(f.column, edit);
    }
    auto* buttons = new QHBoxLayout;
    m_buttons = buttons;
    auto button = [&](const char* name, const QString& text, QKeySequence key, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        connect(b, &QPushButton::clicked, this, slot);
        if (!key.isEmpty())
            connect(new QShortcut(key, this), &QShortcut::activated, this, slot);
        buttons->addWidget(b);
    };
    button("BTNYENI", QStringLiteral("F2 Yeni Kayıt"), QKeySequence(Qt::Key_F2), [this] { newRecord(); });
    button("BTNKAYDET", QStringLiteral("F5 Kaydet"), QKeySequence(Qt::Key_F5), [this] { saveRecord(); });
    button("BTNDUZELT", QStringLiteral("F8 Düzelt"), QKeySequence(Qt::Key_F8), [this] { editRecord(); });
    button("BTNKAPAT", QStringLiteral("İptal Kapat"), QKeySequence(), [this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addLayout(m_form);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(420);
    resize(520, 260);
    refresh();
}

RecordEditor::~RecordEditor() = default;

void RecordEditor::copyToEngine()
{
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
        m_engine->setValue(it.key(), it.value()->text());
}

void RecordEditor::copyFromEngine()
{
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
        it.value()->setText(m_engine->value(it.key()));
}

void RecordEditor::refresh()
{
    copyFromEngine();
    m_header->setRecord(m_engine->modeWord(), m_engine->id(), m_engine->created(), m_engine->lastEdit(),
                        m_engine->lockText());
    const RecordKind& kind = m_engine->kind();
    const bool editing = m_engine->mode() != RecordEngine::Show;
    for (const FieldDef& f : kind.fields)
        if (QLineEdit* e = m_fields.value(f.column))
            setReadOnlyLook(e, !editing || f.readOnly || (f.column == kind.codeColumn && codeFrozen()));
    // A used code stays as it is through the edit; the field says so instead of taking typing
    // that the save would quietly drop.
    if (QLineEdit* code = m_fields.value(kind.codeColumn))
        code->setToolTip(codeFrozen() ? kind.frozenCodeTip : QString());
}

bool RecordEditor::codeFrozen() const
{
    return m_engine->mode() == RecordEngine::Edit && !m_engine->frozenCode().isEmpty();
}

bool RecordEditor::showRecord(int id)
{
    const bool found = m_engine->show(id);
    refresh();
    return found;
}

bool RecordEditor::newRecord()
{
    if (!m_engine->newRecord())
        return false;
    refresh();
    if (!m_engine->kind().fields.isEmpty())
        m_fields.value(m_engine->kind().fields.first().column)->setFocus();
    return true;
}

bool RecordEditor::editRecord()
{
    if (!m_engine->edit())
        return false;
    refresh();
    // The code first, or the first field that takes typing when the code is frozen.
    QLineEdit* first = m_fields.value(m_engine->kind().codeColumn);
    for (const FieldDef& f : m_engine->kind().fields)
        if (!first || first->isReadOnly())
            first = m_fields.value(f.column);
    if (first)
        first->setFocus();
    return true;
}

bool RecordEditor::saveRecord()
{
    copyToEngine();
    const RecordEngine::SaveResult result = m_engine->save();
    if (result == RecordEngine::SaveResult::DuplicateCode) {
        if (QLineEdit* code = m_fields.value(m_engine->kind().codeColumn))
            code->setFocus();
        return false;
    }
    if (result != RecordEngine::SaveResult::Saved)
        return false;
    refresh();
    emit saved(m_engine->id().toInt());
    return true;
}

void RecordEditor::reject()
{
    // The close box comes here too (QDialog::closeEvent): "Hayır" keeps the editor open.
    if (!m_engine->close())
        return;
    refresh();
    QDialog::reject();
}

bool RecordEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild(); // Enter moves on, as in every editor of the program
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zs
