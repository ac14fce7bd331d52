// Recipe costing on a large restaurant: 20,000 products with 200,000 recipe lines over 1,000,000
// stock movement lines and 2,000,000 product movement lines.
//
//   the product cost update for every product          target  5 s
//   "Reçete Maliyetlerini Güncelle"                      target  5 s
//   a recipe save (ten lines replaced)                   target 100 ms
//   the chooser's product balance                        target  5 ms
//   the recipe list's first page painted                 target 100 ms
//
//   ZOLTAVIK_BENCH_ENGINE=sqlite|pg   (default sqlite)
//   ZOLTAVIK_BENCH_PG="host=127.0.0.1 port=5432 user=postgres"
//   ZOLTAVIK_BENCH_DIR=FOLDER         SQLite data kept between runs (default: a folder in /tmp)
#include "db/Database.h"
#include "db/Schema.h"
#include "demo/ScaleData.h"
#include "product/ProductCost.h"
#include "product/RecipeCosting.h"
#include "product/RecipeEngine.h"
#include "product/RecipeList.h"
#include "product/RecipeListScreen.h"
#include "services/Permissions.h"
#include "services/Session.h"
#include "stock/StockCosting.h"
#include "support/ScriptedMessages.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <memory>

using namespace zs;

namespace {
constexpr int products = 20'000;
constexpr int linesPerRecipe = 10;
constexpr int productMovements = 2'000'000;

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

void note(const QString& text)
{
    QTextStream(stderr) << text << '\n';
}

struct Fixture {
    QString folder = qEnvironmentVariable("ZOLTAVIK_BENCH_DIR", QDir::tempPath() + QStringLiteral("/zoltavik-recipes-bench"));
    Clock clock;
    ScriptedMessages messages;
    std::unique_ptr<Session> session;

    Fixture()
    {
        QDir().mkpath(folder);
        const ConnectionSettings s = settings(folder);
        {
            auto company = Database::open(s, QStringLiteral("bench_recipes"), true);
            Schema::ensureCompany(*company);
            // The recipe editor's rights for the user of the run.
            company->exec(QStringLiteral("DELETE FROM YETKI WHERE KODU = 'ADM'"));
            for (const char* form : {"Urun", "Uretim"})
                company->exec(QStringLiteral("INSERT INTO YETKI (MODUL, KODU, FORM, %1) VALUES ('B', 'ADM', :f, %2)")
                                  .arg(Permissions::actions().join(QStringLiteral(", ")),
                                       QStringList(Permissions::actions().size(), QStringLiteral("1")).join(QStringLiteral(", "))),
                              {{QStringLiteral("f"), QString::fromLatin1(form)}});
        }
        auto period = Database::open(s, QStringLiteral("bench_recipes_01"), true);
        Schema::ensurePeriod(*period);
        if (period->scalar(QStringLiteral("SELECT COUNT(*) FROM URUNHAR")).toInt() != productMovements)
            fill(*period);
        if (postgres())
            period->exec(QStringLiteral("ANALYZE"));
        session = std::make_unique<Session>(ProgramFolder(folder), Database::open(s, QStringLiteral("bench_recipes")),
                                            std::move(period), LoggedInUser{QStringLiteral("ADM"), QStringLiteral("Yönetici"), true},
                                            QStringLiteral("01"), clock, messages);
    }

    // Numbers 0 .. n-1 as rows, for INSERT ... SELECT on both engines.
    static QString numbers(int n)
    {
        return QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) ").arg(n - 1);
    }
    static QString stockCode(const QString& n)
    {
        return postgres() ? QStringLiteral("'OLC' || LPAD(CAST(%1 AS TEXT), 6, '0')").arg(n)
                          : QStringLiteral("'OLC' || PRINTF('%06d', %1)").arg(n);
    }

