#include "cli/Commands.h"
#include "cli/CliSession.h"
#include "cli/ReportOutput.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "parties/AccountStatement.h"
#include "reports/ListReports.h"
#include "reports/QueryReports.h"
#include "reports/TemplateStore.h"
#include "services/ProgramFolder.h"
#include "services/SpreadsheetExport.h"

#include <QTextStream>

namespace zs::cli {

namespace {

// An account statement's owner and days, as the options give them. The options that only a
// statement takes are refused for any other report.
std::optional<AccountStatement> statementFor(const Options& o)
{
    const QString name = o.text(QStringLiteral("--name"));
    const std::optional<AccountStatement::Owner> owner = statementOwner(name);
    const QString vendor = o.text(QStringLiteral("--vendor"));
    const QString person = o.text(QStringLiteral("--person"));
    if (!owner) {
        for (const char* option : {"--vendor", "--person", "--from", "--to"})
            if (o.has(QString::fromLatin1(option)))
                throw UsageError(QStringLiteral("%1 yalnız \"Satıcı Detay Listesi\" ve \"Personel Detay Listesi\" için verilir.")
                                     .arg(QString::fromLatin1(option)));
        return std::nullopt;
    }
    const bool forVendor = *owner == AccountStatement::Owner::Vendor;
    if (forVendor && vendor.isEmpty())
        throw UsageError(QStringLiteral("Satıcı ekstresi için --vendor SATICIKODU gerekir."));
    if (o.has(forVendor ? QStringLiteral("--person") : QStringLiteral("--vendor")))
        throw UsageError(forVendor ? QStringLiteral("Satıcı ekstresi --person almaz.")
                                   : QStringLiteral("Personel ekstresi --vendor almaz."));
    const StatementPeriod period{o.date(QStringLiteral("--from")), o.date(QStringLiteral("--to"))};
    if (period.from.isValid() && period.to.isValid() && period.from > period.to)
        throw UsageError(QStringLiteral("--from tarihi --to tarihinden sonra olamaz."));
    return AccountStatement(*owner, forVendor ? vendor : person, period);
}

// The rows a report name prints: an account statement, a known list, or a query report file.
ReportData dataFor(Database& period, const ProgramFolder& folder, const QString& name,
                   const std::optional<AccountStatement>& statement)
{
    if (statement) {
        QString ownerName;
        if (!statement->code().isEmpty()) {
            const std::optional<QString> found = accountOwnerName(period, statement->owner(), statement->code());
            if (!found)
                throw UserError(QStringLiteral("%1 kodlu %2 yok.")
                                    .arg(statement->code(), statement->owner() == AccountStatement::Owner::Vendor
                                                                ? QStringLiteral("satıcı")
                                                                : QStringLiteral("personel")));
            ownerName = *found;
        }
        return statementReport(period, *statement, ownerName);
    }
    if (auto data = reportDataByName(period, folder, name))
        return *data;
    throw UserError(QStringLiteral("\"%1\" adında bir liste ya da sorgu raporu yok.").arg(name));
}

int report(const Options& o)
{
    QTextStream out(stdout);
    const QString name = o.text(QStringLiteral("--name"));
    const QString pdf = o.text(QStringLiteral("--pdf"));
    const std::optional<AccountStatement> statement = statementFor(o); // before anything is opened
    auto cli = CliSession::open(o);
    Database& period = cli->session().db();
    const TemplateEntry entry = chooseTemplate(period, name, o.text(QStringLiteral("--template")));
    writeReportPdf(cli->session(), entry, dataFor(period, cli->session().folder(), name, statement), pdf);
    out << "PDF yazıldı: " << pdf << " (şablon " << entry.id << ")\n";
    return 0;
}

int exportList(const Options& o)
{
    QTextStream out(stdout);
    const QString xlsx = o.text(QStringLiteral("--xlsx"));
    const std::optional<AccountStatement> statement = statementFor(o);
    auto cli = CliSession::open(o);
    const ReportData data =
        dataFor(cli->session().db(), cli->session().folder(), o.text(QStringLiteral("--name")), statement);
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
    // The account statements ("Satıcı Detay Listesi", "Personel Detay Listesi") take these.
    const QList<OptionSpec> statement{
        {QStringLiteral("--vendor"), Kind::Text, false, QStringLiteral("KOD"), QStringLiteral("satıcı ekstresinin satıcısı")},
        {QStringLiteral("--person"), Kind::Text, false, QStringLiteral("KOD"),
         QStringLiteral("personel ekstresinin kişisi (verilmezse herkes)")},
        {QStringLiteral("--from"), Kind::Date, false, QStringLiteral("GG.AA.YYYY"),
         QStringLiteral("ekstrenin ilk günü (bakiye öncesinden devreder)")},
        {QStringLiteral("--to"), Kind::Date, false, QStringLiteral("GG.AA.YYYY"), QStringLiteral("ekstrenin son günü")}};
    return {
        {{QStringLiteral("report")},
         QStringLiteral("Bir listenin ya da sorgu raporunun etkin şablonunu PDF dosyasına yazar."),
         QList<OptionSpec>{name,
                           {QStringLiteral("--template"), Kind::Number, false, QStringLiteral("NO"),
                            QStringLiteral("şablon numarası (verilmezse ilk etkin şablon)")},
                           {QStringLiteral("--pdf"), Kind::Text, true, QStringLiteral("DOSYA"),
                            QStringLiteral("yazılacak PDF dosyası")}} +
             statement,
         report},
        {{QStringLiteral("export")},
         QStringLiteral("Bir listeyi ya da sorgu raporunu .xlsx tablo dosyasına yazar."),
         QList<OptionSpec>{name,
                           {QStringLiteral("--xlsx"), Kind::Text, true, QStringLiteral("DOSYA"),
                            QStringLiteral("yazılacak tablo dosyası")}} +
             statement,
         exportList},
    };
}

} // namespace zs::cli
