/*
 * Read-out and answering side of the scripted message double. texts and warnings filter the log,
 * and answer logs each question, then takes its reply from the front of the queue.
 */
#include "support/ScriptedMessages.h"

namespace zs {

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const Entry& e : m_log)
        out << e.text;
    return out;
}

QStringList ScriptedMessages::warnings() const
{
    QStringList out;
    for (const Entry& e : m_log)
        if (e.kind == QLatin1String("warning"))
            out << e.text;
    return out;
}

// With an empty queue, the question gets "no". Only the first unexpected text is kept, so later
// stray questions cannot hide it.
bool ScriptedMessages::answer(const QString& kind, const QString& text)
{
    m_log.push_back({kind, text});
    if (m_answers.empty()) {
        if (!m_unexpected)
            m_firstUnexpected = text;
        m_unexpected = true;
        return false;
    }
    const bool yes = m_answers.front();
    m_answers.pop_front();
    return yes;
}

} // namespace zs
