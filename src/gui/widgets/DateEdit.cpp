#include "widgets/DateEdit.h"

#include "services/Messages.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace zs {

namespace {

bool isSeparator(const QString& text)
{
    return text == QLatin1String(".") || text == QLatin1String(",") || text == QLatin1String("/") ||
           text == QLatin1String("-");
}

} // namespace

DateEdit::DateEdit(Messages* messages, QWidget* parent) : QDateEdit(parent), m_messages(messages)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
}

DateEdit* DateEdit::create(Messages& messages, QWidget* parent, const QString& objectName, const QDate& day)
{
    auto* edit = new DateEdit(&messages, parent);
    edit->setObjectName(objectName);
    edit->setCalendarPopup(true);
    if (day.isValid())
        edit->setDate(day);
    return edit;
}

QString DateEdit::refusal(const QString& typed)
{
    return QStringLiteral("Böyle bir tarih yok: %1. Tarihi GG.AA.YYYY olarak yazınız (örnek: 28.02.2026).")
        .arg(typed);
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    const int key = event->key();
    const bool digit = text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128;
    if (digit || (m_typing && isSeparator(text))) {
        if (!m_typing) {
            m_typing = true;
            m_before = date();
            m_typed.clear();
        }
        if (digit)
            m_typed += text;
        else if (!m_typed.isEmpty() && !m_typed.endsWith(u'.') && m_typed.count(u'.') < 2)
            m_typed += u'.';
        showTyped();
        const QStringList parts = m_typed.split(u'.');
        // The eighth digit, or a four-digit year after two dots, completes the date.
        if ((parts.size() == 1 && m_typed.size() == 8) || (parts.size() == 3 && parts.last().size() == 4))
            finishTyping();
        event->accept();
        return;
    }
    if (m_typing) {
        if (key == Qt::Key_Backspace) {
            m_typed.chop(1);
            if (m_typed.isEmpty())
                cancelTyping();
            else
                showTyped();
            event->accept();
            return;
        }
        if (key == Qt::Key_Escape) {
            cancelTyping();
            event->accept();
            return;
        }
        // Any other key (Enter, an arrow, Tab) first takes what was typed.
        if (!finishTyping()) {
            event->accept();
            return;
        }
    }
    QDateEdit::keyPressEvent(event);
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    // Before the editor reads its text back: it would make some date of the digits shown.
    if (m_typing)
        finishTyping();
    QDateEdit::focusOutEvent(event);
}

void DateEdit::mousePressEvent(QMouseEvent* event)
{
    if (m_typing && !finishTyping())
        return;
    QDateEdit::mousePressEvent(event);
}

void DateEdit::wheelEvent(QWheelEvent* event)
{
    if (m_typing && !finishTyping())
        return;
    QDateEdit::wheelEvent(event);
}

void DateEdit::showTyped()
{
    QString shown = m_typed;
    if (!shown.contains(u'.')) {
        if (shown.size() > 4)
            shown.insert(4, u'.');
        if (shown.size() > 2)
            shown.insert(2, u'.');
    }
    const QSignalBlocker quiet(lineEdit()); // the editor would take the digits for a date at once
    lineEdit()->setText(shown);
    lineEdit()->setCursorPosition(int(shown.size()));
}

void DateEdit::cancelTyping()
{
    m_typing = false;
    m_typed.clear();
    setDate(m_before); // shows the date again, the same date too
}

std::optional<QDate> DateEdit::typedDate() const
{
    QStringList parts;
    if (m_typed.contains(u'.')) {
        parts = m_typed.split(u'.');
        if (parts.last().isEmpty())
            parts.removeLast();
    } else if (m_typed.size() <= 2) {
        parts = {m_typed};
    } else if (m_typed.size() == 4) {
        parts = {m_typed.left(2), m_typed.mid(2)};
    } else if (m_typed.size() == 6 || m_typed.size() == 8) {
        parts = {m_typed.left(2), m_typed.mid(2, 2), m_typed.mid(4)};
    } else {
        return std::nullopt;
    }
    // A day alone or a day and month keep what the field showed; an empty field has nothing to keep.
    const bool emptyBefore =
        !m_before.isValid() || (m_before == minimumDate() && !specialValueText().isEmpty());
    if (parts.isEmpty() || parts.size() > 3 || (parts.size() < 3 && emptyBefore))
        return std::nullopt;
    for (const QString& p : std::as_const(parts))
        if (p.isEmpty() || p.size() > 4)
            return std::nullopt;
    const int day = parts.at(0).toInt();
    const int month = parts.size() > 1 ? parts.at(1).toInt() : m_before.month();
    int year = m_before.year();
    if (parts.size() > 2) {
        const QString y = parts.at(2);
        if (y.size() != 2 && y.size() != 4)
            return std::nullopt;
        year = y.size() == 2 ? 2000 + y.toInt() : y.toInt();
    }
    const QDate d(year, month, day);
    if (!d.isValid() || d < minimumDate() || d > maximumDate() ||
        (d == minimumDate() && !specialValueText().isEmpty()))
        return std::nullopt;
    return d;
}

bool DateEdit::finishTyping()
{
    if (!m_typing)
        return true;
    const std::optional<QDate> d = typedDate();
    const QString shown = lineEdit()->text();
    if (d) {
        m_typing = false;
        m_typed.clear();
        setDate(*d);
        return true;
    }
    cancelTyping();
    // After the focus has settled: a dialog in the middle of a focus change would lose it. The
    // field then takes the focus back, its date selected for typing again.
    QPointer<DateEdit> self(this);
    QTimer::singleShot(0, this, [self, shown] {
        if (!self)
            return;
        if (self->m_messages)
            self->m_messages->warning(refusal(shown));
        self->setFocus(Qt::OtherFocusReason);
        self->selectAll();
    });
    return false;
}

} // namespace zs
