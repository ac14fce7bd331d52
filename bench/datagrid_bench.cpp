// Opening a list on a million rows and typing one letter into its filter row must feel instant:
// the grid fetches one page, counts and filters in SQL.
#include "db/Database.h"
#include "db/Schema.h"
#include "records/ListModel.h"
#include "widgets/DataGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace zs;

namespace {
constexpr int rows = 1'000'000;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;

    Fixture()
    {
        ConnectionSettings s;
        s.driver = QStringLiteral("QSQLITE");
        s.server = dir.path();
        db = Database::open(s, QStringLiteral("BENCH"), true);
        Schema::ensurePeriod(*db);
        static const char* words[] = {"Şeker", "Un", "Süt", "Domates", "İncir", "Kıyma", "Pirinç", "Yağ"};
        Transaction tx(*db);
        QSqlQuery q = db->prepare(
            QStringLiteral("INSERT INTO SGRUP (KODU, ACIKLAMA, KULLANICI, MODU) VALUES (?, ?, '01.01.2025 ADM: Yönetici', 0)"));
        for (int i = 0; i < rows; ++i) {
            q.bindValue(0, QStringLiteral("G%1").arg(i, 7, 10, QChar(u'0')));
            q.bindValue(1, QStringLiteral("%1 %2").arg(QString::fromUtf8(words[i % 8])).arg(i));
            db->execPrepared(q);
        }
        tx.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

ListQuery groupList()
{
    ListQuery q(QStringLiteral("SGRUP"), {QStringLiteral("KODU"), QStringLiteral("ACIKLAMA"), QStringLiteral("KULLANICI"),
                                          QStringLiteral("SonTarihKullanici")});
    q.setSort(QStringLiteral("ID"));
    return q;
}

const QList<ListColumn> footer{{QStringLiteral("KODU"), {}, ListColumn::Footer::Count, 120}};

// From nothing to the first rows painted, footer count included.
void BM_OpenGrid(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        ListModel model(*f.db, groupList());
        DataGrid grid;
        grid.resize(900, 600);
        grid.setModel(&model);
        grid.setColumns(footer);
        benchmark::DoNotOptimize(grid.grab());
    }
}

// One letter typed into the description's filter cell, until the filtered rows are painted.
void BM_FilterKeystroke(benchmark::State& state)
{
    Fixture& f = fixture();
    ListModel model(*f.db, groupList());
    DataGrid grid;
    grid.resize(900, 600);
    grid.setModel(&model);
    grid.setColumns(footer);
    grid.grab();
    const QString texts[] = {QStringLiteral("ş"), QStringLiteral("i")};
    int n = 0;
    for (auto _ : state) {
        grid.setFilterText(QStringLiteral("ACIKLAMA"), texts[n++ % 2]);
        benchmark::DoNotOptimize(grid.grab());
    }
}

// The same list ordered by a text column (no index on it): the database sorts a million rows
// in Turkish order for the first page. Range 0: the code ("G0000123"), 1: the description
// ("Şeker 123", "İncir 4", ...).
void BM_OpenGridSorted(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString column = state.range(0) == 0 ? QStringLiteral("KODU") : QStringLiteral("ACIKLAMA");
    for (auto _ : state) {
        ListQuery q = groupList();
        q.setSort(column);
        ListModel model(*f.db, q);
        DataGrid grid;
        grid.resize(900, 600);
        grid.setModel(&model);
        benchmark::DoNotOptimize(grid.grab());
    }
    state.SetLabel(column.toStdString());
}

// A filter text that no row has: the database reads the whole table to find no first page.
void BM_FilterKeystrokeNoMatch(benchmark::State& state)
{
    Fixture& f = fixture();
    ListModel model(*f.db, groupList());
    DataGrid grid;
    grid.resize(900, 600);
    grid.setModel(&model);
    grid.grab();
    const QString texts[] = {QStringLiteral("xq"), QStringLiteral("qx")};
    int n = 0;
    for (auto _ : state) {
        grid.setFilterText(QStringLiteral("ACIKLAMA"), texts[n++ % 2]);
        benchmark::DoNotOptimize(grid.grab());
    }
}

// The footer count that follows once the user pauses: one COUNT over the filtered rows.
void BM_FooterCountAfterFilter(benchmark::State& state)
{
    Fixture& f = fixture();
    ListModel model(*f.db, groupList());
    DataGrid grid;
    grid.setModel(&model);
    grid.setColumns(footer);
    const QString texts[] = {QStringLiteral("ş"), QStringLiteral("i")};
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid.setFilterText(QStringLiteral("ACIKLAMA"), texts[n++ % 2]);
        state.ResumeTiming();
        benchmark::DoNotOptimize(grid.footerText(QStringLiteral("KODU")));
    }
}

BENCHMARK(BM_OpenGridSorted)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FilterKeystrokeNoMatch)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_FooterCountAfterFilter)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_OpenGrid)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond)->Iterations(6);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    fixture();
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
