// Costing speed on generated data, against the raw read of the same lines by the same client.
//
//   ZOLTAVIK_BENCH_ENGINE, ZOLTAVIK_BENCH_PG: see BenchCompany.h
//   ZOLTAVIK_BENCH_LINES=1000000      movement lines generated once into the bench company
//   ZOLTAVIK_BENCH_HOME=/tmp/zoltavik-bench-<engine>   program folder kept between runs
//   ZOLTAVIK_BENCH_NO_VACUUM=1        PostgreSQL: measure the voucher save right after the rebuilds
//
// The home folder gets a Database.ini, so `zoltavik-cli` can be pointed at the same data with
// ZOLTAVIK_HOME. Figures to compare: FullRebuild against ReadLinesInRebuildOrder, RepeatRebuild
// against ReadLinesAfterRebuilds; VoucherSave and BackDatedPurchase (< 100 ms) at 1,000,000 lines
// against the same at 5,000,000 (flat as the period grows).
#include "BenchCompany.h"
#include "BenchSupport.h"
#include "db/CompanySetup.h"
#include "db/Database.h"
#include "db/DatabaseIni.h"
#include "db/DbError.h"
#include "demo/ScaleData.h"
#include "services/Clock.h"
#include "services/Session.h"
#include "stock/CostChain.h"
#include "stock/CostingLock.h"
#include "stock/StockBalances.h"
#include "stock/StockCosting.h"
#include "stock/StockPrices.h"
#include "stock/VoucherSave.h"
#include "support/ScriptedMessages.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QSqlQuery>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <thread>

using namespace zs;

namespace {

struct Bench : zs::benchdata::BenchCompany {
    QStringList codes;
    QStringList depots;
};

Bench* bench = nullptr;

using zs::benchdata::companyCode;
using zs::benchdata::postgres;

void setUp()
{
    bench = new Bench;
    Bench& b = *bench;
    const ConnectionSettings& s = b.settings;
    Database& db = b.session->db();
    const int lines = qEnvironmentVariableIntValue("ZOLTAVIK_BENCH_LINES") > 0
        ? qEnvironmentVariableIntValue("ZOLTAVIK_BENCH_LINES") : 1000000;
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET")).toInt() == 0) {
        demo::ScaleOptions o;
        o.lines = lines;
        QTextStream err(stderr);
        err << "Generating " << lines << " lines into " << b.home << " ...\n";
        err.flush();
        demo::generateScaleData(db, o);
        if (benchOnPostgres())
            db.exec(QStringLiteral("ANALYZE"));
    }
    QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU FROM STOK ORDER BY ID"));
    while (q.next())
        b.codes << q.value(0).toString();
    q = db.exec(QStringLiteral("SELECT KODU FROM DEPO ORDER BY ID"));
    while (q.next())
        b.depots << q.value(0).toString();
    q.finish();
    QTextStream(stderr) << db.scalar(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET")).toLongLong()
                        << " movement lines, " << b.codes.size() << " stock cards, " << b.depots.size()
                        << " warehouses on " << s.driver << '\n';
}

Database& db() { return bench->session->db(); }

// The baseline: the rebuild's own query, every column of every row fetched by the same client.
void ReadLinesInRebuildOrder(benchmark::State& state)
{
    for (auto _ : state) {
        QSqlQuery q = db().exec(stock::costingLinesSql(false));
        qint64 rows = 0;
        double sink = 0;
        while (q.next()) {
            for (int i = 0; i < 13; ++i)
                benchmark::DoNotOptimize(q.value(i));
            sink += q.value(6).toDouble();
            ++rows;
        }
        benchmark::DoNotOptimize(sink);
        state.counters["lines"] = double(rows);
    }
}

// Every issue price off by a cent, so the rebuild must write each issue line and voucher again.
void FullRebuild(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            Transaction tx(db());
            db().exec(QStringLiteral("UPDATE STOKHAREKET SET FIYAT = FIYAT + 0.01 WHERE CDEPO IS NOT NULL AND "
                                     "COALESCE(ISLEM, '') <> 'IADE'"));
            tx.commit();
        }
        // The repricing above leaves a dead version of most rows behind, which autovacuum clears
        // on a live server long before anybody runs a rebuild; clear it here too, so the rebuild
        // finds the table as a workstation does.
        if (benchOnPostgres())
            db().exec(QStringLiteral("VACUUM ANALYZE STOKHAREKET"));
        state.ResumeTiming();
        const stock::RebuildStats s = stock::rebuildAllCosts(db());
        state.counters["repriced"] = double(s.repricedLines);
        state.counters["vouchers"] = double(s.vouchers);
    }
}

