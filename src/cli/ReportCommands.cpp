/*
 * Implements the report and export commands: report renders a named report through its template
 * into a PDF, and export writes the report's first dataset to an .xlsx file. Both follow the same
 * order. statementFor and requestFor validate the options before any session is opened, then
 * CliSession::open runs, then dataFor takes the rows from an account statement, a batch report
 * screen, a list or a query report file and checks the matching right. The count sheet name is
 * diverted by export to its own handler. reportCommands gives both commands one shared option set,
 * and each report refuses the options it does not take.
 */
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/ReportOutput.h"

#include "catalog/BatchReports.h"
#include "catalog/ListReports.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "parties/AccountStatement.h"
#include "reports/QueryReports.h"
#include "reports/TemplateStore.h"
#include "services/ProgramFolder.h"
#include "services/Permissions.h"
#include "services/SpreadsheetExport.h"
#include "stock/StockCount.h"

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
    // Not a statement: --from and --to may still pass when the batch report of that name lists
    // them in its options; otherwise any of the four statement options is a usage error.
    if (!owner) {
        // The stock and log reports take a date range of their own (requestFor checks it).
        const BatchReport* report = findBatchReport(name);
        for (const char* option : {"--vendor", "--person", "--from", "--to"})
            if (o.has(QString::fromLatin1(option)) &&
                !(report && report->options.contains(QString::fromLatin1(option))))
                throw UsageError(QStringLiteral("%1 yalnız \"Satıcı Detay Listesi\" ve \"Personel Detay Listesi\" için verilir.")
                                     .arg(QString::fromLatin1(option)));
        // nullopt means the name is not a statement, so dataFor looks for the rows elsewhere.
        return std::nullopt;
    }
    const bool forVendor = *owner == AccountStatement::Owner::Vendor;
    // Only the vendor statement needs a code; a person statement without --person keeps an empty
    // code, and dataFor then skips the owner lookup.
    if (forVendor && vendor.isEmpty())
        throw UsageError(QStringLiteral("Satıcı ekstresi için --vendor SATICIKODU gerekir."));
    // The other owner's option is refused, e.g. --person given with the vendor statement.
    if (o.has(forVendor ? QStringLiteral("--person") : QStringLiteral("--vendor")))
        throw UsageError(forVendor ? QStringLiteral("Satıcı ekstresi --person almaz.")
                                   : QStringLiteral("Personel ekstresi --vendor almaz."));
    const StatementPeriod period{o.date(QStringLiteral("--from")), o.date(QStringLiteral("--to"))};
    // Either bound may be missing; the order check applies only when both dates are valid, so
    // --from alone passes here.
    if (period.from.isValid() && period.to.isValid() && period.from > period.to)
        throw UsageError(QStringLiteral("--from tarihi --to tarihinden sonra olamaz."));
    return AccountStatement(*owner, forVendor ? vendor : person, period);
}

// Options that choose what a report screen loads; each report takes its own few of them.
const QStringList& reportOptionNames()
{
    // Built once on first use; exportCountSheet reuses the same list to refuse options.
    static const QStringList names{QStringLiteral("--date"),  QStringLiteral("--from"),       QStringLiteral("--to"),
                                   QStringLiteral("--stock"), QStringLiteral("--depo"),       QStringLiteral("--group"),
                                   QStringLiteral("--table"), QStringLiteral("--log-user"),   QStringLiteral("--text"),
                                   QStringLiteral("--dept"),  QStringLiteral("--min-change"), QStringLiteral("--days")};
    return names;
}

