#include "cli/CliSession.h"
#include "cli/Commands.h"

#include "db/DbError.h"
#include "production/AutoProduction.h"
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
    if (one == range)
        throw UsageError(QStringLiteral("Ya --date ya da --from ile --to verilir."));
    if (one)
        return {o.date(QStringLiteral("--date"))};
    const QDate from = o.date(QStringLiteral("--from"));
    const QDate to = o.date(QStringLiteral("--to"));
    if (!from.isValid() || !to.isValid())
        throw UsageError(QStringLiteral("--from ve --to birlikte verilir."));
    if (from > to)
        throw UsageError(QStringLiteral("--from, --to gününden sonra olamaz."));
    QList<QDate> list;
    for (QDate d = from; d <= to; d = d.addDays(1))
        list << d;
    return list;
}

// One line a day; each day is a transaction of its own, so a refused day leaves the days before it
// written and stops the run there.
int automatic(const Options& o)
{
    const QList<QDate> run = days(o);
    auto cli = CliSession::open(o);
    const QStringList products = o.texts(QStringLiteral("--product"));
    for (const QString& code : products)
        if (cli->session().db().scalar(QStringLiteral("SELECT COUNT(*) FROM URUN WHERE KODU = :k"),
                                       {{QStringLiteral("k"), code}}).toInt() == 0)
            throw UserError(QStringLiteral("Ürün bulunamadı: %1").arg(code));
    QTextStream out(stdout);
    for (const QDate& day : run) {
        try {
            const auto r = production::runAutoProduction(cli->session(), day, products,
                                                         o.has(QStringLiteral("--dry-run")));
            if (r.voucherId == 0)
                out << dayText(day) << "\thareket yok\n";
            else
                out << dayText(day) << '\t' << r.fisNo << '\t' << r.lines << '\t' << stock::decimalText(r.total) << '\n';
            out.flush();
        } catch (const UserError& e) {
            throw UserError(QStringLiteral("%1: %2").arg(dayText(day), e.message()));
        } catch (const DbError& e) {
            throw UserError(QStringLiteral("%1: %2").arg(dayText(day), e.message()));
        }
    }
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
    };
}

} // namespace zs::cli