void RepeatRebuild(benchmark::State& state)
{
    stock::rebuildAllCosts(db());
    // The full rebuild before this one rewrote most lines; as there, clear their dead versions the
    // way autovacuum does on a live server before the next night's run.
    if (benchOnPostgres())
        db().exec(QStringLiteral("VACUUM ANALYZE STOKHAREKET"));
    for (auto _ : state) {
        const stock::RebuildStats s = stock::rebuildAllCosts(db());
        state.counters["written"] = double(s.repricedLines + s.vouchers + s.costRows + s.cards);
    }
}

// The same read on the table as the rebuilds left it: the repeat rebuild compares with this one.
void ReadLinesAfterRebuilds(benchmark::State& state) { ReadLinesInRebuildOrder(state); }

// A 20-line voucher of distinct stock codes is written (untimed); then the per-line costing calls
// of the voucher save run as the screen runs them.
void VoucherSaveCosting(benchmark::State& state)
{
    const bool purchase = state.range(0) == 1;
    const int calls = int(state.range(1));
    // On PostgreSQL the walk of a code reads the costing index alone only where the vacuum has
    // marked the pages all-visible. Autovacuum keeps years of history in that state, but the
    // rebuilds measured above rewrote most of the table: vacuum once, untimed, so the save is
    // measured on the table as a workstation normally finds it.
    static bool vacuumed = false;
    if (benchOnPostgres() && !vacuumed && qEnvironmentVariable("ZOLTAVIK_BENCH_NO_VACUUM").isEmpty()) {
        db().exec(QStringLiteral("VACUUM ANALYZE STOKHAREKET"));
        vacuumed = true;
    }
    std::mt19937 rng(42);
    for (auto _ : state) {
        state.PauseTiming();
        QStringList lines;
        int id = 0;
        {
            Transaction tx(db());
            const QString type = purchase ? QStringLiteral("ALIS") : QStringLiteral("TUKETIM");
            const QString durum = purchase ? QStringLiteral("GIRIS") : QStringLiteral("CIKIS");
            const QString gdepo = purchase ? QStringLiteral("01") : QString();
            const QString cdepo = purchase ? QString() : QStringLiteral("02");
            id = db().insertReturningId(
                QStringLiteral("INSERT INTO STOKFIS (TARIH, FISNO, ISLEMTIPI, GDEPO, CDEPO, DURUM, MODU) "
                               "VALUES (:t, :n, :i, :g, :c, :d, 0) RETURNING ID"),
                {{QStringLiteral("t"), QDate(2025, 12, 31)}, {QStringLiteral("n"), QVariant()}, // no number (NULL): never twice
                 {QStringLiteral("i"), type}, {QStringLiteral("g"), gdepo}, {QStringLiteral("c"), cdepo},
                 {QStringLiteral("d"), durum}});
            for (int n = 0; n < 20; ++n) {
                const QString sk = bench->codes[int(rng() % uint32_t(bench->codes.size()))];
                lines << sk;
                db().exec(QStringLiteral("INSERT INTO STOKHAREKET (FISID, SiraNo, TARIH, STOKKODU, GDEPO, CDEPO, ADET, FIYAT, "
                                         "TUTAR, KDVORAN, KDVTUTAR, ISLEM, DURUM) VALUES (:f, :s, :t, :sk, :g, :c, 2, 10, 20, "
                                         "0, 0, :i, :d)"),
                          {{QStringLiteral("f"), id}, {QStringLiteral("s"), n + 1}, {QStringLiteral("t"), QDate(2025, 12, 31)},
                           {QStringLiteral("sk"), sk},
                           {QStringLiteral("g"), gdepo.isEmpty() ? QVariant() : QVariant(gdepo)},
                           {QStringLiteral("c"), cdepo.isEmpty() ? QVariant() : QVariant(cdepo)},
                           {QStringLiteral("i"), type}, {QStringLiteral("d"), durum}});
            }
            tx.commit();
        }
        state.ResumeTiming();
        Transaction tx(db());
        if (calls == 2) {
            stock::costSavedLines(db(), lines);
        } else {
            for (const QString& sk : lines) {
                stock::issueRearrangement(db(), sk, 0);
                stock::stockCostUpdate(db(), sk);
            }
            if (purchase)
                for (const QString& sk : lines)
                    stock::stockPriceUpdate(*bench->session, sk);
        }
        tx.commit();
    }
}

