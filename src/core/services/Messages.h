#pragma once

#include <QString>
#include <QStringList>

#include <deque>

namespace zs {

// Every dialog text a screen or a service shows goes through here. The desktop draws the
// program's dialogs; tests install ScriptedMessages, which records and answers from a queue.
class Messages {
public:
    virtual ~Messages() = default;
    // Warning dialog: caption "Uyarı", one button "Tamam".
    virtual void warning(const QString& text) = 0;
    // Confirmation dialog with "Evet" and "Hayır"; true for "Evet".
    virtual bool confirm(const QString& question) = 0;
    // The system question box with Yes and No; its caption is "Soru" unless a command names its own
    // ("Dikkat" before a long rebuild).
    virtual bool question(const QString& text, const QString& caption) = 0;
    bool question(const QString& text) { return question(text, QStringLiteral("Soru")); }
    // Plain information box ("İşlem bitti").
    virtual void information(const QString& text) = 0;
    // The confirmation and the question box for a step that cannot be undone (a delete, freeing
    // another workstation's lock, overwriting prices): "Hayır" is the default button, so Enter
    // never says yes to it.
    virtual bool confirmDestructive(const QString& question) { return confirm(question); }
    virtual bool questionDestructive(const QString& text, const QString& caption) { return question(text, caption); }
    bool questionDestructive(const QString& text) { return questionDestructive(text, QStringLiteral("Soru")); }
};

// A test double: records every text with its kind, and answers questions from a queue. A question
// that was not expected (empty queue) is recorded as such, so the test fails on it.
class ScriptedMessages : public Messages {
public:
    struct Entry {
        QString kind; // "warning", "confirm", "question", "information"
        QString text;
        QString caption;          // of a question box
        bool destructive = false; // asked with "Hayır" as the default button
    };

    using Messages::question;
    using Messages::questionDestructive;

    void warning(const QString& text) override { m_log.push_back({QStringLiteral("warning"), text}); }
    void information(const QString& text) override { m_log.push_back({QStringLiteral("information"), text}); }
    bool confirm(const QString& question) override { return answer(QStringLiteral("confirm"), question); }
    bool question(const QString& text, const QString& caption) override
    {
        const bool yes = answer(QStringLiteral("question"), text);
        m_log.back().caption = caption;
        return yes;
    }
    bool confirmDestructive(const QString& question) override
    {
        const bool yes = confirm(question);
        m_log.back().destructive = true;
        return yes;
    }
    bool questionDestructive(const QString& text, const QString& caption) override
    {
        const bool yes = question(text, caption);
        m_log.back().destructive = true;
        return yes;
    }

    void answerNext(bool yes) { m_answers.push_back(yes); }
    const std::deque<Entry>& log() const { return m_log; }
    QStringList texts() const;
    QStringList warnings() const;
    QString last() const { return m_log.empty() ? QString() : m_log.back().text; }
    bool unexpectedQuestion() const { return m_unexpected; }
    int pendingAnswers() const { return int(m_answers.size()); }
    void clear() { m_log.clear(); }

private:
    bool answer(const QString& kind, const QString& text);
    std::deque<Entry> m_log;
    std::deque<bool> m_answers;
    bool m_unexpected = false;
};

} // namespace zs
