#pragma once

#include <QDateEdit>

#include <optional>

namespace zs {

class Messages;

// A date field as a clerk types dates. Digits typed replace the whole date wherever the cursor
// stands ("31122025", "31.12.25"; "5" or "0503" keep the shown month and year), and the date is
// taken when the field is left, Enter is pressed or the eighth digit typed. A date that does not
// exist ("31022026") is refused with a message and the field keeps the date it held: nothing is
// moved to a neighbouring day. Arrows, wheel and calendar work as in any date editor.
class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    // `messages` reports a refused date; without it the field only goes back to its date.
    explicit DateEdit(Messages* messages, QWidget* parent = nullptr);
    // A named date field with the calendar to pick from, showing `day` (when valid).
    static DateEdit* create(Messages& messages, QWidget* parent, const QString& objectName, const QDate& day = {});

    // True while typed digits wait to become the date.
    bool typing() const { return m_typing; }
    // Takes what was typed now: false (with the message, the old date kept) when it is no date.
    bool finishTyping();

    // "Böyle bir tarih yok: 31.02.2026. ..." for a refused text.
    static QString refusal(const QString& typed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void showTyped();
    void cancelTyping();
    std::optional<QDate> typedDate() const;

    Messages* m_messages;
    bool m_typing = false;
    QString m_typed; // digits and dots as typed
    QDate m_before;  // the date the field held when the typing began
};

} // namespace zs
