#pragma once
// What every benchmark program sets up the same way: the engine it runs on and its main().

#include "support/TestSession.h"
#include "db/DatabaseIni.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace zs {

// ZOLTAVIK_BENCH_ENGINE=pg runs on PostgreSQL, anything else on SQLite.
inline bool benchOnPostgres() { return qEnvironmentVariable("ZOLTAVIK_BENCH_ENGINE") == QLatin1String("pg"); }

// The connection of a bench company kept in `home`: SQLite files under home/data, or the
// PostgreSQL server ZOLTAVIK_BENCH_PG names ("host=127.0.0.1 port=5432 user=postgres password=...").
inline ConnectionSettings benchConnection(const QString& home)
{
    ConnectionSettings s;
    if (benchOnPostgres()) {
        s = test::postgresSettings(qEnvironmentVariable("ZOLTAVIK_BENCH_PG"));
    } else {
        s.driver = QStringLiteral("QSQLITE");
        s.server = home + QStringLiteral("/data");
    }
    return s;
}

// main() of a bench that paints widgets: offscreen unless a display is asked for.
template <typename SetUp>
int runWidgetBenchmarks(int argc, char** argv, SetUp setUp)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    setUp();
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}

} // namespace zs
