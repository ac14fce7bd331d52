// What the owner looks at, on a busy restaurant's ten years: 1 000 000 stock movement lines over
// 5 000 stock cards, 20 000 products with 200 000 recipe lines and 2 000 000 product movement
// lines (about 550 a day); in the warehouse that holds most cards, par levels on 2 000 of them and
// two approved counts a month apart.
//
//   ZOLTAVIK_BENCH_ENGINE, ZOLTAVIK_BENCH_PG, ZOLTAVIK_BENCH_HOME: see BenchCompany.h
//
// Figures: each report < 1 s (menu engineering and the purchase price watch over a month and over
// a year, the order suggestion of a warehouse for a week), the day's summary < 0.5 s.
#include "BenchCompany.h"
#include "charts/ChartBuilder.h"
#include "demo/ScaleData.h"
#include "owner/DaySummary.h"
#include "owner/MenuEngineering.h"
#include "owner/OrderSuggestion.h"
#include "owner/PriceWatch.h"
#include "product/ProductSales.h"
#include "stock/CostVariance.h"
#include "stock/DayBalances.h"
#include "stock/ParLevels.h"
#include "stock/StockCosting.h"
#include "stock/StockCount.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>

using namespace zs;

namespace {

constexpr int products = 20'000;
constexpr int recipeLines = 10;
constexpr int productLines = 2'000'000;
constexpr int days = 3653; // 2016-01-01 to 2025-12-31

struct Bench : benchdata::BenchCompany {
    Bench() : BenchCompany(QStringLiteral("owner")) {}
    QDate last; // the last day with lines
    QString countedDepo;
};

Bench* bench = nullptr;

Database& db()
{
    return bench->session->db();
}

void note(const QString& text)
{
    QTextStream(stderr) << text << '\n';
}

// Numbers 0 .. n-1 as rows, for INSERT ... SELECT on both engines.
QString numbers(int n)
{
    return QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) ").arg(n - 1);
}

// The day `offset` (an SQL expression) days after 01.01.2016.
QString dayAfterStart(const QString& offset)
{
    return benchOnPostgres() ? QStringLiteral("(DATE '2016-01-01' + CAST(%1 AS INTEGER))").arg(offset)
                             : QStringLiteral("DATE('2016-01-01', '+' || (%1) || ' days')").arg(offset);
}

QString stockCode(const QString& n)
{
    return benchOnPostgres() ? QStringLiteral("'OLC' || LPAD(CAST(%1 AS TEXT), 6, '0')").arg(n)
                             : QStringLiteral("'OLC' || PRINTF('%06d', %1)").arg(n);
}

