// Stock counts on a busy restaurant's years: 5 000 stock cards, 1 000 000 movement lines.
//
//   ZOLTAVIK_BENCH_ENGINE, ZOLTAVIK_BENCH_PG, ZOLTAVIK_BENCH_HOME: see BenchCompany.h
//
// Figures: the count sheet of a warehouse's 5 000 cards opened (book and cost of the day, and the
// screen filled) < 300 ms; a count of 5 000 counted cards approved (the voucher of its
// differences, their costing) < 1 s; the variance report over a month < 2 s.
#include "BenchCompany.h"
#include "demo/ScaleData.h"
#include "stock/CostVariance.h"
#include "stock/StockCosting.h"
#include "stock/StockCount.h"
#include "stock/StockCountSheet.h"
#include "stock/StockVoucherListCommands.h"

#include <QSqlQuery>
#include <QTableWidget>
#include <QTextStream>

#include <random>

using namespace zs;

namespace {

struct Bench : benchdata::BenchCompany {
    Bench() : BenchCompany(QStringLiteral("counts")) {}
    QString depo;      // the warehouse with the most cards
    QDate day;         // the count's day: the last day with lines
    QDate monthBefore; // the opening count's day
    int draftId = 0;   // a draft that counts every card of the warehouse
};

Bench* bench = nullptr;

Database& db()
{
    return bench->session->db();
}

int saveDraft(const QDate& day, double spread)
{
    stock::StockCount c;
    c.depo = bench->depo;
    c.tarih = day;
    QHash<QString, Amount> counted;
    std::mt19937 rng(7);
    // About half the cards off by a little, the rest as the book says.
    for (const stock::CountLine& l : stock::countSheet(db(), c.depo, c.tarih)) {
        Amount q = l.book < Amount() ? Amount() : l.book;
        if (rng() % 2)
            q += Amount::fromDouble(double(rng() % 100) * spread / 100.0);
        counted.insert(l.stokKodu, q);
    }
    return stock::saveCountDraft(*bench->session, c, counted);
}

void setUp()
{
    bench = new Bench;
    Bench& b = *bench;
    if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET")).toInt() == 0) {
        demo::ScaleOptions o;
        o.lines = 1000000;
        o.stockCards = 5000;
        QTextStream err(stderr);
        err << "Generating 1 000 000 lines over 5 000 cards into " << b.home << " and costing them ...\n";
        err.flush();
        demo::generateScaleData(db(), o);
        stock::rebuildAllCosts(db(), {}, true);
        if (benchOnPostgres())
            db().exec(QStringLiteral("ANALYZE"));
    }
    QSqlQuery q = db().exec(QStringLiteral("SELECT DEPO, COUNT(*) FROM STOKMALIYET GROUP BY DEPO ORDER BY 2 DESC"));
    q.next();
    b.depo = q.value(0).toString();
    q.finish();
    b.day = dateValue(db().scalar(QStringLiteral("SELECT MAX(TARIH) FROM STOKHAREKET")));
    b.monthBefore = b.day.addMonths(-1);
    // The two ends of the variance report's month, approved once.
    if (stock::approvedCountDays(db(), b.depo).size() < 2) {
        for (const QDate& d : {b.monthBefore, b.day})
            stock::approveCount(*b.session, saveDraft(d, 0.5));
    }
    b.draftId = saveDraft(b.day, 2);
    QTextStream(stderr) << db().scalar(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET")).toLongLong()
                        << " movement lines; warehouse " << b.depo << ", "
                        << stock::countSheet(db(), b.depo, b.day).size() << " cards on the sheet, count of "
                        << formatDate(b.day) << '\n';
}

// The book and cost of every card on the count's day, as "Listele" reads them.
void CountSheetBook(benchmark::State& state)
{
    for (auto _ : state) {
        const QList<stock::CountLine> lines = stock::countSheet(db(), bench->depo, bench->day);
        benchmark::DoNotOptimize(lines.size());
    }
}

// A saved count of 5 000 counted cards opened on the screen: the sheet, its quantities, the grid.
void CountSheetOpened(benchmark::State& state)
{
    for (auto _ : state) {
        TfStokSayim sheet(*bench->session, bench->draftId);
        benchmark::DoNotOptimize(sheet.grid()->rowCount());
    }
}

// The draft approved: the voucher of its differences and their costing, in one transaction.
// Between runs its voucher is deleted, which opens the count again.
void CountApproved(benchmark::State& state)
{
    StockVoucherListCommands commands(*bench->session);
    for (auto _ : state) {
        const stock::ApprovedCount done = stock::approveCount(*bench->session, bench->draftId);
        state.PauseTiming();
        state.counters["lines"] = done.surplusLines + done.shortageLines;
        bench->messages.answerNext(true);
        commands.remove(QString::number(done.fisId), 1);
        state.ResumeTiming();
    }
}

// The variance between the two approved counts a month apart.
void VarianceOverAMonth(benchmark::State& state)
{
    for (auto _ : state) {
        const stock::VarianceReport r = stock::costVariance(db(), bench->depo, bench->monthBefore, bench->day);
        state.counters["items"] = double(r.lines.size());
    }
}

} // namespace

BENCHMARK(CountSheetBook)->Unit(benchmark::kMillisecond);
BENCHMARK(CountSheetOpened)->Unit(benchmark::kMillisecond);
BENCHMARK(CountApproved)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(VarianceOverAMonth)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, setUp);
}
