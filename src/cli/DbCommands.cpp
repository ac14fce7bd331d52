/*
 * Runs the administrator's book check over the open period, optionally repairing, and turns the
 * result into the exit code. Progress steps go to stderr and the report to stdout, so the report
 * can be redirected on its own.
 */
#include "cli/CliSession.h"
#include "cli/Commands.h"

#include "db/DbError.h"
#include "stock/BookCheck.h"

#include <QTextStream>

namespace zs::cli {

namespace {

using Kind = OptionSpec::Kind;

// The administrator's check of the books: exit 0 when clean, 1 when something was found (also
// when --repair mended it: the log shows what).
int check(const Options& o)
{
    auto cli = CliSession::open(o);
    Session& session = cli->session();
    requireAdministrator(session);
    const bool repair = o.has(QStringLiteral("--repair"));
    QTextStream err(stderr);
    // Each step name is flushed at once, so a long check shows where it is while it runs.
    const stock::BookCheck result = stock::checkBooks(session, repair, [&](const QString& step) {
        err << step << "...\n";
        err.flush();
    });
    QTextStream(stdout) << stock::bookCheckText(result, repair);
    // Exit 1 whenever the result is not clean, even after --repair has mended what it found.
    return result.clean() ? 0 : 1;
}

} // namespace

QList<Command> dbCommands()
{
    return {
        {{QStringLiteral("db"), QStringLiteral("check")},
         QStringLiteral("Dönemin bütün defterini okur ve olmaması gerekenleri sayılarıyla ve ilk örnekleriyle yazar "
                        "(fişi ya da kartı olmayan satırlar, satırlarına uymayan fiş toplamları ve numaraları, kopya "
                        "fiş numaraları, yeniden hesaplamanın değiştireceği maliyetler, geride kalmış sayaçlar, fişi "
                        "silinmiş onaylı sayımlar). Çıkış kodu 0 temiz, 1 sorun bulundu."),
         {{QStringLiteral("--repair"), Kind::Flag, false, {},
           QStringLiteral("güvenle onarılabilenleri tek işlemde onarır ve ne yaptığını yazar")}},
         check},
    };
}

} // namespace zs::cli
