/*
 * Pairs a read-only code line edit with a combo box of names. Each combo item stores its code as
 * item data, so the code is taken from the chosen item, not looked up by name. setCode and
 * setChoices change the two controls with the combo's signals blocked and emit nothing.
 * codeChanged is emitted only when the user picks a name or presses Delete in the combo. An event
 * filter sends clicks on the code to the combo.
 */
#include "widgets/CodeNameField.h"

#include "widgets/ReadOnlyLook.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace zs {

CodeNameField::CodeNameField(const QString& codeName, const QString& listName, QWidget* parent)
    : QWidget(parent), m_code(new QLineEdit(this)), m_names(new QComboBox(this))
{
    m_code->setObjectName(codeName);
    // The code is chosen through the names: it looks read-only, and a click on it goes to the
    // drop-down, so what is typed next never lands in another field.
    setReadOnlyLook(m_code, true);
    m_code->setFocusPolicy(Qt::NoFocus);
    m_code->setMaximumWidth(80);
    m_code->setToolTip(QStringLiteral("Kod yandaki listeden seçilir."));
    m_code->installEventFilter(this);
    m_names->setObjectName(listName);
    m_names->setMinimumWidth(160);
    m_names->installEventFilter(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_code);
    layout->addWidget(m_names, 1);
    // QComboBox::activated fires only for a user's choice. Choices made in code therefore never
    // emit codeChanged.
    connect(m_names, &QComboBox::activated, this, [this](int index) {
        m_code->setText(m_names->itemData(index).toString());
        emit codeChanged(code());
    });
}

void CodeNameField::setChoices(const QList<std::pair<QString, QString>>& choices)
{
    // The current code is read before clearing, then set again on the new items. A code that is no
    // longer offered stays in the code field with no name selected.
    const QString current = code();
    QSignalBlocker block(m_names);
    m_names->clear();
    for (const auto& [c, name] : choices)
        m_names->addItem(name, c);
    setCode(current);
}

QString CodeNameField::code() const
{
    return m_code->text();
}

void CodeNameField::setCode(const QString& code)
{
    m_code->setText(code);
    QSignalBlocker block(m_names);
    // findData answers -1 for a code with no item, and -1 clears the combo's selection. An empty
    // code is sent straight to -1.
    m_names->setCurrentIndex(code.isEmpty() ? -1 : m_names->findData(code));
}

void CodeNameField::setEditable(bool editable)
{
    m_names->setEnabled(editable);
}

bool CodeNameField::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the code is always swallowed. It moves focus to the combo only while the combo is
    // enabled, so a read-only field does not hand out focus.
    if (watched == m_code && event->type() == QEvent::MouseButtonPress) {
        if (m_names->isEnabled())
            m_names->setFocus(Qt::MouseFocusReason);
        return true;
    }
    // setCode blocks the combo's signals and does not emit, so the clear is announced here with an
    // empty code.
    if (watched == m_names && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && m_names->isEnabled()) {
        setCode({});
        emit codeChanged({});
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zs
