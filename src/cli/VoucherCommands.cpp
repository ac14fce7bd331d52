/*
 * Implements the stock voucher subcommands of the command-line tool (import, show, list, delete
 * and print), which voucherCommands registers with their options and handlers. Each handler opens
 * a CliSession from the parsed options and does its work through that session. It returns 1 when a
 * permission check, a missing record or the underlying operation refuses, and 0 on success.
 * Conflicting or missing confirmation options throw UsageError before any session opens, except in
 * showCommand and importCommand, which take no such options. Results go to stdout as tab-separated
 * text or indented JSON, or to a PDF file, with cell and figure turning database values into text.
 */
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/ReportOutput.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "services/LimitedFile.h"
#include "stock/CostWriter.h"
#include "stock/StockVoucherKind.h"
#include "stock/StockVoucherListCommands.h"
#include "stock/VoucherImport.h"
#include "stock/VoucherPrint.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

namespace zs::cli {

namespace {

using Kind = OptionSpec::Kind;

// A figure as scripts read it: a dot, no trailing zeros.
QString figure(const QVariant& v)
{
    return stock::decimalText(Amount::fromVariant(v));
}

// Integer and floating values go through figure. Any other value prints as a date only when
// dateValue reads one and its text is at most ten characters long; longer text falls back to
// canonicalText, even if a date can be read from it.
QString cell(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return figure(v);
    default: {
        const QDate d = dateValue(v);
        return d.isValid() && v.toString().size() <= 10 ? formatDate(d) : canonicalText(v);
    }
    }
}

// The file is read through readLimitedFile only after the session opens and the EKLE right on
// Stokfis is granted. importVoucher does the checks and the save, and it fills fisNo with the
// voucher number it used.
int importCommand(const Options& o)
{
    const QString path = o.text(QStringLiteral("--file"));
    auto cli = CliSession::open(o);
    Session& s = cli->session();
    if (!s.permit(QStringLiteral("Stokfis"), QStringLiteral("EKLE")))
        return 1;
    const QByteArray json = readLimitedFile(path, filelimits::voucherFile);
    const bool dryRun = o.has(QStringLiteral("--dry-run"));
    QString fisNo;
    const stock::VoucherSaveOutcome outcome = stock::importVoucher(s, json, dryRun, &fisNo);
    // A dry run must also come back as saved() to reach the output below. Otherwise the command
    // exits 1 and leaves any message to importVoucher.
    if (!outcome.saved())
        return 1;
    QTextStream out(stdout);
    if (dryRun)
        out << "FISNO " << fisNo << " (deneme: denetimler geçti, bir şey yazılmadı)\n";
    else
        out << "ID " << outcome.id << " FISNO " << fisNo << '\n';
    return 0;
}

// The header comes from the same print data that the print command uses: only the first row of its
// DMQSTOKFIS dataset is shown. The lines are read with a separate query ordered by SiraNo and then
// ID. MIN(STOKADI) yields one name even when several STOK rows share a code, and NULL when none
// does.
int showCommand(const Options& o)
{
    const int id = o.number(QStringLiteral("--id"));
    auto cli = CliSession::open(o);
    Session& s = cli->session();
    if (!s.permit(QStringLiteral("Stok"), QStringLiteral("LISTE")))
        return 1;
    const ReportData data = stock::voucherPrintData(s.db(), id);
    const ReportDataset* header = data.find(QStringLiteral("DMQSTOKFIS"));
    if (!header || header->rows.isEmpty()) {
        s.messages().warning(QStringLiteral("Kayıt Yok"));
        return 1;
    }
    QSqlQuery lines = s.db().exec(
        QStringLiteral(
            "SELECT SiraNo, STOKKODU, (SELECT MIN(STOKADI) FROM STOK WHERE STOK.STOKKODU = H.STOKKODU) AS STOKADI, "
            "BIRIM, KDVORAN, ADET, FIYAT, KDVTUTAR, TUTAR FROM STOKHAREKET H WHERE FISID = :id ORDER BY SiraNo, ID"),
        {{QStringLiteral("id"), id}});
    QTextStream out(stdout);
    if (o.has(QStringLiteral("--json"))) {
        // From here to the return, o names this JSON object and hides the Options parameter.
        QJsonObject o;
        for (int c = 0; c < header->columns.size(); ++c) {
            const QVariant v = header->rows.first().value(c);
            // Only Double, Int and LongLong header values become JSON numbers. Everything else,
            // including Float, is written as the text cell gives.
            const bool number =
                v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong;
            o.insert(header->columns.at(c), number ? QJsonValue(v.toDouble()) : QJsonValue(cell(v)));
        }
        QJsonArray rows;
        while (lines.next()) {
            QJsonObject l;
            const QSqlRecord r = lines.record();
            // Field names are upper-cased, so SiraNo becomes SIRANO. Indexes 1 to 3 follow the
            // SELECT order (STOKKODU, STOKADI, BIRIM) and stay strings; the other six become
            // doubles, so a NULL there turns into 0.
            for (int c = 0; c < r.count(); ++c)
                l.insert(r.fieldName(c).toUpper(), c == 1 || c == 2 || c == 3 ? QJsonValue(r.value(c).toString())
                                                                              : QJsonValue(r.value(c).toDouble()));
            rows.append(l);
        }
        o.insert(QStringLiteral("lines"), rows);
        out << QJsonDocument(o).toJson(QJsonDocument::Indented);
        return 0;
    }
    // Plain text prints one NAME<tab>value line per header column, then a blank line, then the
    // lines as a tab-separated table.
    for (int c = 0; c < header->columns.size(); ++c)
        out << header->columns.at(c).toUpper() << '\t' << cell(header->rows.first().value(c)) << '\n';
    out << '\n' << "SIRANO\tSTOKKODU\tSTOKADI\tBIRIM\tKDVORAN\tADET\tFIYAT\tKDVTUTAR\tTUTAR\n";
    while (lines.next()) {
        QStringList row;
        // Nine is the number of columns selected above, in the same order as the printed heading.
        for (int c = 0; c < 9; ++c)
            row << cell(lines.value(c));
        out << row.join(u'\t') << '\n';
    }
    return 0;
}

// With neither --from/--to nor --all, the list covers the current month by the session clock. On
// any day of a 30-day month, first becomes day 1, and last becomes day 1 plus a month minus a day,
// which is day 30.
int listCommand(const Options& o)
{
    const bool all = o.has(QStringLiteral("--all"));
    const bool from = o.has(QStringLiteral("--from")), to = o.has(QStringLiteral("--to"));
    if (all && (from || to))
        throw UsageError(QStringLiteral("--all ile --from/--to birlikte verilmez."));
    if (from != to)
        throw UsageError(QStringLiteral("--from ve --to birlikte verilir."));
    // These dates are read before the checks below decide whether they count. When --all is given
    // they are never used, and when no range is given they are replaced.
    QDate first = o.date(QStringLiteral("--from")), last = o.date(QStringLiteral("--to"));
    auto cli = CliSession::open(o);
    Session& s = cli->session();
    if (!all && !from) { // the current month, as the list opens
        const QDate today = s.clock().today();
        first = QDate(today.year(), today.month(), 1);
        last = first.addMonths(1).addDays(-1);
    }
    if (!s.permit(QStringLiteral("Stok"), QStringLiteral("LISTE")))
        return 1;
    // The WHERE and ORDER BY are appended to the shared select, so that select must end without
    // clauses of its own.
    QString sql = stockVoucherListSelect();
    QVariantMap params;
    if (!all) {
        sql += QStringLiteral(" WHERE TARIH BETWEEN :f AND :t");
        params = {{QStringLiteral("f"), first}, {QStringLiteral("t"), last}};
    }
    QSqlQuery q = s.db().exec(sql + QStringLiteral(" ORDER BY TARIH, ID"), params);
    QTextStream out(stdout);
    // Values are fetched by column name, so the shared select must yield every one of these names.
    const QStringList columns{QStringLiteral("ID"),        QStringLiteral("TARIH"),   QStringLiteral("FISNO"),
                              QStringLiteral("ISLEMTIPI"), QStringLiteral("GDEPO"),   QStringLiteral("CDEPO"),
                              QStringLiteral("CARIKODU"),  QStringLiteral("TUTAR"),   QStringLiteral("TUTARKDV"),
                              QStringLiteral("GTOPLAM"),   QStringLiteral("ACIKLAMA")};
    out << columns.join(u'\t') << '\n';
    while (q.next()) {
        QStringList row;
        for (const QString& c : columns)
            row << cell(q.value(c));
        out << row.join(u'\t') << '\n';
    }
    return 0;
}

// --yes is required before any session opens. setAssumeYes then answers yes to any confirmation
// that remove asks on the session's messages. No permit call is made in this function.
int deleteCommand(const Options& o)
{
    const int id = o.number(QStringLiteral("--id"));
    if (!o.has(QStringLiteral("--yes")))
        throw UsageError(QStringLiteral("Silme geri alınamaz: onaylamak için --yes verin."));
    auto cli = CliSession::open(o);
    cli->messages().setAssumeYes(true);
    StockVoucherListCommands commands(cli->session());
    if (!commands.remove(QString::number(id), 1))
        return 1;
    QTextStream(stdout) << "Silindi: ID " << id << '\n';
    return 0;
}

// An empty report name from voucherReportName means no voucher has that ID. The template is chosen
// for that name, either the --template number or the default that chooseTemplate picks. The
// template ID it settled on is echoed after the PDF path.
int printCommand(const Options& o)
{
    const int id = o.number(QStringLiteral("--id"));
    const QString pdf = o.text(QStringLiteral("--pdf"));
    auto cli = CliSession::open(o);
    Session& s = cli->session();
    if (!s.permit(QStringLiteral("Stok"), QStringLiteral("YAZDIR")))
        return 1;
    const QString type = stock::voucherReportName(s.db(), id);
    if (type.isEmpty()) {
        s.messages().warning(QStringLiteral("Kayıt Yok"));
        return 1;
    }
    const TemplateEntry entry = chooseTemplate(s.db(), type, o.text(QStringLiteral("--template")));
    writeReportPdf(s, entry, stock::voucherPrintData(s.db(), id), pdf);
    QTextStream(stdout) << "PDF yazıldı: " << pdf << " (şablon " << entry.id << ")\n";
    return 0;
}

} // namespace

