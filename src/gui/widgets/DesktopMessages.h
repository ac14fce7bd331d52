#pragma once

#include "services/Messages.h"

class QWidget;

namespace zs {

// The program's own dialogs, centred on the screen and modal over the window in front.
class DesktopMessages : public Messages {
public:
    void warning(const QString& text) override;
    bool confirm(const QString& question) override;
    using Messages::question;
    bool question(const QString& text, const QString& caption) override;
    using Messages::questionDestructive;
    bool confirmDestructive(const QString& question) override;
    bool questionDestructive(const QString& text, const QString& caption) override;
    void information(const QString& text) override;

    // The error box of the application-wide handler: the message and a note, with the details
    // behind a button.
    static void showError(const QString& message, const QString& note, const QString& details);
};

} // namespace zs