void generate()
{
    QElapsedTimer t;
    t.start();
    demo::ScaleOptions o;
    o.lines = 1000000;
    o.stockCards = 5000;
    note(QStringLiteral("Generating 1 000 000 stock lines over 5 000 cards into %1 ...").arg(bench->home));
    demo::generateScaleData(db(), o);
    stock::rebuildAllCosts(db(), {}, true);
    note(QStringLiteral("stock lines and their costing: %1 s").arg(t.elapsed() / 1000.0));
    Transaction tx(db());
    db().exec(QStringLiteral("INSERT INTO GELIRGRUP (KODU, ADI, MODU) VALUES ('11', 'Yiyecek', 0), "
                             "('12', 'Alkolsüz İçecek', 0), ('13', 'Genel', 0), ('14', 'Alkollü İçecek', 0)"));
    db().exec(QStringLiteral("INSERT INTO DEPARTMAN (KODU, ADI, MODU) VALUES ('01', 'Restoran', 0), "
                             "('02', 'Bar', 0), ('03', 'Teras', 0), ('04', 'Banket', 0), ('05', 'Paket', 0)"));
    db().exec(numbers(products) +
              QStringLiteral("INSERT INTO URUN (KODU, ADI, KDV, FIYAT, MALIYET, GGRUP, CDEPART, RECETEVAR, MODU) "
                             "SELECT 'U' || I, 'Ürün ' || I, 10, 50 + I % 400, 10 + I % 120, '1' || (1 + I % 4), "
                             "'0' || (2 + I % 3), 'VAR', 0 FROM N"));
    db().exec(numbers(products * recipeLines) +
              QStringLiteral("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE, XBIRIM, BMALIYET, SONBMALIYET, "
                             "KDVORAN, AKTARID, SARFDEPOID, CIHAZID, SUBEID, RECETEKATSAYISI, MODU) "
                             "SELECT 'U' || (I / %1), %2, 0.01 * (1 + I % 50), 0.001 * (I % 3), 'KG', 0, 0, 1, 0, 0, "
                             "0, 0, 0, 0 FROM N")
                  .arg(recipeLines)
                  .arg(stockCode(QStringLiteral("(1 + (I * 7919) % 5000)"))));
    // Mostly paid sales, spread over the days; a few staff meals, treats, waste and productions.
    db().exec(
        numbers(productLines) +
        QStringLiteral("INSERT INTO URUNHAR (FISID, FISNO, TARIH, ISLEMTURU, CDEPART, SDEPART, KODU, ADET, FIYAT, "
                       "TUTAR, MODU) SELECT I / 20, I / 20, %1, CASE I % 20 WHEN 0 THEN 'PERSONEL' "
                       "WHEN 1 THEN 'IKRAM' WHEN 2 THEN 'URETIM' ELSE 'SATIS' END, '0' || (2 + I % 3), "
                       "'0' || (1 + I % 5), 'U' || ((I * 13) % %2), 1 + I % 5, 100, 100 * (1 + I % 5), 0 "
                       "FROM N")
            .arg(dayAfterStart(QStringLiteral("CAST(I AS BIGINT) * %1 / %2").arg(days).arg(productLines)))
            .arg(products));
    tx.commit();
    note(QStringLiteral("products, recipes and product lines: %1 s").arg(t.elapsed() / 1000.0));
}

// An approved count of every card the warehouse holds on the day, a little off the book.
void countOn(const QDate& day)
{
    stock::StockCount c;
    c.depo = bench->countedDepo;
    c.tarih = day;
    QHash<QString, Amount> counted;
    int n = 0;
    for (const stock::CountLine& l : stock::countSheet(db(), c.depo, day))
        if (l.book > Amount())
            counted.insert(l.stokKodu, n++ % 3 ? l.book : (l.book * Amount::fromDouble(0.97)).rounded(3));
    stock::approveCount(*bench->session, stock::saveCountDraft(*bench->session, c, counted));
}

