// The desktop program: Database.ini, company database, login, period database, main window.
#include "app/ErrorHandler.h"
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "app/TurkishTexts.h"
#include "owner/DaySummaryScreen.h"
#include "services/Login.h"
#include "services/Session.h"
#include "widgets/DesktopMessages.h"

#include <QCommandLineParser>
#include <QLocale>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

namespace {

// A start-up failure: shown, also written to the terminal for whoever started the program there.
int fail(zs::Messages& messages, const QString& text)
{
    QTextStream(stderr) << text << '\n';
    messages.warning(text);
    return 1;
}

// Saves a picture of a window once it has painted, then ends the program (documentation).
void screenshotLater(QWidget* window, const QString& file)
{
    QTimer::singleShot(800, window, [window, file] {
        const bool saved = window->grab().save(file);
        QTextStream(stderr) << (saved ? QStringLiteral("Ekran görüntüsü kaydedildi: ")
                                      : QStringLiteral("Ekran görüntüsü kaydedilemedi: "))
                            << file << '\n';
        QCoreApplication::exit(saved ? 0 : 1);
    });
}

int run(zs::Application& app, zs::DesktopMessages& messages)
{
    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Zoltavik Stok"));
    args.addHelpOption();
    const QCommandLineOption autologin(QStringLiteral("autologin"),
                                       QStringLiteral("Log in as this user (only users without a password) "
                                                      "to the newest company period."),
                                       QStringLiteral("CODE"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the first window to FILE and exit."),
                                        QStringLiteral("FILE"));
    args.addOption(autologin);
    args.addOption(screenshot);
    args.process(app);

    const zs::ProgramFolder folder(zs::ProgramFolder::resolve());
    app.errors().setLogFile(folder.errorLog());
    zs::Clock clock;

    zs::Startup startup(folder);
    if (const QString error = startup.openCompany(); !error.isEmpty())
        return fail(messages, error);

    zs::LoggedInUser user;
    QString companyCode;
    if (args.isSet(autologin)) {
        const zs::Login login(startup.company());
        const auto found = login.authenticate(args.value(autologin) + u':', QString());
        if (!found)
            return fail(messages, QStringLiteral("Otomatik giriş yapılamadı: %1 (yalnız şifresi olmayan kullanıcılar).")
                                      .arg(args.value(autologin)));
        user = *found;
        companyCode = login.companies().first().code;
    } else {
        zs::LoginWindow login(startup.company(), messages);
        if (args.isSet(screenshot)) {
            login.show();
            screenshotLater(&login, args.value(screenshot));
            return app.exec();
        }
        // A cancelled login ends the program without a word.
        if (login.exec() != QDialog::Accepted)
            return 0;
        user = login.user();
        companyCode = login.companyCode();
    }

    if (const QString error = startup.openPeriod(companyCode); !error.isEmpty())
        return fail(messages, error);
    const std::unique_ptr<zs::Session> session = startup.createSession(user, companyCode, clock, messages);
    zs::Tanaform window(*session);
    window.showMaximized();
    if (args.isSet(screenshot)) {
        // Without a window manager "maximised" means nothing: take the screen's size.
        if (QScreen* screen = window.screen())
            window.setGeometry(screen->availableGeometry());
        screenshotLater(&window, args.value(screenshot));
    } else {
        // The owner's morning: the day's summary over the main window, when the setting asks for it.
        QTimer::singleShot(0, &window, [&session, &window] { zs::openDaySummaryAtStart(*session, &window); });
    }
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    zs::prepareTurkishLocale();
    zs::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zoltavik"));
    QCoreApplication::setApplicationVersion(QStringLiteral("0.1"));
    // Numbers and dates are shown the Turkish way ("1.234,56", "15.03.2025").
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Qt's own texts (context menus, "Show Details...", the file dialog) in Turkish.
    zs::installTurkishTexts(app);

    zs::DesktopMessages messages;
    // Anything thrown before the event loop runs (or after it ends) gets the same treatment as
    // inside it: shown, logged, and the program ends with an error status instead of a crash.
    int status = 1;
    app.errors().guard([&] {
        status = run(app, messages);
        return true;
    });
    return status;
}
