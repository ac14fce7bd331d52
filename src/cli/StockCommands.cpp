/*
 * Registers the stock commands: balance, price and average-cost look-ups for one card in one
 * warehouse, the stock code change, par levels and the full average-cost rebuild. The look-ups
 * share checkedPlace, which checks the stock list right and that both codes exist before any
 * figure is read, and printAmount, which writes one decimal line and returns exit code 0. recode
 * and parLevel validate their input and check their rights before they change data, and rebuild
 * prints a percentage line on stdout each time PriceCommands reports progress.
 */
#include "cli/CliSession.h"
#include "cli/Commands.h"

#include "db/DbError.h"
#include "stock/CostWriter.h"
#include "stock/ParLevels.h"
#include "stock/PriceCommands.h"
#include "stock/StockBalances.h"
#include "stock/StockCodeChange.h"
#include "stock/StockCosting.h"

#include <QElapsedTimer>
#include <QTextStream>

namespace zs::cli {

namespace {

using Kind = OptionSpec::Kind;

// Shared by the look-ups and the par command; both are required options.
const OptionSpec stockOption{QStringLiteral("--stock"), Kind::Text, true, QStringLiteral("KOD"),
                             QStringLiteral("stok kodu")};
const OptionSpec depotOption{QStringLiteral("--depo"), Kind::Text, true, QStringLiteral("KOD"),
                             QStringLiteral("depo kodu")};

// The stock code and warehouse of a look-up, both of which must exist: a mistyped code would
// otherwise print a balance of 0 that a script cannot tell from a real one.
struct StockPlace {
    QString sk;
    QString depo;
};

StockPlace checkedPlace(Session& session, const Options& o)
{
    // The right is checked before the existence queries, so a user without the stock list right
    // gets the refusal rather than a not-found message.
    requireRight(session, QStringLiteral("Stok"), QStringLiteral("LISTE"));
    Database& db = session.db();
    StockPlace p{o.text(QStringLiteral("--stock")), o.text(QStringLiteral("--depo"))};
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE STOKKODU = :k"), {{QStringLiteral("k"), p.sk}})
            .toInt() == 0)
        throw UserError(QStringLiteral("Stok kartı bulunamadı: %1").arg(p.sk));
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM DEPO WHERE KODU = :k"), {{QStringLiteral("k"), p.depo}})
            .toInt() == 0)
        throw UserError(QStringLiteral("Depo bulunamadı: %1").arg(p.depo));
    return p;
}

int printAmount(Amount value)
{
    // Always returns 0, so a handler that returns printAmount's result ends successfully after
    // printing.
    QTextStream(stdout) << stock::decimalText(value) << '\n';
    return 0;
}

int balance(const Options& o)
{
    auto cli = CliSession::open(o);
    Database& db = cli->session().db();
    const StockPlace p = checkedPlace(cli->session(), o);
    // With --date this is the balance at the end of that day; without it, the balance over every
    // date.
    return printAmount(o.has(QStringLiteral("--date"))
                           ? stock::stockBalanceOn(db, p.depo, p.sk, o.date(QStringLiteral("--date")))
                           : stock::stockBalance(db, p.depo, p.sk));
}

int price(const Options& o)
{
    auto cli = CliSession::open(o);
    const StockPlace p = checkedPlace(cli->session(), o);
    // stockPrice returns a double, which is converted to Amount so it prints like the other
    // figures; it takes the card before the depot, unlike the balance calls.
    return printAmount(Amount::fromDouble(stock::stockPrice(cli->session(), p.sk, p.depo)));
}

int averageCost(const Options& o)
{
    auto cli = CliSession::open(o);
    Database& db = cli->session().db();
    const StockPlace p = checkedPlace(cli->session(), o);
    // --date is a required option for this command, so a date is always passed.
    return printAmount(stock::warehouseAverageCost(db, p.depo, p.sk, o.date(QStringLiteral("--date"))));
}

