#include "app/ErrorHandler.h"

#include "db/DbError.h"
#include "widgets/DesktopMessages.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <typeinfo>

namespace zs {

ErrorHandler::ErrorHandler()
    : m_presenter([](const Report& report, const QString& note) {
          DesktopMessages::showError(report.message, note, report.details);
      })
{
}

bool ErrorHandler::guard(const std::function<bool()>& work, bool fallback)
{
    try {
        return work();
    } catch (...) {
        handle(std::current_exception());
    }
    return fallback;
}

ErrorHandler::Report ErrorHandler::describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DbError& e) {
        // Busy, a lost connection and a value taken twice say what to do; the rest names the step.
        if (e.cause() != DbError::Cause::Other)
            return {e.userText(), e.details()};
        return {QStringLiteral("Veritabanı hatası: ") + e.message(), e.details()};
    } catch (const UserError& e) {
        return {e.message(), {}};
    } catch (const std::exception& e) {
        return {QStringLiteral("Beklenmeyen hata: ") + QString::fromLocal8Bit(e.what()),
                QStringLiteral("Tür: ") + QString::fromLatin1(typeid(e).name())};
    } catch (...) {
        return {QStringLiteral("Beklenmeyen hata."), {}};
    }
}

void ErrorHandler::handle(std::exception_ptr error)
{
    const Report report = describe(error);
    const bool logged = appendToLog(report);
    // An error raised while an error box is already up (a timer, a repaint) is logged only, so a
    // failing event cannot pile up boxes without end.
    if (m_depth > 0)
        return;
    QString note = QStringLiteral("Çalışmaya devam edebilirsiniz.");
    if (logged)
        note += QStringLiteral(" Hata kaydı: ") + m_logFile;
    ++m_depth;
    try {
        m_presenter(report, note);
    } catch (...) {
        // Nothing sensible is left to do when the error box itself fails.
    }
    --m_depth;
}

bool ErrorHandler::appendToLog(const Report& report) const
{
    if (m_logFile.isEmpty())
        return false;
    QFile file(m_logFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << m_clock->now().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) << "  " << report.message << '\n';
    if (!report.details.isEmpty())
        for (const QString& line : report.details.split(u'\n'))
            out << "    " << line << '\n';
    out << '\n';
    out.flush();
    return file.error() == QFileDevice::NoError;
}

void ErrorHandler::report(std::exception_ptr error)
{
    auto* app = dynamic_cast<Application*>(QCoreApplication::instance());
    if (!app) {
        qWarning().noquote() << describe(error).message;
        return;
    }
    // Shown once the current event (a paint, a scroll) is over: a dialog in the middle of it
    // would start painting again from inside the paint.
    QTimer::singleShot(0, app, [app, error] { app->errors().handle(error); });
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    return m_errors.guard([&] { return QApplication::notify(receiver, event); });
}

} // namespace zs
