#include "cli/CliSession.h"
#include "cli/Commands.h"

#include "db/DbError.h"
#include "stock/CostWriter.h"
#include "stock/StockBalances.h"
#include "stock/StockCosting.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTextStream>

namespace zs::cli {

namespace {

QString required(const QStringList& args, const char* name)
{
    const QString value = option(args, QString::fromLatin1(name));
    if (value.isEmpty())
        throw UserError(QStringLiteral("Eksik seçenek: %1").arg(QString::fromLatin1(name)));
    return value;
}

} // namespace

int stock(const QStringList& args)
{
    const QString what = args.value(0);
    if (what != QLatin1String("balance") && what != QLatin1String("price") && what != QLatin1String("avgcost")) {
        QTextStream(stderr) << "stock balance|price|avgcost --stock C --depo W [--date DD.MM.YYYY]\n";
        return 2;
    }
    const QString sk = required(args, "--stock");
    const QString depo = required(args, "--depo");
    QDate date;
    if (what == QLatin1String("avgcost")) {
        date = QDate::fromString(required(args, "--date"), QStringLiteral("dd.MM.yyyy"));
        if (!date.isValid())
            throw UserError(QStringLiteral("Geçersiz tarih: %1 (GG.AA.YYYY)").arg(option(args, QStringLiteral("--date"))));
    }
    std::unique_ptr<CliSession> cli = CliSession::open(args);
    Database& db = cli->session().db();
    Amount value;
    if (what == QLatin1String("balance"))
        value = stock::stockBalance(db, depo, sk);
    else if (what == QLatin1String("price"))
        value = Amount::fromDouble(stock::stockPrice(cli->session(), sk, depo));
    else
        value = stock::warehouseAverageCost(db, depo, sk, date);
    QTextStream(stdout) << stock::decimalText(value) << '\n';
    return 0;
}

int costs(const QStringList& args)
{
    if (args.value(0) != QLatin1String("rebuild")) {
        QTextStream(stderr) << "costs rebuild [--company CODE] [--user CODE]\n";
        return 2;
    }
    std::unique_ptr<CliSession> cli = CliSession::open(args);
    QTextStream out(stdout);
    QElapsedTimer timer;
    timer.start();
    const stock::RebuildStats stats = stock::rebuildAllCosts(cli->session().db(), [&](qint64 done, qint64 total) {
        // Read and written lines together, so a share of the work rather than a line count.
        out << "Maliyet: %" << (total > 0 ? done * 100 / total : 100) << '\n';
        out.flush();
    });
    out << "Bitti: " << stats.lines << " satır, " << stats.repricedLines << " satır fiyatı, " << stats.vouchers
        << " fiş toplamı, " << stats.costRows << " maliyet satırı, " << stats.cards << " kart; "
        << timer.elapsed() << " ms\n";
    return 0;
}

} // namespace zs::cli