int rebuild(const Options& o)
{
    auto cli = CliSession::open(o);
    // Only the administrator check applies; no form right is checked for the rebuild.
    requireAdministrator(cli->session());
    QTextStream out(stdout);
    QElapsedTimer timer;
    timer.start();
    stock::RebuildStats stats;
    stock::PriceCommands::rebuildAverageCosts(
        cli->session(),
        [&](qint64 done, qint64 total) {
            // Read and written lines together, so a share of the work rather than a line count.
            out << "Maliyet: %" << (total > 0 ? done * 100 / total : 100) << '\n';
            // Flushed on every call so each percentage appears while the rebuild is still running.
            out.flush();
        },
        &stats);
    out << "Bitti: " << stats.lines << " satır, " << stats.repricedLines << " satır fiyatı, " << stats.vouchers
        << " fiş toplamı, " << stats.costRows << " maliyet satırı, " << stats.checkpoints << " maliyet noktası, "
        << stats.cards << " kart; " << timer.elapsed()
        << " ms\n";
    return 0;
}

// "Stok Kodu Değiştir" without its dialog: the same checks and the same transaction. Without
// --yes the question is printed and nothing changes.
int recode(const Options& o)
{
    auto cli = CliSession::open(o);
    Session& session = cli->session();
    requireAdministrator(session);
    requireRight(session, QStringLiteral("Stok"), QStringLiteral("YENILE"));
    const QString oldCode = o.text(QStringLiteral("--old")), newCode = o.text(QStringLiteral("--new"));
    // prepare and apply get the same two codes; prepare returns the confirmation question, or
    // nullopt after writing its warning.
    stock::StockCodeChange change(session);
    const std::optional<QString> question = change.prepare(oldCode, newCode);
    if (!question)
        return 1; // the warning is on stderr
    if (!o.has(QStringLiteral("--yes"))) {
        // CRLF line ends in the question become LF for the terminal, and exit code 1 lets a script
        // see that nothing changed.
        QTextStream(stdout) << QString(*question).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << '\n';
        QTextStream(stderr) << "Hiçbir şey değişmedi: onaylamak için --yes ekleyiniz.\n";
        return 1;
    }
    // apply runs only with --yes; a false return exits with 1 and prints nothing here.
    if (!change.apply(oldCode, newCode))
        return 1;
    QTextStream(stdout) << stock::StockCodeChangeTexts::done << '\n';
    return 0;
}

Amount quantityOption(const Options& o, const QString& name)
{
    Amount value;
    const QString text = o.text(name);
    // Blank or whitespace-only text is refused even when parse succeeds, so an empty --min or
    // --max is never stored.
    if (!Amount::parse(text, &value) || text.trimmed().isEmpty())
        throw UsageError(QStringLiteral("%1 bir miktar bekliyor: %2").arg(name, text));
    return value;
}

// The par level of a card in a warehouse, as the stock card's "Stok Seviyeleri" sets it.
int parLevel(const Options& o)
{
    const bool remove = o.has(QStringLiteral("--remove"));
    const bool figures = o.has(QStringLiteral("--min")) || o.has(QStringLiteral("--max"));
    // Valid forms are --min with --max, or --remove alone: remove == figures catches both kinds
    // given or neither, and the second test catches --min without --max or the reverse.
    if (remove == figures || (figures && !(o.has(QStringLiteral("--min")) && o.has(QStringLiteral("--max")))))
        throw UsageError(QStringLiteral("Ya --min ile --max birlikte, ya da --remove verilmeli."));
    // The two empty braces are the minimum and maximum, filled only when the figures were given.
    stock::ParLevel level{o.text(QStringLiteral("--stock")), o.text(QStringLiteral("--depo")), {}, {}};
    if (figures) {
        // The quantities are parsed before the session is opened, so a bad figure fails without
        // touching the database.
        level.asgari = quantityOption(o, QStringLiteral("--min"));
        level.azami = quantityOption(o, QStringLiteral("--max"));
    }
    auto cli = CliSession::open(o);
    Session& session = cli->session();
    // Both setting and removing need the stock form's refresh right.
    if (!session.permissions().allowed(QStringLiteral("Stok"), QStringLiteral("YENILE")))
        throw UserError(QString::fromUtf8(Permissions::refusal));
    QTextStream out(stdout);
    if (remove) {
        // A false return is reported as the card having no level in that depot.
        if (!stock::removeParLevel(session, level.stokKodu, level.depo))
            throw UserError(QStringLiteral("%1 kartının %2 deposunda seviyesi yok.").arg(level.stokKodu, level.depo));
        out << "Seviye silindi: " << level.stokKodu << " / " << level.depo << '\n';
        return 0;
    }
    // The result of setParLevel is not checked; the confirmation line with both figures is printed
    // after it.
    stock::setParLevel(session, level);
    out << "Seviye kaydedildi: " << level.stokKodu << " / " << level.depo << '\t' << stock::decimalText(level.asgari)
        << '\t' << stock::decimalText(level.azami) << '\n';
    return 0;
}

} // namespace