// A 20-line voucher of distinct stock codes saved as the screen saves it: header, lines and the
// costing of its codes in one transaction. The voucher is dated on `date`.
stock::VoucherSaveOutcome saveTwentyLines(const QDate& date, bool purchase, std::mt19937& rng, QStringList* codes)
{
    stock::VoucherSaveRequest request;
    request.numberProposed = true;
    stock::Voucher& v = request.voucher;
    v.header.tarih = date;
    v.header.fisNo = stock::nextVoucherNumber(db());
    v.header.islemTipi = purchase ? stock::VoucherTypes::purchase : stock::VoucherTypes::consumption;
    v.header.gdepo = purchase ? QStringLiteral("01") : QString();
    v.header.cdepo = purchase ? QString() : QStringLiteral("02");
    v.header.cariKodu = purchase ? QStringLiteral("OLC001") : QString();
    v.kullanici = QStringLiteral("31.12.2025 ADM: Yönetici");
    codes->clear();
    while (codes->size() < 20) {
        const QString sk = bench->codes[int(rng() % uint32_t(bench->codes.size()))];
        if (codes->contains(sk))
            continue;
        *codes << sk;
        stock::VoucherLine l;
        l.stokKodu = sk;
        l.birim = QStringLiteral("KG");
        l.kdvOran = Amount::fromRaw(8 * Amount::scale);
        l.adet = Amount::fromRaw(12 * Amount::scale);
        l.fiyat = Amount::fromRaw(int64_t(40 + rng() % 60) * Amount::scale);
        v.lines.append(l);
    }
    const stock::VoucherSaveOutcome saved = stock::saveVoucher(*bench->session, request);
    if (!saved.saved())
        throw UserError(QStringLiteral("Fiş kaydedilemedi: ") + saved.refusal.text);
    return saved;
}

// The voucher and its lines gone again, its codes costed without it.
void removeVoucher(int id, const QStringList& codes)
{
    Transaction tx(db(), Transaction::Mode::Writer);
    db().exec(QStringLiteral("DELETE FROM STOKHAREKET WHERE FISID = :id"), {{QStringLiteral("id"), id}});
    db().exec(QStringLiteral("DELETE FROM STOKFIS WHERE ID = :id"), {{QStringLiteral("id"), id}});
    stock::costSavedLines(db(), codes);
    tx.commit();
}

// The whole save of a 20-line consumption voucher on the period's last day (arg 0) or of a
// purchase dated in its first month (arg 1), which reprices every later line of its codes. Each is
// removed again, untimed.
void VoucherSave(benchmark::State& state)
{
    const bool backDated = state.range(0) == 1;
    std::mt19937 rng(backDated ? 77 : 78);
    QStringList codes;
    qint64 repriced = 0;
    for (auto _ : state) {
        const QDate date = backDated ? QDate(2016, 1, 20) : QDate(2025, 12, 31);
        const stock::VoucherSaveOutcome saved = saveTwentyLines(date, backDated, rng, &codes);
        state.PauseTiming();
        for (const QString& sk : codes)
            repriced += db().scalar(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET WHERE STOKKODU = :sk AND TARIH > :d"),
                                    {{QStringLiteral("sk"), sk}, {QStringLiteral("d"), date}})
                            .toLongLong();
        removeVoucher(saved.id, codes);
        state.ResumeTiming();
    }
    state.counters["later lines"] = double(repriced) / double(state.iterations());
}

