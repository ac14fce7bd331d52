// Automatic production of a busy day: 5,000 product movement lines of 2,000 products with
// recipes, on a period with 1,000,000 stock movement lines.
//
//   the whole run with its costing     at most 1.5x the engine's own read of every line (SQLite),
//                                      2.5x (PostgreSQL); see bench/nightly-figures.sh
//   a rerun that replaces the day's voucher
//   and the parts of a run: the consumption read alone, the costing of the same stock codes alone
//
//   ZOLTAVIK_BENCH_ENGINE, ZOLTAVIK_BENCH_PG, ZOLTAVIK_BENCH_HOME: see BenchCompany.h
//   ZOLTAVIK_BENCH_LINES=1000000   stock movement lines of the period (the run stays as fast on
//                                  5,000,000: it reads no line before a code's last checkpoint)
#include "BenchCompany.h"
#include "demo/ScaleData.h"
#include "production/AutoProduction.h"
#include "stock/StockCosting.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTextStream>

using namespace zs;

namespace {

constexpr int products = 2'000;
constexpr int recipeLines = 10;
constexpr int dayLines = 5'000;
const QDate busyDay(2025, 12, 30);

benchdata::BenchCompany* bench = nullptr;

Database& db()
{
    return bench->db();
}

void fillProducts(Database& db)
{
    QStringList codes, depots;
    QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU FROM STOK ORDER BY ID"));
    while (q.next())
        codes << q.value(0).toString();
    q = db.exec(QStringLiteral("SELECT KODU FROM DEPO ORDER BY ID"));
    while (q.next())
        depots << q.value(0).toString();
    q.finish();
    QRandomGenerator random(20251230);
    Transaction tx(db);
    for (const char* table : {"URUN", "RECETE", "URUNHAR"})
        db.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    QSqlQuery& urun = db.cached(QStringLiteral("INSERT INTO URUN (KODU, ADI, BIRIM, CDEPART, FIYAT, MALIYET, MODU) "
                                               "VALUES (:k, :a, 'Pors', :d, 100, 0, 0)"));
    QSqlQuery& recete = db.cached(QStringLiteral("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE, XBIRIM, KDVORAN) "
                                                 "VALUES (:u, :s, :o, 0, 'KG', 1)"));
    for (int p = 0; p < products; ++p) {
        const QString code = QStringLiteral("U%1").arg(p, 4, 10, QLatin1Char('0'));
        urun.bindValue(QStringLiteral(":k"), code);
        urun.bindValue(QStringLiteral(":a"), QStringLiteral("Ürün %1").arg(p));
        urun.bindValue(QStringLiteral(":d"), depots.at(1 + p % (depots.size() - 1)));
        db.execPrepared(urun);
        for (int l = 0; l < recipeLines; ++l) {
            recete.bindValue(QStringLiteral(":u"), code);
            recete.bindValue(QStringLiteral(":s"), codes.at(random.bounded(int(codes.size()))));
            recete.bindValue(QStringLiteral(":o"), 0.01 * (1 + random.bounded(50)));
            db.execPrepared(recete);
        }
    }
    const QStringList kinds{QStringLiteral("SATIS"),    QStringLiteral("SATIS"), QStringLiteral("SATIS"),
                            QStringLiteral("PERSONEL"), QStringLiteral("IKRAM"), QStringLiteral("ZAYII")};
    QSqlQuery& har =
        db.cached(QStringLiteral("INSERT INTO URUNHAR (FISID, FISNO, TARIH, ISLEMTURU, CDEPART, SDEPART, "
                                 "KODU, ADET, FIYAT, TUTAR) VALUES (0, 0, :t, :i, :d, '01', :k, :a, 0, 0)"));
    for (int i = 0; i < dayLines; ++i) {
        const int p = i < products ? i : random.bounded(products); // every product sells that day
        har.bindValue(QStringLiteral(":t"), busyDay);
        har.bindValue(QStringLiteral(":i"), kinds.at(random.bounded(int(kinds.size()))));
        har.bindValue(QStringLiteral(":d"), depots.at(1 + p % (depots.size() - 1)));
        har.bindValue(QStringLiteral(":k"), QStringLiteral("U%1").arg(p, 4, 10, QLatin1Char('0')));
        har.bindValue(QStringLiteral(":a"), 1 + random.bounded(5));
        db.execPrepared(har);
    }
    tx.commit();
}

int periodLines()
{
    const int asked = qEnvironmentVariableIntValue("ZOLTAVIK_BENCH_LINES");
    return asked > 0 ? asked : 1'000'000;
}

void setUp()
{
    const int lines = periodLines();
    bench = new benchdata::BenchCompany(lines == 1'000'000 ? QStringLiteral("production")
                                                            : QStringLiteral("production-%1").arg(lines));
    Database& d = db();
    if (d.scalar(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET WHERE AYIR IS NULL OR AYIR <> 'OtoUret'")).toInt() ==
        0) {
        QTextStream(stderr) << "Generating " << lines << " lines into " << bench->home << " ...\n";
        demo::ScaleOptions options;
        options.lines = lines;
        demo::generateScaleData(d, options);
    }
    if (d.scalar(QStringLiteral("SELECT COUNT(*) FROM URUNHAR")).toInt() != dayLines)
        fillProducts(d);
    // A live database has every line costed, and its server's autovacuum has long since marked the
    // old pages all-visible, so the costing's walk reads its covering index alone.
    if (d.scalar(QStringLiteral("SELECT COUNT(*) FROM STOKMALIYET")).toInt() == 0) {
        QTextStream(stderr) << "Costing every line ...\n";
        stock::rebuildAllCosts(d);
    }
    if (benchdata::postgres())
        d.exec(QStringLiteral("VACUUM ANALYZE"));
    QTextStream(stderr) << d.scalar(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET")).toLongLong()
                        << " movement lines, " << products << " products, " << dayLines << " product lines on "
                        << bench->settings.driver << '\n';
}

void removeRun()
{
    Transaction tx(db());
    const QStringList codes = [] {
        QStringList c;
        QSqlQuery q = db().exec(QStringLiteral("SELECT DISTINCT STOKKODU FROM STOKHAREKET WHERE AYIR = 'OtoUret'"));
        while (q.next())
            c << q.value(0).toString();
        return c;
    }();
    db().exec(QStringLiteral("DELETE FROM STOKHAREKET WHERE AYIR = 'OtoUret'"));
    db().exec(QStringLiteral("DELETE FROM STOKFIS WHERE ACIKLAMA = 'OtoUret'"));
    stock::costSavedLines(db(), codes);
    tx.commit();
}

void report(benchmark::State& state, const production::AutoProductionResult& r)
{
    state.counters["lines"] = r.lines;
    state.counters["total"] = r.total.toDouble();
}

// The first run of the day: read, write the voucher, cost every stock code it touches.
void AutoProductionFirstRun(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        removeRun();
        state.ResumeTiming();
        report(state, production::runAutoProduction(*bench->session, busyDay, {}));
    }
}

// A rerun: the day's voucher is rewritten in place.
void AutoProductionRerun(benchmark::State& state)
{
    production::runAutoProduction(*bench->session, busyDay, {});
    for (auto _ : state)
        report(state, production::runAutoProduction(*bench->session, busyDay, {}));
}

// The floor, part one: what the day consumed, read and summed, nothing written.
void ConsumptionReadOnly(benchmark::State& state)
{
    for (auto _ : state) {
        const auto plan = production::planAutoProduction(db(), busyDay, {});
        state.counters["rows"] = plan.consumption.size();
    }
}

// The floor, part two: costing the stock codes of the day's voucher with nothing changed, which
// walks every line of those codes.
void CostingOfTheDaysCodes(benchmark::State& state)
{
    production::runAutoProduction(*bench->session, busyDay, {});
    QStringList codes;
    QSqlQuery q = db().exec(QStringLiteral("SELECT DISTINCT STOKKODU FROM STOKHAREKET WHERE AYIR = 'OtoUret'"));
    while (q.next())
        codes << q.value(0).toString();
    q.finish();
    for (auto _ : state) {
        Transaction tx(db());
        stock::costSavedLines(db(), codes);
        tx.commit();
        state.counters["codes"] = codes.size();
    }
}

} // namespace

BENCHMARK(ConsumptionReadOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(CostingOfTheDaysCodes)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(AutoProductionFirstRun)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(AutoProductionRerun)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, setUp);
}