// Each entry gives its command words under "voucher", a description, its option specs and its
// handler. The --id spec is shared by show, delete and print.
QList<Command> voucherCommands()
{
    const QStringList group{QStringLiteral("voucher")};
    const OptionSpec id{QStringLiteral("--id"), Kind::Number, true, QStringLiteral("NO"), QStringLiteral("fişin ID numarası")};
    return {
        {group + QStringList{QStringLiteral("import")},
         QStringLiteral("Bir JSON dosyasındaki stok fişini ekrandaki denetimlerle kaydeder ve maliyetler; \"ID <id> FISNO <no>\" yazar."),
         {{QStringLiteral("--file"), Kind::Text, true, QStringLiteral("DOSYA"),
           QStringLiteral("başlık alanları ve \"lines\" listesi olan JSON dosyası")},
          {QStringLiteral("--dry-run"), Kind::Flag, false, {}, QStringLiteral("yalnız denetler, bir şey yazmaz")}},
         importCommand},
        {group + QStringList{QStringLiteral("show")},
         QStringLiteral("Bir fişi satırlarıyla yazar."),
         {id, {QStringLiteral("--json"), Kind::Flag, false, {}, QStringLiteral("JSON olarak")}},
         showCommand},
        {group + QStringList{QStringLiteral("list")},
         QStringLiteral("Bu ayın, bir tarih aralığının ya da bütün fişlerin listesi."),
         {{QStringLiteral("--from"), Kind::Date, false, QStringLiteral("GG.AA.YYYY"), QStringLiteral("başlangıç tarihi")},
          {QStringLiteral("--to"), Kind::Date, false, QStringLiteral("GG.AA.YYYY"), QStringLiteral("bitiş tarihi")},
          {QStringLiteral("--all"), Kind::Flag, false, {}, QStringLiteral("bütün fişler")}},
         listCommand},
        {group + QStringList{QStringLiteral("delete")},
         QStringLiteral("Bir fişi satırlarıyla siler; stok maliyetleri yeniden hesaplanır."),
         {id, {QStringLiteral("--yes"), Kind::Flag, false, {}, QStringLiteral("silmeyi onaylar (gerekli)")}},
         deleteCommand},
        {group + QStringList{QStringLiteral("print")},
         QStringLiteral("Bir fişi türünün şablonuyla PDF dosyasına yazar."),
         {id,
          {QStringLiteral("--template"), Kind::Number, false, QStringLiteral("NO"), QStringLiteral("şablon numarası (verilmezse ilk etkin şablon)")},
          {QStringLiteral("--pdf"), Kind::Text, true, QStringLiteral("DOSYA"), QStringLiteral("yazılacak PDF dosyası")}},
         printCommand},
    };
}

} // namespace zs::cli
