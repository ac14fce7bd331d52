// The product list on twenty thousand products must open in under 50 ms and answer a search
// keystroke in under 100 ms: one page of rows with each product's group name, search in SQL.
//
//   ZOLTAVIK_BENCH_ENGINE=sqlite|pg   (default sqlite)
//   ZOLTAVIK_BENCH_PG="host=127.0.0.1 port=5432 user=postgres"
#include "db/Database.h"
#include "db/Schema.h"
#include "records/ListModel.h"
#include "services/Session.h"
#include "product/ProductList.h"
#include "support/ScriptedMessages.h"
#include "support/TestSession.h"
#include "widgets/DataGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace zs;

namespace {
constexpr int products = 20'000;
constexpr int groups = 40;

bool postgres() { return qEnvironmentVariable("ZOLTAVIK_BENCH_ENGINE") == QLatin1String("pg"); }

ConnectionSettings settings(const QString& folder)
{
    ConnectionSettings s;
    if (!postgres()) {
        s.driver = QStringLiteral("QSQLITE");
        s.server = folder;
        return s;
    }
    return test::postgresSettings(qEnvironmentVariable("ZOLTAVIK_BENCH_PG"));
}

struct Fixture {
    QTemporaryDir dir;
    Clock clock;
    ScriptedMessages messages;
    std::unique_ptr<Session> session;

    Fixture()
    {
        const ConnectionSettings s = settings(dir.path());
        {
            auto company = Database::open(s, QStringLiteral("bench_products"), true);
            Schema::ensureCompany(*company);
        }
        auto period = Database::open(s, QStringLiteral("bench_products_01"), true);
        Schema::ensurePeriod(*period);
        if (period->scalar(QStringLiteral("SELECT COUNT(*) FROM URUN")).toInt() != products)
            fill(*period);
        // A live server's autovacuum gathers the planner's figures soon after a bulk load; without
        // them PostgreSQL joins every product to its group before it takes the first page.
        if (postgres())
            period->exec(QStringLiteral("ANALYZE"));
        session = std::make_unique<Session>(ProgramFolder(dir.path()), Database::open(s, QStringLiteral("bench_products")),
                                            std::move(period), LoggedInUser{QStringLiteral("ADM"), QStringLiteral("Yönetici"), true},
                                            QStringLiteral("01"), clock, messages);
    }

    static void fill(Database& db)
    {
        static const char* dishes[] = {"Kebap", "Çorba", "Şiş", "Pide", "Köfte", "Salata", "Baklava", "Ayran", "Çay", "Islama"};
        static const char* kinds[] = {"Adana", "Urfa", "İskender", "Kuzu", "Tavuk", "Karışık", "Fıstıklı", "Acılı"};
        Transaction tx(db);
        db.exec(QStringLiteral("DELETE FROM URUN"));
        db.exec(QStringLiteral("DELETE FROM UGRUP"));
        QSqlQuery g = db.prepare(QStringLiteral("INSERT INTO UGRUP (KODU, ADI, MODU) VALUES (?, ?, 0)"));
        for (int i = 0; i < groups; ++i) {
            g.bindValue(0, QStringLiteral("%1").arg(i + 1, 2, 10, QChar(u'0')));
            g.bindValue(1, QStringLiteral("%1 grubu %2").arg(QString::fromUtf8(dishes[i % 10])).arg(i + 1));
            db.execPrepared(g);
        }
        QSqlQuery q = db.prepare(QStringLiteral(
            "INSERT INTO URUN (KODU, ADI, GRUP, SIRA, KDV, TURU, FIYAT, MALIYET, BIRIM, CDEPART, GGRUP, YAZICI, "
            "RECETEVAR, INDGRUP, GOSTER, KULLANICI, MODU) VALUES (?, ?, ?, ?, 10, '0', ?, ?, 'Pors', '02', '11', "
            "'Mutfak', 'VAR', 1, 1, '01.01.2025 ADM: Yönetici', 0)"));
        for (int i = 0; i < products; ++i) {
            const QString group = QStringLiteral("%1").arg(i % groups + 1, 2, 10, QChar(u'0'));
            const QString sequence = QStringLiteral("%1").arg(i / groups + 1, 3, 10, QChar(u'0'));
            q.bindValue(0, QString(group + sequence));
            q.bindValue(1, QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(kinds[i % 8]), QString::fromUtf8(dishes[(i / 8) % 10])).arg(i));
            q.bindValue(2, group);
            q.bindValue(3, sequence);
            q.bindValue(4, 100.0 + i % 400);
            q.bindValue(5, 30.0 + (i % 97) / 3.0);
            db.execPrepared(q);
        }
        tx.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// From the main window's "Ürü&n Kart" to the first rows painted, each with its group's name.
void BM_OpenProductList(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        TfUrunKartLis list(*f.session);
        list.resize(1280, 800);
        benchmark::DoNotOptimize(list.grab());
    }
}

// One more letter typed into "&Urun Adı", until the rows are painted.
void BM_NameKeystroke(benchmark::State& state)
{
    Fixture& f = fixture();
    TfUrunKartLis list(*f.session);
    list.resize(1280, 800);
    list.grab();
    auto* name = list.findChild<QLineEdit*>(QStringLiteral("TXTADIARA"));
    const QString word = QStringLiteral("iskender");
    int n = 0;
    for (auto _ : state) {
        name->setText(word.left(n++ % word.size() + 1));
        benchmark::DoNotOptimize(list.grab());
    }
}

// One more character typed into "&Kodu".
void BM_CodeKeystroke(benchmark::State& state)
{
    Fixture& f = fixture();
    TfUrunKartLis list(*f.session);
    list.resize(1280, 800);
    list.grab();
    auto* code = list.findChild<QLineEdit*>(QStringLiteral("TXTKODUARA"));
    const QString typed = QStringLiteral("1204");
    int n = 0;
    for (auto _ : state) {
        code->setText(typed.left(n++ % typed.size() + 1));
        benchmark::DoNotOptimize(list.grab());
    }
}

// A name no product has: the whole table is read to find no first page.
void BM_NameKeystrokeNoMatch(benchmark::State& state)
{
    Fixture& f = fixture();
    TfUrunKartLis list(*f.session);
    list.resize(1280, 800);
    list.grab();
    auto* name = list.findChild<QLineEdit*>(QStringLiteral("TXTADIARA"));
    const QString texts[] = {QStringLiteral("xq"), QStringLiteral("qx")};
    int n = 0;
    for (auto _ : state) {
        name->setText(texts[n++ % 2]);
        benchmark::DoNotOptimize(list.grab());
    }
}

// The footer's product count, run once the list is idle.
void BM_FooterCount(benchmark::State& state)
{
    Fixture& f = fixture();
    TfUrunKartLis list(*f.session);
    list.resize(1280, 800);
    list.grab();
    for (auto _ : state)
        benchmark::DoNotOptimize(list.model()->countOf(QStringLiteral("KODU")));
}

BENCHMARK(BM_OpenProductList)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_NameKeystroke)->Unit(benchmark::kMillisecond)->Iterations(24);
BENCHMARK(BM_CodeKeystroke)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_NameKeystrokeNoMatch)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_FooterCount)->Unit(benchmark::kMillisecond)->Iterations(10);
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
