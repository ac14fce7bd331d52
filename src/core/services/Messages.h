#pragma once

#include <QString>

namespace zs {

// Every dialog text a screen or a service shows goes through here. The desktop draws the
// program's dialogs; tests install a scripted one that records and answers from a queue.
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

} // namespace zs
