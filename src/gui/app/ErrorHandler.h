#pragma once

#include "services/Clock.h"

#include <QApplication>

#include <exception>
#include <functional>

namespace zs {

// What the program does with an error that no screen caught (a failed statement, a lost
// connection, a bug): show it, append it to the error log, and let the user go on.
class ErrorHandler {
public:
    struct Report {
        QString message; // one line for the user
        QString details; // driver text, statement, exception type
    };
    using Presenter = std::function<void(const Report& report, const QString& note)>;

    ErrorHandler();

    // zoltavik-hata.log in the program folder; until it is set, errors are only shown.
    void setLogFile(const QString& path) { m_logFile = path; }
    QString logFile() const { return m_logFile; }
    // Replaces the error box (tests record instead of showing).
    void setPresenter(Presenter presenter) { m_presenter = std::move(presenter); }
    // Timestamps of the log lines; the system clock unless set.
    void setClock(const Clock* clock) { m_clock = clock; }

    // Runs `work`; an exception escaping it is handled and `fallback` is answered instead.
    bool guard(const std::function<bool()>& work, bool fallback = false);
    // Shows and logs an exception that was caught elsewhere.
    void handle(std::exception_ptr error);

    static Report describe(std::exception_ptr error);
    // For code that must not throw (a list model asked for rows while a view paints): hands the
    // error to the running program's handler once the current event is over; without our
    // application object (tools, tests) it is only written to the debug output.
    static void report(std::exception_ptr error);

private:
    bool appendToLog(const Report& report) const;

    QString m_logFile;
    Presenter m_presenter;
    Clock m_systemClock;
    const Clock* m_clock = &m_systemClock;
    int m_depth = 0;
};

// The desktop program's application object: every event passes through the handler, so an
// exception thrown by a slot or an event handler never ends the program.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    ErrorHandler& errors() { return m_errors; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    ErrorHandler m_errors;
};

} // namespace zs
