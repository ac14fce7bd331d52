/*
 * Shows a record's id, created and last-edit texts and lock text in read-only boxes on a grid.
 * setRecord fills all four boxes and sets the group box title to the mode word.
 */
#include "widgets/HeaderPanel.h"

#include "widgets/ReadOnlyLook.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace zs {

namespace {
QLineEdit* readOnly(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    setReadOnlyLook(e, true);
    // The read-only boxes take no focus, so moving through the form skips the header.
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}
} // namespace

HeaderPanel::HeaderPanel(QWidget* parent)
    : QGroupBox(parent), m_id(readOnly(this, QStringLiteral("TXTID"))),
      m_created(readOnly(this, QStringLiteral("TXTKULLANICI"))),
      m_lastEdit(readOnly(this, QStringLiteral("TXTSONTARIHKULLANICI"))), m_lock(readOnly(this, QStringLiteral("TXTMODU")))
{
    setObjectName(QStringLiteral("PNLBASLIK"));
    m_id->setMaximumWidth(90);
    m_lock->setMaximumWidth(30);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Id No ......"), this), 0, 0);
    grid->addWidget(m_id, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Mod :"), this), 0, 2);
    grid->addWidget(m_lock, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Kayıt :"), this), 1, 0);
    // The two longer texts span columns 1 to 3 of their rows, and column 1 takes the extra width.
    grid->addWidget(m_created, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Son Değişiklik :"), this), 2, 0);
    grid->addWidget(m_lastEdit, 2, 1, 1, 3);
    grid->setColumnStretch(1, 1);
}

void HeaderPanel::setRecord(const QString& modeWord, const QString& id, const QString& created, const QString& lastEdit,
                       const QString& lock)
{
    // Each call overwrites all four boxes, so a text passed empty is shown blank.
    setTitle(modeWord);
    m_id->setText(id);
    m_created->setText(created);
    m_lastEdit->setText(lastEdit);
    m_lock->setText(lock);
}

} // namespace zs
