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

} // namespace

int report(const QStringList& args)
{
    QTextStream out(stdout), err(stderr);
    const QString name = option(args, QStringLiteral("--name"));
    const QString pdf = option(args, QStringLiteral("--pdf"));
    if (name.isEmpty() || pdf.isEmpty()) {
        err << "Kullanım: zoltavik-cli report --name RAPORADI [--template NO] --pdf DOSYA [--company KOD]\n";
        return 2;
    }
    auto cli = CliSession::open(args);
    Database& period = cli->session().db();
    const TemplateEntry entry = chooseTemplate(period, name, option(args, QStringLiteral("--template")));
    writeReportPdf(cli->session(), entry, dataFor(period, cli->session().folder(), name), pdf);
    out << "PDF yazıldı: " << pdf << " (şablon " << entry.id << ")\n";
    return 0;
}

int exportList(const QStringList& args)
{
    QTextStream out(stdout), err(stderr);
    const QString name = option(args, QStringLiteral("--name"));
    const QString xlsx = option(args, QStringLiteral("--xlsx"));
    if (name.isEmpty() || xlsx.isEmpty()) {
        err << "Kullanım: zoltavik-cli export --name RAPORADI --xlsx DOSYA [--company KOD]\n";
        return 2;
    }
    auto cli = CliSession::open(args);
    const ReportData data = dataFor(cli->session().db(), cli->session().folder(), name);
    const ReportDataset& rows = data.datasets().first();
    if (const QString error = writeSpreadsheet(xlsx, rows.columns, rows.rows); !error.isEmpty())
        throw UserError(error);
    out << "Tablo dosyası yazıldı: " << xlsx << " (" << data.datasets().first().rows.size() << " satır)\n";
    return 0;
}

} // namespace zs::cli