// Two workstations save 20-line consumption vouchers at the same moment, each on its own
// connection, under the costing lock: on stock codes of their own (arg 0) or on the same codes
// (arg 1). The time is for both to finish 5 vouchers each; against VoucherSaveCosting/0/2 it shows
// how long one waits for the other.
void TwoWorkstationsSaving(benchmark::State& state)
{
    const bool sameCodes = state.range(0) == 1;
    for (auto _ : state) {
        auto work = [&](int who) {
            auto db = Database::open(bench->settings, periodCatalog(companyCode));
            std::mt19937 rng(100 + who);
            for (int v = 0; v < 5; ++v) {
                QStringList codes;
                for (int n = 0; n < 20; ++n) {
                    // Disjoint: even codes for one workstation, odd for the other.
                    const int half = int(bench->codes.size()) / 2;
                    const int i = int(rng() % uint32_t(half));
                    codes << bench->codes[sameCodes ? i : 2 * i + who];
                }
                Transaction tx(*db, Transaction::Mode::Writer);
                stock::lockStockCodes(*db, codes);
                const int id = db->insertReturningId(
                    QStringLiteral("INSERT INTO STOKFIS (TARIH, FISNO, ISLEMTIPI, CDEPO, DURUM, MODU) VALUES (:t, NULL, "
                                   "'TUKETIM', '02', 'CIKIS', 0) RETURNING ID"),
                    {{QStringLiteral("t"), QDate(2025, 12, 31)}});
                for (int n = 0; n < 20; ++n)
                    db->exec(QStringLiteral("INSERT INTO STOKHAREKET (FISID, SiraNo, TARIH, STOKKODU, CDEPO, ADET, FIYAT, TUTAR, "
                                            "KDVORAN, KDVTUTAR, ISLEM, DURUM) VALUES (:f, :s, :t, :sk, '02', 1, 10, 10, 0, 0, "
                                            "'TUKETIM', 'CIKIS')"),
                             {{QStringLiteral("f"), id}, {QStringLiteral("s"), n + 1}, {QStringLiteral("t"), QDate(2025, 12, 31)},
                              {QStringLiteral("sk"), codes[n]}});
                stock::costSavedLines(*db, codes);
                tx.commit();
            }
        };
        std::thread other(work, 1);
        work(0);
        other.join();
    }
}

// One walk of a stock code's lines (about lines / cards of them), writing nothing.
void WalkOneCode(benchmark::State& state)
{
    std::mt19937 rng(5);
    for (auto _ : state) {
        stock::CostChain chain;
        stock::walkStockCode(db(), bench->codes[int(rng() % uint32_t(bench->codes.size()))], chain);
        benchmark::DoNotOptimize(chain.warehouses().size());
    }
}

void Balance(benchmark::State& state)
{
    std::mt19937 rng(7);
    for (auto _ : state) {
        const QString sk = bench->codes[int(rng() % uint32_t(bench->codes.size()))];
        const QString depo = bench->depots[int(rng() % uint32_t(bench->depots.size()))];
        benchmark::DoNotOptimize(stock::stockBalance(db(), depo, sk));
    }
}

void StockPrice(benchmark::State& state)
{
    bench->session->settings().write(QStringLiteral("Reçete"), QStringLiteral("Ortalama fiyat hesapla"),
                                     state.range(0) ? QStringLiteral("1") : QStringLiteral("0"));
    std::mt19937 rng(9);
    for (auto _ : state) {
        const QString sk = bench->codes[int(rng() % uint32_t(bench->codes.size()))];
        const QString depo = bench->depots[int(rng() % uint32_t(bench->depots.size()))];
        benchmark::DoNotOptimize(stock::stockPrice(*bench->session, sk, depo));
    }
}

void AverageCostAsOfDate(benchmark::State& state)
{
    std::mt19937 rng(11);
    for (auto _ : state) {
        const QString sk = bench->codes[int(rng() % uint32_t(bench->codes.size()))];
        const QString depo = bench->depots[int(rng() % uint32_t(bench->depots.size()))];
        benchmark::DoNotOptimize(stock::warehouseAverageCost(db(), depo, sk, QDate(2024, 6, 30)));
    }
}

} // namespace

BENCHMARK(ReadLinesInRebuildOrder)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(FullRebuild)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(RepeatRebuild)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(ReadLinesAfterRebuilds)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
// Args: purchase voucher (1) or consumption (0); the named procedures per line (0), each of them
// costSavedLines for its one code, or costSavedLines once for the voucher (2).
BENCHMARK(VoucherSaveCosting)
    ->ArgsProduct({{0, 1}, {0, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(VoucherSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(TwoWorkstationsSaving)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(WalkOneCode)->Unit(benchmark::kMicrosecond);
BENCHMARK(Balance)->Unit(benchmark::kMicrosecond);
BENCHMARK(StockPrice)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(AverageCostAsOfDate)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    setUp();
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const DbError& e) {
        // Say what the database refused, not only that something did.
        QTextStream(stderr) << e.message() << '\n' << e.statement() << '\n' << e.driverMessage() << '\n';
        return 1;
    }
    benchmark::Shutdown();
    delete bench;
    return 0;
}
