#include "cli/Commands.h"
#include "cli/CliSession.h"
#include "cli/ReportOutput.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "reports/ListReports.h"
#include "reports/QueryReports.h"
#include "reports/TemplateStore.h"
#include "services/ProgramFolder.h"
#include "services/SpreadsheetExport.h"

#include <QTextStream>

namespace zs::cli {

namespace {

// The rows a report name prints: a known list, or a query report file of that name.
ReportData dataFor(Database& period, const ProgramFolder& folder, const QString& name)
{
    if (auto data = reportDataByName(period, folder, name))
        return *data;
    throw UserError(QStringLiteral("\"%1\" adında bir liste ya da sorgu raporu yok.").arg(name));
}

int report(const Options& o)
{
    QTextStream out(stdout);
    const QString name = o.text(QStringLiteral("--name"));
    const QString pdf = o.text(QStringLiteral("--pdf"));
    auto cli = CliSession::open(o);
    Database& period = cli->session().db();
    const TemplateEntry entry = chooseTemplate(period, name, o.text(QStringLiteral("--template")));
    writeReportPdf(cli->session(), entry, dataFor(period, cli->session().folder(), name), pdf);
    out << "PDF yazıldı: " << pdf << " (şablon " << entry.id << ")\n";
    return 0;
}

int exportList(const Options& o)
{
    QTextStream out(stdout);
    const QString xlsx = o.text(QStringLiteral("--xlsx"));
    auto cli = CliSession::open(o);
    const ReportData data = dataFor(cli->session().db(), cli->session().folder(), o.text(QStringLiteral("--name")));
    const ReportDataset& rows = data.datasets().first();
    if (const QString error = writeSpreadsheet(xlsx, rows.columns, rows.rows); !error.isEmpty())
        throw UserError(error);
    out << "Tablo dosyası yazıldı: " << xlsx << " (" << rows.rows.size() << " satır)\n";
    return 0;
}

} // namespace

QList<Command> reportCommands()
{
    using Kind = OptionSpec::Kind;
    const OptionSpec name{QStringLiteral("--name"), Kind::Text, true, QStringLiteral("RAPORADI"),
                          QStringLiteral("liste ya da sorgu raporunun adı (DepoListesi, StokListesi ...)")};
    return {
        {{QStringLiteral("report")},
         QStringLiteral("Bir listenin ya da sorgu raporunun etkin şablonunu PDF dosyasına yazar."),
         {name,
          {QStringLiteral("--template"), Kind::Number, false, QStringLiteral("NO"), QStringLiteral("şablon numarası (verilmezse ilk etkin şablon)")},
          {QStringLiteral("--pdf"), Kind::Text, true, QStringLiteral("DOSYA"), QStringLiteral("yazılacak PDF dosyası")}},
         report},
        {{QStringLiteral("export")},
         QStringLiteral("Bir listeyi ya da sorgu raporunu .xlsx tablo dosyasına yazar."),
         {name, {QStringLiteral("--xlsx"), Kind::Text, true, QStringLiteral("DOSYA"), QStringLiteral("yazılacak tablo dosyası")}},
         exportList},
    };
}

} // namespace zs::cli
