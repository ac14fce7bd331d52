/*
 * Opens a command-line session and answers the program's messages on the console. CliSession::open
 * reads the connection settings from the program folder, picks a company (the first listed, or the
 * one --company names) and a user (the first administrator by ID, or the one --user names), and
 * checks the password if that user has one. It then opens the period database, ensures its schema
 * and builds a Session over both databases. ConsoleMessages writes to stderr. requireRight and
 * requireAdministrator throw UserError so that a command stops before it acts.
 */
#include "cli/CliSession.h"

#include "db/DatabaseIni.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "services/Login.h"
#include "services/ProgramFolder.h"

#include <QSqlQuery>
#include <QTextStream>

#include <termios.h>
#include <unistd.h>

namespace zs::cli {

void ConsoleMessages::warning(const QString& text) { QTextStream(stderr) << "Uyarı: " << text << '\n'; }
bool ConsoleMessages::confirm(const QString& question)
{
    // With m_yes set, every question is answered yes. Otherwise the question is printed with
    // "(Hayır)" and refused, so no prompt can block a batch run.
    if (m_yes)
        return true;
    QTextStream(stderr) << question << " (Hayır)\n";
    return false;
}
// The second argument is ignored; the answer comes from confirm.
bool ConsoleMessages::question(const QString& text, const QString&) { return confirm(text); }
void ConsoleMessages::information(const QString& text) { QTextStream(stderr) << text << '\n'; }

namespace {

// The password of a user who has one: the environment's, else typed on the terminal unseen.
QString passwordOf(const QString& userCode)
{
    // The environment comes first: a variable that is set but empty gives an empty password.
    if (qEnvironmentVariableIsSet(CliSession::passwordVariable))
        return qEnvironmentVariable(CliSession::passwordVariable);
    // Without a terminal there is no one to type, so the command fails at once instead of waiting
    // on stdin.
    if (!isatty(STDIN_FILENO))
        throw UserError(QStringLiteral("%1 kullanıcısının şifresi var. Toplu işlerde şifreyi %2 ortam değişkeninde "
                                       "veriniz ya da komutu bir uçbirimden çalıştırınız.")
                            .arg(userCode, QString::fromLatin1(CliSession::passwordVariable)));
    QTextStream(stderr) << userCode << " kullanıcısının şifresi: " << Qt::flush;
    termios old{};
    // If the terminal's attributes cannot be read, the password is read with echo left on.
    const bool quiet = tcgetattr(STDIN_FILENO, &old) == 0;
    if (quiet) {
        termios hidden = old;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
    }
    const QString typed = QTextStream(stdin).readLine();
    // Echo is restored before returning, so the terminal is not left silent.
    if (quiet)
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
    QTextStream(stderr) << '\n';
    return typed;
}

} // namespace

void requireRight(Session& session, const QString& form, const QString& action)
{
    if (!session.permissions().allowed(form, action))
        throw UserError(QString::fromUtf8(Permissions::refusal));
}

void requireAdministrator(Session& session)
{
    if (!session.user().administrator)
        throw UserError(QString::fromUtf8(Permissions::refusal) +
                        QStringLiteral(" Bu komut yalnızca yönetici kullanıcılar içindir (Sistem İşlemleri)."));
}

std::unique_ptr<CliSession> CliSession::open(const Options& options)
{
    const ProgramFolder folder(ProgramFolder::resolve());
    const ConnectionSettings settings = DatabaseIni(folder.path()).read();
    std::unique_ptr<Database> company = Database::open(settings, companyCatalog());

    const QList<CompanyPeriod> periods = Login(*company).companies();
    const QString wanted = options.text(QStringLiteral("--company"));
    QString code;
    // With no --company, the first listed period is taken; otherwise the first whose code matches.
    for (const CompanyPeriod& p : periods)
        if (wanted.isEmpty() || p.code == wanted) {
            code = p.code;
            break;
        }
    if (code.isEmpty())
        throw UserError(wanted.isEmpty() ? QStringLiteral("Tanımlı şirket yok.")
                                         : QStringLiteral("Şirket bulunamadı: %1").arg(wanted));

    const QString userCode = options.text(QStringLiteral("--user"));
    QSqlQuery q = userCode.isEmpty()
        ? company->exec(QStringLiteral(
              "SELECT KODU, ADI, SYSADMIN, SIFRESI FROM \"USER\" WHERE SYSADMIN = 1 ORDER BY ID LIMIT 1"))
        : company->exec(
              QStringLiteral("SELECT KODU, ADI, SYSADMIN, SIFRESI FROM \"USER\" WHERE KODU = :k ORDER BY ID LIMIT 1"),
              {{QStringLiteral("k"), userCode}});
    if (!q.next())
        throw UserError(userCode.isEmpty() ? QStringLiteral("Yönetici kullanıcı yok.")
                                           : QStringLiteral("Kullanıcı bulunamadı: %1").arg(userCode));
    LoggedInUser user{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() == 1};
    const bool hasPassword = !q.value(3).toString().isEmpty();
    q.finish();
    // The password is asked for only when the stored SIFRESI is not empty.
    if (hasPassword && !Login(*company).authenticate(user.code + u':', passwordOf(user.code)))
        throw UserError(QStringLiteral("%1 kullanıcısının şifresi yanlış.").arg(user.code));

    // The period database is opened only after the user has passed.
    std::unique_ptr<Database> period = Database::open(settings, periodCatalog(code));
    Schema::ensurePeriod(*period);
    // The Session takes s's own m_clock and m_messages, so s must exist before the Session is
    // built.
    std::unique_ptr<CliSession> s(new CliSession);
    s->m_session = std::make_unique<Session>(folder, std::move(company), std::move(period), user, code, s->m_clock,
                                             s->m_messages);
    return s;
}

} // namespace zs::cli