    static void fill(Database& db)
    {
        QElapsedTimer t;
        t.start();
        for (const char* table : {"URUN", "RECETE", "URUNHAR", "STOKHAREKET", "STOKFIS", "STOK", "STOKMALIYET"})
            db.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        demo::generateScaleData(db, demo::ScaleOptions{});
        note(QStringLiteral("stock movements: %1 s").arg(t.elapsed() / 1000.0));
        Transaction tx(db);
        const QString day = postgres() ? QStringLiteral("CAST('2025-01-01' AS DATE)") : QStringLiteral("'2025-01-01'");
        db.exec(numbers(products) +
                QStringLiteral("INSERT INTO URUN (KODU, ADI, BIRIM, CDEPART, FIYAT, MALIYET, RECETEVAR, MODU) "
                               "SELECT 'U' || I, 'Ürün ' || I, 'Pors', '0' || (2 + I % 3), 100, 0, 'VAR', 0 FROM N"));
        db.exec(numbers(products * linesPerRecipe) +
                QStringLiteral("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE, XBIRIM, BMALIYET, SONBMALIYET, KDVORAN, "
                               "AKTARID, SARFDEPOID, CIHAZID, SUBEID, RECETEKATSAYISI, MODU) SELECT 'U' || (I / %1), %2, "
                               "0.01 * (1 + I % 50), 0.001 * (I % 3), 'KG', 0, 0, 1, 0, 0, 0, 0, 0, 0 FROM N")
                    .arg(linesPerRecipe)
                    .arg(stockCode(QStringLiteral("(1 + (I * 7919) % 2000)"))));
        db.exec(numbers(productMovements) +
                QStringLiteral("INSERT INTO URUNHAR (FISID, FISNO, TARIH, ISLEMTURU, CDEPART, KODU, ADET, FIYAT, TUTAR, MODU) "
                               "SELECT I / 20, I / 20, %1, CASE WHEN I % 4 = 0 THEN 'URETIM' ELSE 'SATIS' END, "
                               "'0' || (2 + ((I * 13) % %2) % 3), 'U' || ((I * 13) % %2), 1 + I % 5, 100, 100 * (1 + I % 5), 0 "
                               "FROM N")
                    .arg(day)
                    .arg(products));
        tx.commit();
        note(QStringLiteral("products, recipes and product movements: %1 s").arg(t.elapsed() / 1000.0));
        stock::up_StokCikisDuzenleTamamen(db); // the cost table a live database keeps
        note(QStringLiteral("cost table rebuilt: %1 s").arg(t.elapsed() / 1000.0));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Every recipe line valued again from scratch, as after a month of new purchases.
void forgetCosts(Database& db)
{
    db.exec(QStringLiteral("UPDATE RECETE SET BMALIYET = 0, SONBMALIYET = 0"));
    db.exec(QStringLiteral("UPDATE URUN SET MALIYET = 0"));
}

// "Ürün Maliyetlerini Güncelle": (ORAN + FIRE) x the stock price, every product.
void BM_ProductCostUpdateAll(benchmark::State& state)
{
    Database& db = fixture().session->db();
    for (auto _ : state) {
        state.PauseTiming();
        forgetCosts(db);
        state.ResumeTiming();
        product::up_UrunMaliyetGuncelle(db, QString(), true);
    }
}

// "Reçete Maliyetlerini Güncelle" with the plain average (argument 1) or the latest receipt (0).
void BM_RecipeCostUpdate(benchmark::State& state)
{
    Database& db = fixture().session->db();
    for (auto _ : state) {
        state.PauseTiming();
        forgetCosts(db);
        state.ResumeTiming();
        benchmark::DoNotOptimize(product::updateRecipeCosts(db, state.range(0) == 1));
    }
}

// "F6 Düzelt" then "F5 Kaydet" of a ten-line recipe: lock, delete, insert, cost, unlock.
void BM_RecipeSave(benchmark::State& state)
{
    Session& s = *fixture().session;
    int n = 0;
    for (auto _ : state) {
        const QString code = QStringLiteral("U%1").arg((n++ * 37) % products);
        const int id = s.db().scalar(QStringLiteral("SELECT ID FROM URUN WHERE KODU = :k"), {{QStringLiteral("k"), code}}).toInt();
        product::RecipeEngine engine(s, id);
        engine.show();
        engine.startEdit();
        QList<product::RecipeRow> rows = engine.storedLines();
        for (product::RecipeRow& r : rows)
            r.quantity += Amount::fromRaw(1);
        if (!engine.save(rows))
            state.SkipWithError("the recipe was not saved");
    }
}

// Enter on a product in the chooser: its balance in the voucher's warehouse.
void BM_ProductBalance(benchmark::State& state)
{
    Database& db = fixture().session->db();
    int n = 0;
    for (auto _ : state) {
        const int p = (n++ * 7919) % products;
        benchmark::DoNotOptimize(
            product::productBalance(db, QStringLiteral("0%1").arg(2 + p % 3), QStringLiteral("U%1").arg(p)));
    }
}

// "Reçete - Reçete Listesi": from the menu to the first rows painted with product and stock names.
void BM_RecipeListFirstPage(benchmark::State& state)
{
    Session& s = *fixture().session;
    for (auto _ : state) {
        TfReceteListe list(s, TfReceteListe::Opener::MainWindow, {}, {}, nullptr);
        list.resize(1280, 800);
        benchmark::DoNotOptimize(list.grab());
    }
}

// "Kul. Reçeteler" of one stock item: its lines in about a hundred recipes.
void BM_StockRecipesFirstPage(benchmark::State& state)
{
    Session& s = *fixture().session;
    int n = 0;
    for (auto _ : state) {
        TfReceteListe list(s, TfReceteListe::Opener::StockItem, QStringLiteral("OLC%1").arg(1 + n++ % 2000, 6, 10, QChar(u'0')),
                           QStringLiteral("Malzeme"), nullptr);
        list.resize(1280, 800);
        benchmark::DoNotOptimize(list.grab());
    }
}

BENCHMARK(BM_ProductCostUpdateAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RecipeCostUpdate)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RecipeSave)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_ProductBalance)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_RecipeListFirstPage)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StockRecipesFirstPage)->Unit(benchmark::kMillisecond)->Iterations(20);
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
