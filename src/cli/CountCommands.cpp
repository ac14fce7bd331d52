/*
 * Connects the count commands to the stock count code. Each command opens a logged-in session and
 * checks the "Sayim" right with the action its screen uses. It then either saves a handheld file
 * as a draft count or approves a draft. The result is one line on stdout. A refusal travels as
 * UserError to dispatch, which prints it and exits 1.
 */
#include "cli/CliSession.h"
#include "cli/Commands.h"

#include "db/DbError.h"
#include "services/Permissions.h"
#include "stock/CountImport.h"
#include "stock/StockCount.h"

#include <QTextStream>

namespace zs::cli {

namespace {

using Kind = OptionSpec::Kind;

// Every count command asks its right under the form key "Sayim"; only the action differs (EKLE to
// import, YENILE to approve).
void require(Session& session, const char* action)
{
    requireRight(session, QStringLiteral("Sayim"), QString::fromLatin1(action));
}

// A handheld's file becomes a draft count of the warehouse on that day; a refused file saves nothing.
int countImport(const Options& o)
{
    auto cli = CliSession::open(o);
    Session& session = cli->session();
    require(session, "EKLE");
    stock::StockCount count;
    count.depo = o.text(QStringLiteral("--depo"));
    count.tarih = o.date(QStringLiteral("--date"));
    count.aciklama = o.text(QStringLiteral("--text"));
    const stock::CountFile file = stock::readCountFile(session.db(), o.text(QStringLiteral("--file")));
    // A file that could not be read or checked stops the command here, before saveCountDraft, so
    // nothing of it is stored.
    if (!file.ok())
        throw UserError(file.error);
    const int id = stock::saveCountDraft(session, count, file.counted);
    // The summary's last character is dropped so the summary fits inside the parentheses.
    QTextStream(stdout) << "Sayım taslağı kaydedildi: " << id << " (" << file.summary().chopped(1) << ")\n";
    return 0;
}

int countApprove(const Options& o)
{
    auto cli = CliSession::open(o);
    Session& session = cli->session();
    require(session, "YENILE");
    const stock::ApprovedCount done = stock::approveCount(session, o.number(QStringLiteral("--id")));
    QTextStream out(stdout);
    // A fisId of 0 means approval found no difference, so no SAYIM voucher was written and there
    // is no number to show.
    if (done.fisId == 0)
        out << "Sayım onaylandı; fark yok, fiş yazılmadı.\n";
    else
        out << "Sayım onaylandı: fiş " << done.fisNo << " (" << done.surplusLines << " fazla, " << done.shortageLines
            << " eksik)\n";
    return 0;
}

} // namespace

QList<Command> countCommands()
{
    return {
        {{QStringLiteral("count"), QStringLiteral("import")},
         QStringLiteral(
             "El terminalinin sayım dosyasını (stok kodu, miktar; .csv ya da .xlsx) taslak sayım olarak kaydeder."),
         {{QStringLiteral("--depo"), Kind::Text, true, QStringLiteral("KOD"), QStringLiteral("sayılan depo")},
          {QStringLiteral("--date"), Kind::Date, true, QStringLiteral("GG.AA.YYYY"), QStringLiteral("sayım günü")},
          {QStringLiteral("--file"), Kind::Text, true, QStringLiteral("DOSYA"), QStringLiteral("sayım dosyası")},
          {QStringLiteral("--text"), Kind::Text, false, QStringLiteral("METİN"), QStringLiteral("açıklama")}},
         countImport},
        {{QStringLiteral("count"), QStringLiteral("approve")},
         QStringLiteral("Taslak sayımı onaylar: farklar SAYIM fişi olarak depoya işlenir."),
         {{QStringLiteral("--id"), Kind::Number, true, QStringLiteral("NO"), QStringLiteral("sayım numarası")}},
         countApprove},
    };
}

} // namespace zs::cli
