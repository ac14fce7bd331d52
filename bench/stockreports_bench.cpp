// The stock reports and the audit log on a busy restaurant's years: a million movement lines over
// 5,000 cards, 50,000 audit rows. Each figure runs a screen's command to the rows it shows: the
// load, the first page, the row count and the footer sums.
//
//   ZOLTAVIK_BENCH_LINES=1000000   movement lines generated once (see BenchCompany.h for the rest)
//
// Targets: stock value and in/out/remaining within 2 s, one card's movements within 50 ms, the
// audit log's first page within 100 ms.
#include "BenchCompany.h"
#include "demo/ScaleData.h"
#include "records/ListModel.h"
#include "reports/AuditLogList.h"
#include "stock/StockCosting.h"
#include "stock/StockMovementReport.h"
#include "stock/StockTotalsReports.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <random>

#include <unistd.h>

using namespace zs;

namespace {

constexpr int auditRows = 50'000;

struct Data : benchdata::BenchCompany {
    Data() : BenchCompany(QStringLiteral("reports")) {}
    QStringList codes;
};

Data* data = nullptr;

void addAuditRows(Database& db)
{
    const int have = db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"LOG\"")).toInt();
    static const char* tables[] = {"STOK", "DEPO", "SGRUP", "STOKFIS", "RECETE"};
    Transaction tx(db);
    QSqlQuery q =
        db.prepare(QStringLiteral("INSERT INTO \"LOG\" (TARIH, SAAT, KULLANICI, ISLEM, TABLO, KAYITNO, DEGISIKLIK) "
                                  "VALUES (?, '10:00:00', ?, 'DUZENLE', ?, ?, ?)"));
    for (int i = have; i < auditRows; ++i) {
        q.bindValue(0, QDate(2016, 1, 1).addDays(i % 3650));
        q.bindValue(1, i % 3 ? QStringLiteral("ADM: Yönetici") : QStringLiteral("MUH: Şükrü"));
        q.bindValue(2, QString::fromLatin1(tables[i % 5]));
        q.bindValue(3, QString::number(i % 5000 + 1));
        q.bindValue(4, QStringLiteral("ADI: Eski ad %1 --> Yeni ad %1/ \r\nSFIYAT: 10 --> 12,5/ ").arg(i));
        db.execPrepared(q);
    }
    tx.commit();
}

void setUp()
{
    data = new Data;
    Database& db = data->db();
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET")).toInt() == 0) {
        demo::ScaleOptions o;
        o.lines = qEnvironmentVariableIntValue("ZOLTAVIK_BENCH_LINES") > 0
                      ? qEnvironmentVariableIntValue("ZOLTAVIK_BENCH_LINES")
                      : 1000000;
        o.stockCards = 5000;
        QTextStream(stderr) << "Generating " << o.lines << " lines into " << data->home << " ...\n";
        demo::generateScaleData(db, o);
    }
    // The reports read the totals the costing keeps, as a live database holds them.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM STOKMALIYET")).toInt() == 0) {
        QTextStream(stderr) << "Costing every line ...\n";
        stock::rebuildAllCosts(db);
    }
    addAuditRows(db);
    if (benchdata::postgres())
        db.exec(QStringLiteral("ANALYZE"));
    QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU FROM STOK ORDER BY ID"));
    while (q.next())
        data->codes << q.value(0).toString();
    QTextStream(stderr) << db.scalar(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET")).toLongLong()
                        << " movement lines, " << data->codes.size() << " cards, "
                        << db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"LOG\"")).toInt() << " audit rows on "
                        << data->settings.driver << '\n';
}

Database& db()
{
    return data->db();
}

// PostgreSQL does the work in its server process, which the CPU column does not see: the
// server's CPU time of this connection, read from /proc (the bench's server runs on this machine).
double serverCpuMs()
{
    static const qint64 pid =
        benchdata::postgres() ? db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong() : 0;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!pid || !stat.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = stat.readAll().split(')').value(1).trimmed().split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// Runs `command` as one measured iteration, adding the server's CPU time on PostgreSQL.
struct ServerCpu {
    explicit ServerCpu(benchmark::State& state) : state(state), start(serverCpuMs()) {}
    ~ServerCpu()
    {
        total += serverCpuMs() - start;
        state.counters["server_cpu_ms"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    }
    benchmark::State& state;
    double start;
    static inline double total = 0;
};

// What a grid shows after a command: the first page, the count and the footer figures.
void show(benchmark::State& state, ListModel& model, const QStringList& sums)
{
    model.reload();
    benchmark::DoNotOptimize(model.data(model.index(0, 0)));
    state.counters["rows"] = model.countAll();
    for (const QString& column : sums)
        benchmark::DoNotOptimize(model.sumOf(column));
}

void StockValueListed(benchmark::State& state)
{
    stock::stockValueSnapshot(db()).clear();
    ListModel model(db(), stock::stockValueList().emptyQuery());
    model.query().setCondition({});
    model.query().setFilter(QStringLiteral("StokAdedi"), stock::stockValueDefaultFilter);
    ServerCpu::total = 0;
    for (auto _ : state) {
        ServerCpu cpu(state);
        stock::loadStockValue(db(), QDate(2025, 6, 30));
        show(state, model, {QStringLiteral("SonFiyatTutar"), QStringLiteral("OrtalamaFiyatTutar")});
    }
}

void InOutRemaining(benchmark::State& state)
{
    const bool month = state.range(0) == 1;
    stock::inOutRemainingSnapshot(db()).clear();
    ListModel model(db(), stock::inOutRemainingList().emptyQuery());
    model.query().setCondition({});
    ServerCpu::total = 0;
    for (auto _ : state) {
        ServerCpu cpu(state);
        stock::loadInOutRemaining(db(), month ? std::optional(DateRange{QDate(2025, 3, 1), QDate(2025, 3, 31)})
                                              : std::nullopt);
        show(state, model, {});
    }
}

void OneCardMovements(benchmark::State& state)
{
    std::mt19937 rng(7);
    ListModel model(db(), stock::stockMovementList().emptyQuery());
    for (auto _ : state) {
        const QString code = data->codes[int(rng() % uint32_t(data->codes.size()))];
        stock::loadMovements(model.query(), code, std::nullopt, QStringLiteral("TARIH"));
        show(state, model, {QStringLiteral("ADET"), QStringLiteral("TUTAR")});
    }
}

void AuditLogFirstPage(benchmark::State& state)
{
    ListModel model(db(), auditLogList().emptyQuery());
    for (auto _ : state) {
        if (state.range(0) == 0)
            loadWholeLog(model.query());
        else
            searchLog(model.query(), {{}, {}, QStringLiteral("Yeni ad 4999"), QStringLiteral("stok")});
        model.reload();
        benchmark::DoNotOptimize(model.data(model.index(0, 0)));
    }
}

} // namespace

BENCHMARK(StockValueListed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(InOutRemaining)->Arg(0)->Arg(1)->ArgName("month")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OneCardMovements)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(AuditLogFirstPage)->Arg(0)->Arg(1)->ArgName("search")->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    setUp();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete data;
    return 0;
}