ReportRequest requestFrom(const Options& o, const QString& name, const QStringList& taken,
                          const QStringList& pairs = {})
{
    // Every report-screen option the report did not declare is refused by name, before anything
    // else is parsed.
    for (const QString& option : reportOptionNames())
        if (o.has(option) && !taken.contains(option))
            throw UsageError(QStringLiteral("\"%1\" raporu %2 seçeneğini almaz.").arg(name, option));
    // Throws when exactly one of the pair is given; giving both or neither passes.
    auto together = [&o](const QString& a, const QString& b) {
        if (o.has(a) != o.has(b))
            throw UsageError(QStringLiteral("%1 ile %2 birlikte verilmeli.").arg(a, b));
    };
    ReportRequest r;
    // A statement gets an empty request: statementFor has already read its --from and --to, and
    // only the refusal loop above applies to it.
    if (statementOwner(name))
        return r;
    // From here on --from and --to must come as a pair, and they become a DateRange only when
    // given.
    together(QStringLiteral("--from"), QStringLiteral("--to"));
    r.date = o.date(QStringLiteral("--date"));
    if (o.has(QStringLiteral("--from")))
        r.range = DateRange{o.date(QStringLiteral("--from")), o.date(QStringLiteral("--to"))};
    r.stock = o.text(QStringLiteral("--stock"));
    r.depo = o.text(QStringLiteral("--depo"));
    r.group = o.text(QStringLiteral("--group"));
    // pairs is read two at a time, e.g. {"--depo", "--group"} requires those two together; a lone
    // trailing entry is skipped because i + 1 must stay in range.
    for (int i = 0; i + 1 < pairs.size(); i += 2)
        together(pairs.at(i), pairs.at(i + 1));
    r.table = o.text(QStringLiteral("--table"));
    r.user = o.text(QStringLiteral("--log-user"));
    r.text = o.text(QStringLiteral("--text"));
    r.dept = o.text(QStringLiteral("--dept"));
    r.days = o.number(QStringLiteral("--days"));
    if (o.has(QStringLiteral("--min-change"))) {
        Amount p;
        const QString text = o.text(QStringLiteral("--min-change"));
        // The range is 0 to 1,000,000 inclusive, compared in Amount's raw units, since
        // fromRaw(1'000'000 * scale) is 1,000,000 as an Amount; text that does not parse, a
        // negative value or 1000001 all fail.
        if (!Amount::parse(text, &p) || p < Amount() || p > Amount::fromRaw(1'000'000 * Amount::scale))
            throw UsageError(QStringLiteral("--min-change 0 ile 1000000 arasında bir yüzde bekliyor: %1").arg(text));
        r.minChange = p;
    }
    return r;
}

// The report screen's choices in the options, checked before anything is opened: lists and query
// reports take none of them.
ReportRequest requestFor(const Options& o, const QString& name)
{
    if (statementOwner(name)) // a statement's own range: statementFor reads it
        return requestFrom(o, name, {QStringLiteral("--from"), QStringLiteral("--to")});
    const BatchReport* report = findBatchReport(name);
    // A batch report passes its declared options and its together pairs; any other name passes
    // none, so any report-screen option given to a list or query report is refused.
    return report ? requestFrom(o, name, report->options, report->together) : requestFrom(o, name, {});
}

