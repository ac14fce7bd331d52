#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/ReportOutput.h"

#include "db/Database.h"
#include "db/DbError.h"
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

const char* usageText = "zoltavik-cli voucher import --file FIS.json [--dry-run]\n"
                        "zoltavik-cli voucher show   --id N [--json]\n"
                        "zoltavik-cli voucher list   [--from GG.AA.YYYY --to GG.AA.YYYY | --all]\n"
                        "zoltavik-cli voucher delete --id N --yes\n"
                        "zoltavik-cli voucher print  --id N [--template NO] --pdf DOSYA\n"
                        "Hepsi --company KOD ve --user KOD alır.\n";

struct Usage {
    QString text;
};

// Strict options: every word must be a known option, each valued option followed by its value.
void checkOptions(const QStringList& args, const QStringList& valued, const QStringList& flags)
{
    const QStringList common{QStringLiteral("--company"), QStringLiteral("--user")};
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (valued.contains(a) || common.contains(a)) {
            if (i + 1 >= args.size() || args.at(i + 1).startsWith(QLatin1String("--")))
                throw Usage{QStringLiteral("%1 bir değer ister.").arg(a)};
            ++i;
        } else if (!flags.contains(a)) {
            throw Usage{QStringLiteral("Bilinmeyen seçenek: %1").arg(a)};
        }
    }
}

int idOption(const QStringList& args)
{
    bool ok = false;
    const int id = option(args, QStringLiteral("--id")).toInt(&ok);
    if (!ok || id <= 0)
        throw Usage{QStringLiteral("--id bir fiş numarası (ID) ister.")};
    return id;
}

QDate dateOption(const QStringList& args, const QString& name)
{
    const QString text = option(args, name);
    const QDate d = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        throw Usage{QStringLiteral("Geçersiz tarih: %1 %2 (GG.AA.YYYY)").arg(name, text)};
    return d;
}

// A figure as scripts read it: a dot, no trailing zeros.
QString figure(const QVariant& v)
{
    return stock::decimalText(Amount::fromVariant(v));
}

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

int importCommand(CliSession& cli, const QStringList& args)
{
    const QString path = option(args, QStringLiteral("--file"));
    if (path.isEmpty())
        throw Usage{QStringLiteral("--file bir JSON dosyası ister.")};
    Session& s = cli.session();
    if (!s.permit(QStringLiteral("Stokfis"), QStringLiteral("EKLE")))
        return 1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("Dosya açılamadı: %1").arg(path));
    const bool dryRun = hasOption(args, QStringLiteral("--dry-run"));
    QString fisNo;
    const stock::VoucherSaveOutcome outcome = stock::importVoucher(s, file.readAll(), dryRun, &fisNo);
    if (!outcome.saved())
        return 1;
    QTextStream out(stdout);
    if (dryRun)
        out << "FISNO " << fisNo << " (deneme: denetimler geçti, bir şey yazılmadı)\n";
    else
        out << "ID " << outcome.id << " FISNO " << fisNo << '\n';
    return 0;
}

int showCommand(CliSession& cli, const QStringList& args)
{
    const int id = idOption(args);
    Session& s = cli.session();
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
    if (hasOption(args, QStringLiteral("--json"))) {
        QJsonObject o;
        for (int c = 0; c < header->columns.size(); ++c) {
            const QVariant v = header->rows.first().value(c);
            const bool number =
                v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong;
            o.insert(header->columns.at(c), number ? QJsonValue(v.toDouble()) : QJsonValue(cell(v)));
        }
        QJsonArray rows;
        while (lines.next()) {
            QJsonObject l;
            const QSqlRecord r = lines.record();
            for (int c = 0; c < r.count(); ++c)
                l.insert(r.fieldName(c).toUpper(), c == 1 || c == 2 || c == 3 ? QJsonValue(r.value(c).toString())
                                                                              : QJsonValue(r.value(c).toDouble()));
            rows.append(l);
        }
        o.insert(QStringLiteral("lines"), rows);
        out << QJsonDocument(o).toJson(QJsonDocument::Indented);
        return 0;
    }
    for (int c = 0; c < header->columns.size(); ++c)
        out << header->columns.at(c).toUpper() << '\t' << cell(header->rows.first().value(c)) << '\n';
    out << '\n' << "SIRANO\tSTOKKODU\tSTOKADI\tBIRIM\tKDVORAN\tADET\tFIYAT\tKDVTUTAR\tTUTAR\n";
    while (lines.next()) {
        QStringList row;
        for (int c = 0; c < 9; ++c)
            row << cell(lines.value(c));
        out << row.join(u'\t') << '\n';
    }
    return 0;
}