QList<Command> stockCommands()
{
    // --date is optional for balance but required for avgcost, so two specs share the one name.
    const OptionSpec asOf{QStringLiteral("--date"), Kind::Date, false, QStringLiteral("GG.AA.YYYY"),
                          QStringLiteral("o günün sonundaki miktar (verilmezse bütün tarihler)")};
    const OptionSpec costDate{QStringLiteral("--date"), Kind::Date, true, QStringLiteral("GG.AA.YYYY"),
                              QStringLiteral("o gün dahil ortalama maliyet")};
    return {
        {{QStringLiteral("stock"), QStringLiteral("balance")},
         QStringLiteral("Bir stok kaleminin depodaki miktarı."),
         {stockOption, depotOption, asOf},
         balance},
        {{QStringLiteral("stock"), QStringLiteral("price")},
         QStringLiteral("Stok fiyatı (\"Ortalama fiyat hesapla\" ayarına göre ortalama ya da son alış)."),
         {stockOption, depotOption},
         price},
        {{QStringLiteral("stock"), QStringLiteral("avgcost")},
         QStringLiteral("Bir tarihteki ağırlıklı ortalama maliyet."),
         {stockOption, depotOption, costDate},
         averageCost},
        {{QStringLiteral("stock"), QStringLiteral("recode")},
         QStringLiteral(
             "Stok Kodu Değiştir: eski kodlu kart, hareketleri, reçete satırları ve maliyet satırlarıyla yeni kodu "
             "alır; yeni kodlu boş kart silinir."),
         {{QStringLiteral("--old"), Kind::Text, true, QStringLiteral("KOD"),
           QStringLiteral("kodu değişecek stok kartı")},
          {QStringLiteral("--new"), Kind::Text, true, QStringLiteral("KOD"),
           QStringLiteral("yeni kod: hareketi olmayan, silinecek boş kartın kodu")},
          {QStringLiteral("--yes"),
           Kind::Flag,
           false,
           {},
           QStringLiteral("soruyu onaylar (verilmezse yalnız soru yazılır)")}},
         recode},
        {{QStringLiteral("stock"), QStringLiteral("par")},
         QStringLiteral("Bir stok kartının depodaki seviyesi: asgari miktara düşünce azamiye tamamlanacak kadar "
                        "sipariş önerilir."),
         {stockOption,
          depotOption,
          {QStringLiteral("--min"), Kind::Text, false, QStringLiteral("MİKTAR"),
           QStringLiteral("asgari miktar (yeniden sipariş noktası)")},
          {QStringLiteral("--max"), Kind::Text, false, QStringLiteral("MİKTAR"),
           QStringLiteral("azami miktar (sipariş bu miktara tamamlar)")},
          {QStringLiteral("--remove"), Kind::Flag, false, {}, QStringLiteral("seviyeyi kaldırır")}},
         parLevel},
        {{QStringLiteral("costs"), QStringLiteral("rebuild")},
         QStringLiteral("Bütün ortalama maliyetleri, çıkış fiyatlarını ve fiş toplamlarını yeniden hesaplar."),
         {},
         rebuild},
    };
}

} // namespace zs::cli
