#include "cli/CliSession.h"
#include "cli/Commands.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "parties/AccountStatement.h"
#include "reports/ListReports.h"
#include "reports/QueryReports.h"
#include "reports/ReportPages.h"
#include "reports/TemplateRenderer.h"
#include "reports/TemplateStore.h"
#include "services/ProgramFolder.h"
#include "services/SpreadsheetExport.h"

#include <QTextStream>

namespace zs::cli {

namespace {

// What a statement needs from the command line: the vendor or the person, and the days.
struct StatementRequest {
    QString code;
    StatementPeriod period;
    QString usageError; // empty when the options are usable
};

StatementRequest statementRequest(const QStringList& args, AccountStatement::Owner owner)
{
    StatementRequest r;
    const bool vendor = owner == AccountStatement::Owner::Vendor;
    const QString codeOption = vendor ? QStringLiteral("--vendor") : QStringLiteral("--person");
    r.code = option(args, codeOption);
    if (vendor && r.code.isEmpty())
        r.usageError = QStringLiteral("Satıcı ekstresi için --vendor SATICIKODU gerekir.");
    for (const auto& [name, day] :
         {std::pair{QStringLiteral("--from"), &r.period.from}, std::pair{QStringLiteral("--to"), &r.period.to}}) {
        if (!hasOption(args, name))
            continue;
        *day = QDate::fromString(option(args, name), QStringLiteral("dd.MM.yyyy"));
        if (!day->isValid())
            r.usageError = QStringLiteral("Geçersiz tarih: %1 %2 (GG.AA.YYYY)").arg(name, option(args, name));
    }
    if (r.period.from.isValid() && r.period.to.isValid() && r.period.from > r.period.to)
        r.usageError = QStringLiteral("--from tarihi --to tarihinden sonra olamaz.");
    return r;
}

// The rows a report name prints: an account statement, a known list, or a query report file.
ReportData dataFor(Database& period, const ProgramFolder& folder, const QString& name, const QStringList& args)
{
    if (const auto owner = statementOwner(name)) {
        const StatementRequest r = statementRequest(args, *owner);
        QString ownerName;
        if (!r.code.isEmpty()) {
            const std::optional<QString> found = accountOwnerName(period, *owner, r.code);
            if (!found)
                throw UserError(QStringLiteral("%1 kodlu %2 yok.")
                                    .arg(r.code, *owner == AccountStatement::Owner::Vendor
                                                     ? QStringLiteral("satıcı")
                                                     : QStringLiteral("personel")));
            ownerName = *found;
        }
        return statementReport(period, AccountStatement(*owner, r.code, r.period), ownerName);
    }
    if (auto data = reportDataByName(period, folder, name))
        return *data;
    throw UserError(QStringLiteral("\"%1\" adında bir liste ya da sorgu raporu yok.").arg(name));
}

// A statement asked with unusable options is a usage error, found before anything is opened.
bool statementUsable(const QString& name, const QStringList& args, QTextStream& err)
{
    const auto owner = statementOwner(name);
    if (!owner)
        return true;
    const QString error = statementRequest(args, *owner).usageError;
    if (error.isEmpty())
        return true;
    err << error << '\n';
    return false;
}

TemplateEntry chooseTemplate(Database& period, const QString& name, const QString& requested)
{
    if (!requested.isEmpty()) {
        bool ok = false;
        const int id = requested.toInt(&ok);
        const auto entry = ok ? findTemplate(period, id) : std::nullopt;
        if (!entry)
            throw UserError(QStringLiteral("%1 numaralı şablon kayıtlı değil.").arg(requested));
        if (entry->reportName.compare(name, Qt::CaseInsensitive) != 0)
            throw UserError(QStringLiteral("%1 numaralı şablon \"%2\" raporunun şablonu, \"%3\" raporunun değil.")
                                .arg(requested, entry->reportName, name));
        return *entry;
    }
    const QList<TemplateEntry> active = activeTemplates(period, name);
    if (active.isEmpty())
        throw UserError(QStringLiteral("\"%1\" raporunun etkin şablonu yok.").arg(name));
    return active.first();
}

} // namespace

int report(const QStringList& args)
{
    QTextStream out(stdout), err(stderr);
    const QString name = option(args, QStringLiteral("--name"));
    const QString pdf = option(args, QStringLiteral("--pdf"));
    if (name.isEmpty() || pdf.isEmpty()) {
        err << "Kullanım: zoltavik-cli report --name RAPORADI [--template NO] --pdf DOSYA [--company KOD]\n"
               "          [--vendor KOD | --person KOD] [--from GG.AA.YYYY] [--to GG.AA.YYYY]\n";
        return 2;
    }
    if (!statementUsable(name, args, err))
        return 2;
    auto cli = CliSession::open(args);
    Database* period = &cli->session().db();
    const ProgramFolder& folder = cli->session().folder();
    const TemplateEntry entry = chooseTemplate(*period, name, option(args, QStringLiteral("--template")));
    const QString path = templatePath(folder, entry.id);
    const std::optional<QString> text = readTemplateFile(path);
    if (!text)
        throw UserError(QStringLiteral("Rapor şablonu bulunamadı: %1").arg(path));

    const ReportData data = dataFor(*period, folder, name, args);
    RenderOptions options;
    options.reportName = name;
    options.printedAt = cli->session().clock().now();
    const RenderedReport rendered = renderTemplate(*text, data, options);
    if (rendered.error)
        throw UserError(QStringLiteral("Şablonda hata (%1): %2").arg(path, rendered.error->text()));
    if (!rendered.missing.isEmpty())
        err << "Uyarı: şablonun istediği ama veride olmayan adlar: " << rendered.missing.join(QStringLiteral(", "))
            << '\n';
    QString error;
    if (!ReportPages::writePdf(rendered, pdf, &error))
        throw UserError(error);
    out << "PDF yazıldı: " << pdf << " (şablon " << entry.id << ")\n";
    return 0;
}

int exportList(const QStringList& args)
{
    QTextStream out(stdout), err(stderr);
    const QString name = option(args, QStringLiteral("--name"));
    const QString xlsx = option(args, QStringLiteral("--xlsx"));
    if (name.isEmpty() || xlsx.isEmpty()) {
        err << "Kullanım: zoltavik-cli export --name RAPORADI --xlsx DOSYA [--company KOD]\n"
               "          [--vendor KOD | --person KOD] [--from GG.AA.YYYY] [--to GG.AA.YYYY]\n";
        return 2;
    }
    if (!statementUsable(name, args, err))
        return 2;
    auto cli = CliSession::open(args);
    const ReportData data = dataFor(cli->session().db(), cli->session().folder(), name, args);
    const ReportDataset& rows = data.datasets().first();
    if (const QString error = writeSpreadsheet(xlsx, rows.columns, rows.rows); !error.isEmpty())
        throw UserError(error);
    out << "Tablo dosyası yazıldı: " << xlsx << " (" << data.datasets().first().rows.size() << " satır)\n";
    return 0;
}

} // namespace zs::cli