int listCommand(CliSession& cli, const QStringList& args)
{
    const bool all = hasOption(args, QStringLiteral("--all"));
    const bool from = hasOption(args, QStringLiteral("--from")), to = hasOption(args, QStringLiteral("--to"));
    if (all && (from || to))
        throw Usage{QStringLiteral("--all ile --from/--to birlikte verilmez.")};
    if (from != to)
        throw Usage{QStringLiteral("--from ve --to birlikte verilir.")};
    QDate first, last;
    if (from) {
        first = dateOption(args, QStringLiteral("--from"));
        last = dateOption(args, QStringLiteral("--to"));
    }
    Session& s = cli.session();
    if (!all && !from) { // the current month, as the list opens
        const QDate today = s.clock().today();
        first = QDate(today.year(), today.month(), 1);
        last = first.addMonths(1).addDays(-1);
    }
    if (!s.permit(QStringLiteral("Stok"), QStringLiteral("LISTE")))
        return 1;
    QString sql = stockVoucherListSelect();
    QVariantMap params;
    if (!all) {
        sql += QStringLiteral(" WHERE TARIH BETWEEN :f AND :t");
        params = {{QStringLiteral("f"), first}, {QStringLiteral("t"), last}};
    }
    QSqlQuery q = s.db().exec(sql + QStringLiteral(" ORDER BY TARIH, ID"), params);
    QTextStream out(stdout);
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

int deleteCommand(CliSession& cli, const QStringList& args)
{
    const int id = idOption(args);
    if (!hasOption(args, QStringLiteral("--yes")))
        throw Usage{QStringLiteral("Silme geri alınamaz: onaylamak için --yes verin.")};
    cli.messages().setAssumeYes(true);
    StockVoucherListCommands commands(cli.session());
    if (!commands.remove(QString::number(id), 1))
        return 1;
    QTextStream(stdout) << "Silindi: ID " << id << '\n';
    return 0;
}

int printCommand(CliSession& cli, const QStringList& args)
{
    const int id = idOption(args);
    const QString pdf = option(args, QStringLiteral("--pdf"));
    if (pdf.isEmpty())
        throw Usage{QStringLiteral("--pdf bir dosya adı ister.")};
    Session& s = cli.session();
    if (!s.permit(QStringLiteral("Stok"), QStringLiteral("YAZDIR")))
        return 1;
    const QString type = stock::voucherReportName(s.db(), id);
    if (type.isEmpty()) {
        s.messages().warning(QStringLiteral("Kayıt Yok"));
        return 1;
    }
    const TemplateEntry entry = chooseTemplate(s.db(), type, option(args, QStringLiteral("--template")));
    writeReportPdf(s, entry, stock::voucherPrintData(s.db(), id), pdf);
    QTextStream(stdout) << "PDF yazıldı: " << pdf << " (şablon " << entry.id << ")\n";
    return 0;
}

} // namespace

int voucher(const QStringList& args)
{
    const QString verb = args.value(0);
    try {
        std::function<int(CliSession&, const QStringList&)> run;
        if (verb == QLatin1String("import")) {
            checkOptions(args, {QStringLiteral("--file")}, {QStringLiteral("--dry-run")});
            run = importCommand;
        } else if (verb == QLatin1String("show")) {
            checkOptions(args, {QStringLiteral("--id")}, {QStringLiteral("--json")});
            run = showCommand;
        } else if (verb == QLatin1String("list")) {
            checkOptions(args, {QStringLiteral("--from"), QStringLiteral("--to")}, {QStringLiteral("--all")});
            run = listCommand;
        } else if (verb == QLatin1String("delete")) {
            checkOptions(args, {QStringLiteral("--id")}, {QStringLiteral("--yes")});
            run = deleteCommand;
        } else if (verb == QLatin1String("print")) {
            checkOptions(args, {QStringLiteral("--id"), QStringLiteral("--template"), QStringLiteral("--pdf")}, {});
            run = printCommand;
        } else {
            throw Usage{verb.isEmpty() ? QStringLiteral("Bir işlem verin.")
                                       : QStringLiteral("Bilinmeyen işlem: %1").arg(verb)};
        }
        // Arguments are checked before the session opens: a mistyped command touches nothing.
        if (verb != QLatin1String("list") && verb != QLatin1String("import")) {
            idOption(args);
            if (verb == QLatin1String("delete") && !hasOption(args, QStringLiteral("--yes")))
                throw Usage{QStringLiteral("Silme geri alınamaz: onaylamak için --yes verin.")};
        }
        std::unique_ptr<CliSession> cli = CliSession::open(args);
        return run(*cli, args);
    } catch (const Usage& u) {
        QTextStream(stderr) << u.text << "\n\n" << usageText;
        return 2;
    }
}

} // namespace zs::cli
