#pragma once

#include "cli/Options.h"
#include "services/Clock.h"
#include "services/Messages.h"
#include "services/Session.h"

#include <QStringList>

#include <memory>

namespace zs::cli {

// Dialog texts of a batch run go to the error stream; a question is answered yes only when the
// command was given --yes (and then without a word), never otherwise.
class ConsoleMessages : public Messages {
public:
    void setAssumeYes(bool yes) { m_yes = yes; }
    void warning(const QString& text) override;
    bool confirm(const QString& question) override;
    using Messages::question;
    bool question(const QString& text, const QString& caption) override;
    void information(const QString& text) override;

private:
    bool m_yes = false;
};

// A logged-in session for a batch command: `--company CODE` (default: the newest period) and
// `--user CODE` (default: the first administrator), over the Database.ini of the program folder.
// An unknown company or user is refused (UserError). A user with a password logs in with it as at
// the login window: from the environment variable ZOLTAVIK_PASSWORD (a nightly job), else asked on
// the terminal when one is attached; without either, or with a wrong one, the command is refused.
class CliSession {
public:
    static std::unique_ptr<CliSession> open(const Options& options);
    Session& session() { return *m_session; }
    ConsoleMessages& messages() { return m_messages; }

    // The environment variable a batch job gives the user's password in.
    static constexpr const char* passwordVariable = "ZOLTAVIK_PASSWORD";

private:
    CliSession() = default;
    Clock m_clock;
    ConsoleMessages m_messages;
    std::unique_ptr<Session> m_session;
};

// The right a command's screen asks (form key, action); refused with the screen's text.
void requireRight(Session& session, const QString& form, const QString& action);
// Commands of the "Sistem İşlemleri" menu, which only an administrator reaches.
void requireAdministrator(Session& session);

} // namespace zs::cli
