/*
 * Wraps a DateEdit in one row with a today button and a clear button, and maps the editor's lowest
 * date to an invalid QDate in both directions. setDate turns an invalid date into that lowest
 * date, which the editor shows as blank, and date turns it back. Callers therefore only ever see a
 * real date or an invalid one.
 */
#include "widgets/DateField.h"

#include "services/Session.h"
#include "widgets/DateEdit.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace zs {

namespace {
// The editor's lowest date stands for "no date" and shows as blank.
const QDate noDate(1900, 1, 1);
} // namespace

DateField::DateField(const QString& objectName, Session& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_edit(new DateEdit(&session.messages(), this)),
      m_today(new QToolButton(this)), m_clear(new QToolButton(this))
{
    m_edit->setObjectName(objectName);
    m_edit->setCalendarPopup(true);
    m_edit->setMinimumDate(noDate);
    // The minimum date shows as this blank text instead of 01.01.1900.
    m_edit->setSpecialValueText(QStringLiteral(" "));
    m_today->setObjectName(objectName + QStringLiteral("BUGUN"));
    m_today->setText(QStringLiteral("Bugün"));
    m_today->setToolTip(QStringLiteral("Bugünün tarihi"));
    // Because the buttons take no focus, Tab moves past them to the next field.
    m_today->setFocusPolicy(Qt::NoFocus);
    m_clear->setObjectName(objectName + QStringLiteral("SIL"));
    m_clear->setText(QStringLiteral("×"));
    m_clear->setToolTip(QStringLiteral("Tarihi sil"));
    m_clear->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_today);
    layout->addWidget(m_clear);
    connect(m_today, &QToolButton::clicked, this, [this] { setDate(m_session.clock().today()); });
    connect(m_clear, &QToolButton::clicked, this, [this] { setDate({}); });
    setFocusProxy(m_edit);
}

QDateEdit* DateField::editor() const
{
    return m_edit;
}

QDate DateField::date() const
{
    const QDate d = m_edit->date();
    // Example: a cleared field holds 1900-01-01 and answers QDate(); any other date passes through
    // unchanged.
    return d == noDate ? QDate() : d;
}

void DateField::setDate(const QDate& date)
{
    m_edit->setDate(date.isValid() ? date : noDate);
}

void DateField::setEditable(bool editable)
{
    m_edit->setReadOnly(!editable);
    m_edit->setEnabled(editable);
    m_today->setEnabled(editable);
    m_clear->setEnabled(editable);
}

} // namespace zs
