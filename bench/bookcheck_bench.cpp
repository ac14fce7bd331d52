// The administrator's check of the books ("zoltavik-cli db check") on a generated period, against
// the engine's own ordered read of the same movement lines with its own shell.
//
//   ZOLTAVIK_BENCH_ENGINE, ZOLTAVIK_BENCH_PG: see BenchCompany.h
//   ZOLTAVIK_BENCH_LINES=1000000      movement lines generated once into the bench company
//   ZOLTAVIK_BENCH_HOME=/tmp/zoltavik-bench-bookcheck-<engine>   program folder kept between runs
//
// BookCheck is the whole check, the costing's dry rebuild included; its counters split the wall
// time into the pass over the lines and vouchers and the rebuild that is rolled back. EngineRead
// runs `sqlite3 FILE "SELECT ... ORDER BY STOKKODU, TARIH, ID" > /dev/null`, or `psql -c "\copy
// (...) to /dev/null"`, with the costing's own columns.
#include "BenchCompany.h"
#include "BenchSupport.h"

#include "db/Database.h"
#include "demo/ScaleData.h"
#include "stock/BookCheck.h"
#include "stock/StockCosting.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>

#include <benchmark/benchmark.h>

using namespace zs;

namespace {

benchdata::BenchCompany* bench = nullptr;

void setUp()
{
    bench = new benchdata::BenchCompany(QStringLiteral("bookcheck"));
    Database& db = bench->db();
    const int lines = qEnvironmentVariableIntValue("ZOLTAVIK_BENCH_LINES") > 0
                          ? qEnvironmentVariableIntValue("ZOLTAVIK_BENCH_LINES")
                          : 1000000;
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET")).toInt() == 0) {
        QTextStream(stderr) << "Generating " << lines << " lines into " << bench->home << " ...\n";
        demo::ScaleOptions o;
        o.lines = lines;
        demo::generateScaleData(db, o);
        // Costed as saved vouchers would be, so a check of the generated period finds it in order.
        stock::rebuildAllCosts(db);
        if (benchdata::postgres())
            db.exec(QStringLiteral("VACUUM ANALYZE"));
    }
    QTextStream(stderr) << db.scalar(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET")).toLongLong()
                        << " movement lines, "
                        << db.scalar(QStringLiteral("SELECT COUNT(*) FROM STOKFIS")).toLongLong() << " vouchers\n";
}

void BookCheck(benchmark::State& state)
{
    QElapsedTimer timer;
    QHash<QString, double> seconds;
    QString step;
    qint64 findings = 0;
    for (auto _ : state) {
        timer.start();
        step = QStringLiteral("start");
        const stock::BookCheck check = stock::checkBooks(*bench->session, false, [&](const QString& next) {
            seconds[step] += timer.nsecsElapsed() / 1e9;
            timer.restart();
            step = next;
        });
        seconds[step] += timer.nsecsElapsed() / 1e9;
        findings = check.findings.size();
        benchmark::DoNotOptimize(check.lines);
    }
    const double runs = double(state.iterations());
    state.counters["findings"] = double(findings);
    state.counters["lines_s"] = seconds.value(QStringLiteral("Hareket satırları okunuyor")) / runs;
    state.counters["vouchers_s"] = (seconds.value(QStringLiteral("Stok fişleri karşılaştırılıyor")) +
                                    seconds.value(QStringLiteral("Ürün fişleri ve sayımlar karşılaştırılıyor"))) /
                                   runs;
    state.counters["costing_s"] = seconds.value(QStringLiteral("Maliyetler denetleniyor")) / runs;
}

// The engine's own ordered read of the lines, printed to /dev/null by its own shell.
void EngineRead(benchmark::State& state)
{
    const QString select = stock::costingLinesSql(false);
    for (auto _ : state) {
        QProcess shell;
        shell.setStandardOutputFile(QProcess::nullDevice());
        if (benchdata::postgres()) {
            const ConnectionSettings& s = bench->settings;
            shell.start(QStringLiteral("psql"),
                        {QStringLiteral("-h"), s.server, QStringLiteral("-p"), QString::number(s.port), QStringLiteral("-U"),
                         s.user, QStringLiteral("-d"), periodCatalog(benchdata::companyCode).toLower(), QStringLiteral("-c"),
                         QStringLiteral("\\copy (%1) to /dev/null").arg(select)});
        } else {
            shell.start(QStringLiteral("sqlite3"),
                        {bench->settings.server + u'/' + periodCatalog(benchdata::companyCode) + QStringLiteral(".db"),
                         select});
        }
        if (!shell.waitForFinished(600000) || shell.exitCode() != 0)
            state.SkipWithError(QString::fromUtf8(shell.readAllStandardError()).toStdString().c_str());
    }
}

} // namespace

BENCHMARK(EngineRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BookCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, setUp);
}
