#pragma once

#include "services/Messages.h"

#include <QStringList>

#include <deque>

namespace zs {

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
    QString firstUnexpected() const { return m_firstUnexpected; }
    int pendingAnswers() const { return int(m_answers.size()); }
    void clear() { m_log.clear(); }

private:
    bool answer(const QString& kind, const QString& text);
    std::deque<Entry> m_log;
    std::deque<bool> m_answers;
    bool m_unexpected = false;
    QString m_firstUnexpected;
};

} // namespace zs