// The rows a report name prints: an account statement, a report screen's (chosen by the
// request), a known list, or a query report file of that name. `printing` picks the permission
// the screen checks for printing, else the one for export.
ReportData dataFor(Session& session, const QString& name, const std::optional<AccountStatement>& statement,
                   const ReportRequest& request, bool printing)
{
    Database& period = session.db();
    if (statement) {
        QString ownerName;
        // A statement without a code renders with an empty owner name; a code that matches no
        // vendor or person is a UserError naming which kind was looked up.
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
    if (const BatchReport* report = findBatchReport(name)) {
        // A batch report's permission is optional: when its list declares none, no right is
        // checked before its data is read.
        const std::optional<Permission> p = printing ? report->list->printPermission : report->list->exportPermission;
        if (p && !session.permissions().allowed(p->form, p->action))
            throw UserError(QString::fromUtf8(Permissions::refusal));
        return report->data(session, request);
    }
    // A list asks its screen's print or export right, a query report the query window's.
    const std::optional<ListReport> list = findListReport(name);
    // A name that is not a list is treated as a query report under the Rapor form.
    const QString form = list ? list->formKey : QStringLiteral("Rapor");
    // The right is checked only when the name resolves to a list or to a query report file that
    // readSql finds, and never when a list's formKey is empty; an unknown name reaches the "no
    // such report" error rather than a permission refusal.
    if (!form.isEmpty() && (list || queryreports::readSql(session.folder(), name)))
        requireRight(session, form, printing ? QStringLiteral("YAZDIR") : QStringLiteral("RAPOR"));
    if (auto data = reportDataByName(session, name))
        return *data;
    throw UserError(QStringLiteral("\"%1\" adında bir liste ya da sorgu raporu yok.").arg(name));
}

int report(const Options& o)
{
    QTextStream out(stdout);
    const QString name = o.text(QStringLiteral("--name"));
    const QString pdf = o.text(QStringLiteral("--pdf"));
    const std::optional<AccountStatement> statement = statementFor(o); // before anything is opened
    // Both validations run before the session opens, so a usage mistake fails without touching the
    // database.
    const ReportRequest request = requestFor(o, name);
    auto cli = CliSession::open(o);
    Database& period = cli->session().db();
    // The template is chosen before dataFor runs, so an unknown or mismatched template number
    // fails before the report's data is read.
    const TemplateEntry entry = chooseTemplate(period, name, o.text(QStringLiteral("--template")));
    // printing is true here, so batch reports and lists check their print right rather than their
    // export right.
    writeReportPdf(cli->session(), entry, dataFor(cli->session(), name, statement, request, true), pdf);
    out << "PDF yazıldı: " << pdf << " (şablon " << entry.id << ")\n";
    return 0;
}

// The blank count sheet as a workbook for a tablet: the warehouse, the day and, if given, a group.
int exportCountSheet(const Options& o)
{
    const QString name = o.text(QStringLiteral("--name"));
    // The count sheet takes only --depo, --date and --group; every other report option, including
    // --from, --to and the statement options, is refused.
    for (const QString& option : reportOptionNames() + QStringList{QStringLiteral("--vendor"), QStringLiteral("--person")})
        if (o.has(option) && option != QLatin1String("--depo") && option != QLatin1String("--date") &&
            option != QLatin1String("--group"))
            throw UsageError(QStringLiteral("\"%1\" raporu %2 seçeneğini almaz.").arg(name, option));
    if (!o.has(QStringLiteral("--depo")) || !o.has(QStringLiteral("--date")))
        throw UsageError(QStringLiteral("\"%1\" için --depo ve --date gerekir.").arg(name));
    auto cli = CliSession::open(o);
    Session& session = cli->session();
    // The right checked is the count form's print right (Sayim/YAZDIR), even though a workbook is
    // what gets written.
    if (!session.permissions().allowed(QStringLiteral("Sayim"), QStringLiteral("YAZDIR")))
        throw UserError(QString::fromUtf8(Permissions::refusal));
    const QString depo = o.text(QStringLiteral("--depo"));
    // The depot's existence is checked first, so a mistyped code stops with a message before
    // countSheetTable is called.
    if (session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM DEPO WHERE KODU = :k"), {{QStringLiteral("k"), depo}})
            .toInt() == 0)
        throw UserError(QStringLiteral("Depo bulunamadı: %1").arg(depo));
    const stock::CountSheetTable sheet = stock::countSheetTable(session.db(), depo, o.date(QStringLiteral("--date")),
                                                                o.text(QStringLiteral("--group")));
    const QString xlsx = o.text(QStringLiteral("--xlsx"));
    // writeSpreadsheet reports failure as a non-empty message, which is rethrown as UserError.
    if (const QString error = writeSpreadsheet(xlsx, sheet.captions, sheet.rows); !error.isEmpty())
        throw UserError(error);
    QTextStream(stdout) << "Tablo dosyası yazıldı: " << xlsx << " (" << sheet.rows.size() << " satır)\n";
    return 0;
}

int exportList(const Options& o)
{
    QTextStream out(stdout);
    const QString xlsx = o.text(QStringLiteral("--xlsx"));
    const QString name = o.text(QStringLiteral("--name"));
    // Case-insensitive, so any capitalisation of the count sheet name takes that path and skips
    // statementFor and requestFor.
    if (name.compare(stock::countSheetReportName, Qt::CaseInsensitive) == 0)
        return exportCountSheet(o);
    const std::optional<AccountStatement> statement = statementFor(o);
    const ReportRequest request = requestFor(o, name);
    auto cli = CliSession::open(o);
    // printing is false, so lists and batch reports check their export right.
    const ReportData data = dataFor(cli->session(), name, statement, request, false);
    // Only the first dataset is written; any further datasets of the report are not exported.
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
                          QStringLiteral("liste, rapor ya da sorgu raporunun adı (DepoListesi, StokDeger ...)")};
    // What the report screens load; a report refuses the ones it does not take.
    const QList<OptionSpec> choices{
        {QStringLiteral("--date"), Kind::Date, false, QStringLiteral("GG.AA.YYYY"),
         QStringLiteral("StokDeger: o günün sonundaki stok (verilmezse bugün); SayimFoyu: sayım günü; SiparisOneri, "
                        "GunOzeti: o gün (verilmezse bugün)")},
        {QStringLiteral("--stock"), Kind::Text, false, QStringLiteral("KOD"),
         QStringLiteral("\"Stok Detay Listesi\": tek stok kartının hareketleri")},
        {QStringLiteral("--depo"), Kind::Text, false, QStringLiteral("KOD"),
         QStringLiteral("DepoRapor: tek depo; TuketimMalzemeDefteri: --group ile, o depoda hareketi olan kartlar; "
                        "MaliyetSapma: --from ve --to günlerinde onaylanmış sayımı olan depo; SayimFoyu: sayılacak depo; "
                        "SiparisOneri: sipariş verilecek depo")},
        {QStringLiteral("--group"), Kind::Text, false, QStringLiteral("KOD"),
         QStringLiteral("TuketimMalzemeDefteri: stok grubu (--depo ile); SayimFoyu: yalnız bu grubun kartları; "
                        "MaliyetSapma: yalnız bu stok grubu")},
        {QStringLiteral("--dept"), Kind::Text, false, QStringLiteral("KOD"),
         QStringLiteral("MenuMuhendislik: yalnız bu satış departmanı")},
        {QStringLiteral("--min-change"), Kind::Text, false, QStringLiteral("YÜZDE"),
         QStringLiteral("FiyatDegisim: en az bu kadar (artış ya da düşüş) değişenler")},
        {QStringLiteral("--days"), Kind::Number, false, QStringLiteral("GÜN"),
         QStringLiteral("SiparisOneri: kaç günlük kullanım kadar sipariş (verilmezse 7)")},
        {QStringLiteral("--table"), Kind::Text, false, QStringLiteral("TABLO"),
         QStringLiteral("StokLogListe: tablo adında geçen")},
        {QStringLiteral("--log-user"), Kind::Text, false, QStringLiteral("METİN"),
         QStringLiteral("StokLogListe: kaydı yazan kullanıcıda geçen")},
        {QStringLiteral("--text"), Kind::Text, false, QStringLiteral("METİN"),
         QStringLiteral("StokLogListe: değişiklik metninde geçen")},
    };
    // The account statements ("Satıcı Detay Listesi", "Personel Detay Listesi") take these.
    const QList<OptionSpec> statement{
        {QStringLiteral("--vendor"), Kind::Text, false, QStringLiteral("KOD"), QStringLiteral("satıcı ekstresinin satıcısı")},
        {QStringLiteral("--person"), Kind::Text, false, QStringLiteral("KOD"),
         QStringLiteral("personel ekstresinin kişisi (verilmezse herkes)")}};
    // Both take a date range.
    const QList<OptionSpec> range{
        {QStringLiteral("--from"), Kind::Date, false, QStringLiteral("GG.AA.YYYY"),
         QStringLiteral("ilk gün (--to ile; ekstrede bakiye öncesinden devreder; DepoRapor'da verilmezse bu ay)")},
        {QStringLiteral("--to"), Kind::Date, false, QStringLiteral("GG.AA.YYYY"), QStringLiteral("son gün")}};
    // Both commands declare every report-screen, statement and range option so the parser accepts
    // them; whether a given report takes one is decided later by statementFor and requestFrom.
    return {
        {{QStringLiteral("report")},
         QStringLiteral("Bir listenin, raporun ya da sorgu raporunun etkin şablonunu PDF dosyasına yazar."),
         QList<OptionSpec>{name,
                           {QStringLiteral("--template"), Kind::Number, false, QStringLiteral("NO"),
                            QStringLiteral("şablon numarası (verilmezse ilk etkin şablon)")},
                           {QStringLiteral("--pdf"), Kind::Text, true, QStringLiteral("DOSYA"),
                            QStringLiteral("yazılacak PDF dosyası")}} +
             choices + statement + range,
         report},
        {{QStringLiteral("export")},
         QStringLiteral("Bir listeyi, raporu ya da sorgu raporunu .xlsx tablo dosyasına yazar."),
         QList<OptionSpec>{name,
                           {QStringLiteral("--xlsx"), Kind::Text, true, QStringLiteral("DOSYA"),
                            QStringLiteral("yazılacak tablo dosyası")}} +
             choices + statement + range,
         exportList},
    };
}

} // namespace zs::cli