void setUp()
{
    bench = new Bench;
    if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM URUNHAR")).toInt() != productLines)
        generate();
    bench->last = dateValue(db().scalar(QStringLiteral("SELECT MAX(TARIH) FROM STOKHAREKET")));
    QSqlQuery most = db().exec(QStringLiteral("SELECT DEPO, COUNT(*) FROM STOKMALIYET WHERE DEPO <> '01' "
                                              "GROUP BY DEPO ORDER BY 2 DESC"));
    most.next();
    bench->countedDepo = most.value(0).toString();
    most.finish();
    if (stock::approvedCountDays(db(), bench->countedDepo).size() < 2) {
        countOn(bench->last.addMonths(-1));
        countOn(bench->last);
    }
    // Par levels on 2 000 of the counted warehouse's cards after its counts, a third of them reached.
    if (stock::parLevels(db(), bench->countedDepo).isEmpty()) {
        QList<std::pair<QString, Amount>> cards; // read to the end before the writes begin
        QSqlQuery q = db().exec(QStringLiteral("SELECT STOKKODU, MIKTAR FROM STOKMALIYET WHERE DEPO = :d "
                                               "ORDER BY STOKKODU LIMIT 2000"),
                                {{QStringLiteral("d"), bench->countedDepo}});
        while (q.next())
            cards.append({q.value(0).toString(), Amount::fromVariant(q.value(1)).rounded(0)});
        Transaction tx(db());
        int n = 0;
        for (const auto& [code, onHand] : cards) {
            const Amount min = std::max(onHand + Amount::fromDouble(n++ % 3 ? -5 : 5), Amount());
            stock::setParLevel(*bench->session, {code, bench->countedDepo, min, min * Amount::fromDouble(2)});
        }
        tx.commit();
    }
    if (benchOnPostgres())
        db().exec(QStringLiteral("ANALYZE"));
    note(QStringLiteral("%1 stock lines, %2 product lines, %3 recipe lines; the last day %4")
             .arg(db().scalar(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET")).toLongLong())
             .arg(db().scalar(QStringLiteral("SELECT COUNT(*) FROM URUNHAR")).toLongLong())
             .arg(db().scalar(QStringLiteral("SELECT COUNT(*) FROM RECETE")).toLongLong())
             .arg(formatDate(bench->last)));
}

QDate monthStart()
{
    return QDate(bench->last.year(), bench->last.month(), 1);
}

QDate yearStart()
{
    return QDate(bench->last.year(), 1, 1);
}

// Menu engineering over the last month (argument 0) or year (1), worked out and made into the
// data its screen and its print show.
void MenuEngineering(benchmark::State& state)
{
    const QDate from = state.range(0) ? yearStart() : monthStart();
    for (auto _ : state) {
        const owner::MenuEngineering r = owner::menuEngineering(db(), from, bench->last);
        benchmark::DoNotOptimize(owner::menuEngineeringData(r));
        state.counters["products"] = double(r.items.size());
    }
}

void PriceWatch(benchmark::State& state)
{
    const QDate from = state.range(0) ? yearStart() : monthStart();
    for (auto _ : state) {
        const owner::PriceWatch r = owner::priceWatch(db(), from, bench->last);
        benchmark::DoNotOptimize(owner::priceWatchData(r));
        state.counters["items"] = double(r.changes.size());
    }
}

// The counted warehouse's order on the last day, for a week.
void OrderSuggestion(benchmark::State& state)
{
    for (auto _ : state) {
        const owner::OrderSuggestion r = owner::orderSuggestion(db(), bench->countedDepo, bench->last, 7);
        benchmark::DoNotOptimize(owner::orderSuggestionData(db(), r));
        state.counters["lines"] = double(r.lines.size());
    }
}

void DaySummary(benchmark::State& state)
{
    for (auto _ : state) {
        const owner::DaySummary s = owner::daySummary(db(), bench->last);
        benchmark::DoNotOptimize(owner::daySummaryData(s));
        state.counters["below_par"] = double(s.belowPar.size());
    }
}

// Where the summary's time goes: its parts one by one.
void DaySummaryPart(benchmark::State& state)
{
    const QDate day = bench->last;
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: // the sales and their cost per day and revenue group over the 12 weeks
            benchmark::DoNotOptimize(product::salesByDayAndGroup(db(), day.addDays(-83), day));
            break;
        case 1: // the price changes of 30 days, before their effect on sales
            benchmark::DoNotOptimize(owner::priceChanges(db(), day.addDays(-29), day));
            break;
        case 2: // the last count's variance
            benchmark::DoNotOptimize(stock::costVariance(db(), bench->countedDepo, day.addMonths(-1), day));
            break;
        case 3: // what the cards with a par level hold
            benchmark::DoNotOptimize(stock::parBalancesAtEndOf(db(), day));
            break;
        }
    }
}

// The summary's two charts drawn as the pictures its print carries.
void DaySummaryCharts(benchmark::State& state)
{
    const owner::DaySummary s = owner::daySummary(db(), bench->last);
    for (auto _ : state) {
        benchmark::DoNotOptimize(charts::chartDataUrl(owner::dailySalesChart(s)));
        benchmark::DoNotOptimize(charts::chartDataUrl(owner::weeklyFoodCostChart(s)));
    }
}

} // namespace

BENCHMARK(MenuEngineering)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PriceWatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OrderSuggestion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DaySummary)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DaySummaryPart)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DaySummaryCharts)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, setUp);
}
