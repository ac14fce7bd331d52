/*
 * Runs production from the command line. auto deducts the recipe ingredients of each day's product
 * movements, one day after another. manual produces one product in a given quantity through
 * ManualProduction's setProduct, generate and post. Checks that need no database run before the
 * session opens, and each code given is looked up before anything is written. Results are
 * tab-separated lines on stdout.
 */
#include "cli/CliSession.h"
#include "cli/Commands.h"

#include "db/DbError.h"
#include "production/AutoProduction.h"
#include "production/ManualProduction.h"
#include "stock/CostWriter.h"

#include <QTextStream>

namespace zs::cli {

namespace {

using Kind = OptionSpec::Kind;

QString dayText(const QDate& day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

// The days of --date, or of --from .. --to.
QList<QDate> days(const Options& o)
{
    const bool one = o.has(QStringLiteral("--date"));
    const bool range = o.has(QStringLiteral("--from")) || o.has(QStringLiteral("--to"));
    // Exactly one form is allowed: giving both --date and a range, or neither, is a usage mistake.
    if (one == range)
        throw UsageError(QStringLiteral("Ya --date ya da --from ile --to verilir."));
    if (one)
        return {o.date(QStringLiteral("--date"))};
    const QDate from = o.date(QStringLiteral("--from"));
    const QDate to = o.date(QStringLiteral("--to"));
    // A range needs both ends; --from alone leaves --to invalid and is refused here.
    if (!from.isValid() || !to.isValid())
        throw UsageError(QStringLiteral("--from ve --to birlikte verilir."));
    if (from > to)
        throw UsageError(QStringLiteral("--from, --to gününden sonra olamaz."));
    QList<QDate> list;
    // Both ends are included: from the 1st to the 3rd of a month gives three days, and --from
    // equal to --to gives one.
    for (QDate d = from; d <= to; d = d.addDays(1))
        list << d;
    return list;
}

// One line a day; each day is a transaction of its own, so a refused day leaves the days before it
// written and stops the run there.
int automatic(const Options& o)
{
    // The days are worked out before the session opens, so a mistaken call exits 2 without a
    // login.
    const QList<QDate> run = days(o);
    auto cli = CliSession::open(o);
    // It writes and replaces stock vouchers: the right to post production, as manual production asks.
    requireRight(cli->session(), QStringLiteral("Uretim"), QStringLiteral("EKLE"));
    const QStringList products = o.texts(QStringLiteral("--product"));
    // Every --product code is checked before the first day runs, so an unknown code stops the run
    // with nothing written.
    for (const QString& code : products)
        if (cli->session().db().scalar(QStringLiteral("SELECT COUNT(*) FROM URUN WHERE KODU = :k"),
                                       {{QStringLiteral("k"), code}}).toInt() == 0)
            throw UserError(QStringLiteral("Ürün bulunamadı: %1").arg(code));
    QTextStream out(stdout);
    for (const QDate& day : run) {
        try {
            const auto r = production::runAutoProduction(cli->session(), day, products,
                                                         o.has(QStringLiteral("--dry-run")));
            // A voucherId of 0 means the day had nothing to post.
            if (r.voucherId == 0)
                out << dayText(day) << "\thareket yok\n";
            else
                out << dayText(day) << '\t' << r.fisNo << '\t' << r.lines << '\t' << stock::decimalText(r.total) << '\n';
            // Flushed per day, so the days already written stay visible when a later day is
            // refused.
            out.flush();
        } catch (const UserError& e) {
            // The day is put before the refusal so the user sees where the run stopped.
            throw UserError(QStringLiteral("%1: %2").arg(dayText(day), e.message()));
        } catch (const DbError& e) {
            QString text = QStringLiteral("%1: %2").arg(dayText(day), e.userText());
            if (!e.driverMessage().trimmed().isEmpty())
                text += QStringLiteral("\nVeritabanının iletisi: ") + e.driverMessage().trimmed();
            throw UserError(text);
        }
    }
    return 0;
}

int manual(const Options& o)
{
    Amount quantity;
    // --qty is declared as Text because the Number kind takes only whole numbers. The amount is
    // read here, first to tell an over-large number apart from a malformed one.
    if (Amount::read(o.text(QStringLiteral("--qty")), &quantity) == Amount::Reading::TooLarge)
        throw UsageError(QStringLiteral("--qty: ") + tooLargeText(QStringLiteral("Miktar")));
    // Zero and negative quantities are refused as usage mistakes, before any login.
    if (!Amount::parse(o.text(QStringLiteral("--qty")), &quantity) || quantity <= Amount())
        throw UsageError(QStringLiteral("--qty sıfırdan büyük bir sayı bekliyor: %1").arg(o.text(QStringLiteral("--qty"))));
    auto cli = CliSession::open(o);
    Session& session = cli->session();
    Database& db = session.db();
    const QString code = o.text(QStringLiteral("--product"));
    production::ManualProduction work(session);
    if (!work.setProduct(code))
        throw UserError(QStringLiteral("Ürün bulunamadı: %1").arg(code));
    work.depo = o.text(QStringLiteral("--depo"));
    // The depot and department codes are only checked for existence; a missing one is refused
    // before generate runs.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM DEPO WHERE KODU = :k"), {{QStringLiteral("k"), work.depo}}).toInt() == 0)
        throw UserError(QStringLiteral("Depo bulunamadı: %1").arg(work.depo));
    work.department = o.text(QStringLiteral("--dept"));
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM DEPARTMAN WHERE KODU = :k"), {{QStringLiteral("k"), work.department}})
            .toInt() == 0)
        throw UserError(QStringLiteral("Departman bulunamadı: %1").arg(work.department));
    if (o.has(QStringLiteral("--date")))
        work.date = o.date(QStringLiteral("--date"));
    work.quantity = quantity;
    // A non-empty text from generate is the reason production cannot go ahead, and becomes the
    // refusal.
    if (const QString problem = work.generate(); !problem.isEmpty())
        throw UserError(problem);
    cli->messages().setAssumeYes(true); // the command line is the confirmation
    const auto r = work.post();
    // An empty result means post refused, and nothing is printed on stdout.
    if (!r)
        return 1; // the refusal is on the error stream
    QTextStream(stdout) << r->stockVoucherNo << '\t' << r->productVoucherNo << '\t' << stock::decimalText(r->total)
                        << '\n';
    return 0;
}

} // namespace

QList<Command> productionCommands()
{
    const OptionSpec product{QStringLiteral("--product"), Kind::Text, false, QStringLiteral("KOD"),
                             QStringLiteral("yalnız bu ürün (birkaç kez verilebilir)"), true};
    return {
        Command{{QStringLiteral("production"), QStringLiteral("auto")},
                QStringLiteral("Günün ürün hareketlerini reçeteye göre stoktan düşer (gün başına: fiş no, satır, tutar)"),
                {{QStringLiteral("--date"), Kind::Date, false, QStringLiteral("GG.AA.YYYY"), QStringLiteral("tek gün")},
                 {QStringLiteral("--from"), Kind::Date, false, QStringLiteral("GG.AA.YYYY"), QStringLiteral("ilk gün")},
                 {QStringLiteral("--to"), Kind::Date, false, QStringLiteral("GG.AA.YYYY"), QStringLiteral("son gün")},
                 product,
                 {QStringLiteral("--dry-run"), Kind::Flag, false, {}, QStringLiteral("hesaplar, hiçbir şey yazmaz")}},
                automatic},
        Command{{QStringLiteral("production"), QStringLiteral("manual")},
                QStringLiteral("Bir ürünü reçetesine göre üretir (stok fiş no, ürün fiş no, tutar)"),
                {{QStringLiteral("--product"), Kind::Text, true, QStringLiteral("KOD"), QStringLiteral("üretilecek ürün")},
                 {QStringLiteral("--qty"), Kind::Text, true, QStringLiteral("MİKTAR"), QStringLiteral("üretilecek adet")},
                 {QStringLiteral("--depo"), Kind::Text, true, QStringLiteral("KOD"), QStringLiteral("üretim deposu")},
                 {QStringLiteral("--dept"), Kind::Text, true, QStringLiteral("KOD"), QStringLiteral("satış departmanı")},
                 {QStringLiteral("--date"), Kind::Date, false, QStringLiteral("GG.AA.YYYY"),
                  QStringLiteral("üretim tarihi (bugün)")}},
                manual},
    };
}

} // namespace zs::cli
