// Product vouchers on a busy restaurant's year: 2 000 000 product movement lines in 40 000
// vouchers over 2 000 products.
//
//   ZOLTAVIK_BENCH_ENGINE=sqlite|pg   (default sqlite)
//   ZOLTAVIK_BENCH_PG="host=127.0.0.1 port=5432 user=postgres"
//   ZOLTAVIK_BENCH_HOME=/tmp/zoltavik-bench-productvouchers-<engine>   program folder kept between runs
//
// Figures: a 20-line voucher saved through the editor's flow (< 50 ms), the list opened on the
// current month (< 50 ms) and on "Tüm Liste" (first page < 100 ms), the product balance the
// chooser shows (< 5 ms).
#include "BenchSupport.h"
#include "db/CompanySetup.h"
#include "db/Database.h"
#include "db/DatabaseIni.h"
#include "product/ProductVoucher.h"
#include "product/ProductVoucherEngine.h"
#include "product/ProductVoucherList.h"
#include "services/Clock.h"
#include "services/Session.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace zs;

namespace {

// Times product vouchers on a large generated year. setUp creates the company and its ADM user,
// then opens a Session over the company and period databases with a fixed clock and scripted
// messages. It fills 40 000 vouchers of 50 lines each only when URUNHAR is empty, so a kept home
// folder reuses its data on later runs. The benchmarks time four things: saving a 20-line voucher
// through ProductVoucherEngine, the voucher list opened on the current month, the same list
// reloaded on every voucher, and one product's balance. Every benchmark reads the global bench, so
// setUp has to fill it first; main hands setUp to runWidgetBenchmarks.
const QString companyCode = QStringLiteral("BU");
constexpr int products = 2000;
constexpr int vouchers = 40000;
// 40 000 vouchers × 50 lines gives the 2 000 000 product movement lines.
constexpr int linesPerVoucher = 50;

struct Bench {
    ConnectionSettings settings;
    QString home;
    std::unique_ptr<Session> session;
    // Set to 23:00 on the last day of the generated year, and handed to the Session as its clock.
    FixedClock clock{QDateTime(QDate(2025, 12, 31), QTime(23, 0))};
    ScriptedMessages messages;
};

Bench* bench = nullptr;

QString productCode(int p)
{
    // Zero-padded to four digits, for example 7 becomes "U0007"; four digits cover every product
    // index from 0 to 1999.
    return QStringLiteral("U%1").arg(p, 4, 10, QLatin1Char('0'));
}

// One voucher a quarter of an hour's sales, over the year, in two warehouses.
void generate(Database& db)
{
    // Every insert runs in one writer transaction, committed once at the end.
    Transaction tx(db, Transaction::Mode::Writer);
    db.exec(QStringLiteral("INSERT INTO DEPO (KODU, ADI, MODU) VALUES ('01', 'Mutfak', 0), ('02', 'Bar', 0)"));
    db.exec(QStringLiteral("INSERT INTO DEPARTMAN (KODU, ADI, MODU) VALUES ('01', 'Salon', 0)"));
    QSqlQuery product = db.prepare(
        QStringLiteral("INSERT INTO URUN (KODU, ADI, FIYAT, MALIYET, MODU) VALUES (:k, :a, :f, :m, 0)"));
    for (int p = 0; p < products; ++p) {
        product.bindValue(QStringLiteral(":k"), productCode(p));
        product.bindValue(QStringLiteral(":a"), QStringLiteral("Ürün %1").arg(p));
        product.bindValue(QStringLiteral(":f"), 20 + p % 80);
        product.bindValue(QStringLiteral(":m"), 5 + p % 30);
        db.execPrepared(product);
    }
    // RETURNING ID hands back the new header's ID from the same statement, and its lines carry
    // that ID as FISID.
    QSqlQuery header = db.prepare(QStringLiteral(
        "INSERT INTO URUNFIS (TARIH, ISLEMTURU, FISNO, SAAT, \"NO\", CDEPART, SDEPART, TOPLAM, KULLANICI, MODU) "
        "VALUES (:t, :i, :n, '12:00:00', '1', :d, '01', :top, 'ADM: Yönetici', 0) RETURNING ID"));
    QSqlQuery line = db.prepare(QStringLiteral(
        "INSERT INTO URUNHAR (TARIH, SAAT, ISLEMTURU, CDEPART, SDEPART, KODU, ADET, FIYAT, TUTAR, FISID, FISNO, MODU) "
        "VALUES (:t, '12:00:00', :i, :d, '01', :k, :a, :f, :tu, :fis, :n, 0)"));
    std::mt19937 rng(5);
    const QStringList types{QStringLiteral("SATIS"), QStringLiteral("SATIS"), QStringLiteral("SATIS"),
                            QStringLiteral("IKRAM"), QStringLiteral("PERSONEL"), QStringLiteral("URETIM")};
    for (int v = 0; v < vouchers; ++v) {
        // Integer division spreads the vouchers over 365 days. For example, v = 110 gives 40 150 /
        // 40 000 = 1, which is 2 January, and v = 39 999 gives 364, which is 31 December. That is
        // about 110 vouchers a day.
        const QDate day = QDate(2025, 1, 1).addDays(v * 365 / vouchers);
        // SATIS appears three times among the six kinds, so half of the vouchers are sales.
        const QString type = types[v % types.size()];
        // Vouchers 0, 3, 6 and so on go to warehouse 02, and the rest go to 01.
        const QString depot = v % 3 == 0 ? QStringLiteral("02") : QStringLiteral("01");
        header.bindValue(QStringLiteral(":t"), day);
        header.bindValue(QStringLiteral(":i"), type);
        // The header and its lines share the same number, and numbers run in sequence from the
        // first product voucher number, one per voucher.
        header.bindValue(QStringLiteral(":n"), product::firstProductVoucherNumber + v);
        header.bindValue(QStringLiteral(":d"), depot);
        header.bindValue(QStringLiteral(":top"), 1000.0);
        db.execPrepared(header);
        // next() moves onto the RETURNING row. finish() then releases it before the prepared
        // header runs again.
        header.next();
        const int id = header.value(0).toInt();
        header.finish();
        for (int l = 0; l < linesPerVoucher; ++l) {
            line.bindValue(QStringLiteral(":t"), day);
            line.bindValue(QStringLiteral(":i"), type);
            line.bindValue(QStringLiteral(":d"), depot);
            // The generator is seeded with 5, so each generation picks the same products and
            // quantities; one voucher may list a product more than once.
            line.bindValue(QStringLiteral(":k"), productCode(int(rng() % products)));
            line.bindValue(QStringLiteral(":a"), 1 + int(rng() % 5));
            line.bindValue(QStringLiteral(":f"), 20.0);
            line.bindValue(QStringLiteral(":tu"), 20.0);
            line.bindValue(QStringLiteral(":fis"), id);
            line.bindValue(QStringLiteral(":n"), product::firstProductVoucherNumber + v);
            db.execPrepared(line);
        }
    }
    tx.commit();
}

void setUp()
{
    bench = new Bench;
    Bench& b = *bench;
    // The default folder name carries the engine, so SQLite and PostgreSQL runs keep their data
    // apart.
    b.home = qEnvironmentVariable("ZOLTAVIK_BENCH_HOME",
                                  QStringLiteral("/tmp/zoltavik-bench-productvouchers-") +
                                      (benchOnPostgres() ? QStringLiteral("pg") : QStringLiteral("sqlite")));
    QDir().mkpath(b.home);
    b.settings = benchConnection(b.home);
    qputenv("ZOLTAVIK_HOME", b.home.toUtf8());
    CompanySetup setup(b.settings);
    setup.createCompany({companyCode, QStringLiteral("Ürün fişleri"), QStringLiteral("2025")});
    setup.addUser({QStringLiteral("ADM"), QStringLiteral("Yönetici"), QString(), true, CompanySetup::allForms()});
    b.session = std::make_unique<Session>(ProgramFolder(b.home), Database::open(b.settings, companyCatalog()),
                                          Database::open(b.settings, periodCatalog(companyCode)),
                                          LoggedInUser{QStringLiteral("ADM"), QStringLiteral("Yönetici"), true},
                                          companyCode, b.clock, b.messages);
    Database& db = b.session->db();
    // The data is generated only into an empty URUNHAR. The statistics refresh that follows lets
    // the planner see the new row counts.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM URUNHAR")).toInt() == 0) {
        QTextStream(stderr) << "Generating 2 000 000 product movement lines into " << b.home << " ...\n";
        generate(db);
        db.exec(benchOnPostgres() ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    }
    QTextStream(stderr) << db.scalar(QStringLiteral("SELECT COUNT(*) FROM URUNHAR")).toLongLong() << " lines, "
                        << db.scalar(QStringLiteral("SELECT COUNT(*) FROM URUNFIS")).toLongLong() << " vouchers on "
                        << b.settings.driver << '\n';
}

Session& session() { return *bench->session; }

// A 20-line sale of the last day through the editor's flow: the number proposed, every check,
// the header and the lines in one transaction.
void SaveVoucher(benchmark::State& state)
{
    std::mt19937 rng(7);
    for (auto _ : state) {
        // Building the engine and its 20 rows stays outside the timing, so only save() is
        // measured.
        state.PauseTiming();
        ProductVoucherEngine engine(session());
        engine.newRecord();
        QList<QStringList> cells;
        for (int i = 0; i < 20; ++i)
            cells.append({productCode(int(rng() % products)), {}, QStringLiteral("2"), QStringLiteral("45")});
        engine.setLineCells(cells);
        state.ResumeTiming();
        // On refusal the last scripted message is printed, and the benchmark stops with an error.
        if (engine.save() != RecordEngine::SaveResult::Saved) {
            QTextStream(stderr) << "refused: " << bench->messages.last() << '\n';
            state.SkipWithError("the voucher was refused");
            break;
        }
    }
}

// "Ürün Fiş&leri": the list opens on the current month, its first rows painted.
void OpenListCurrentMonth(benchmark::State& state)
{
    for (auto _ : state) {
        TfUrunFisListe list(session());
        list.resize(1400, 800);
        benchmark::DoNotOptimize(list.grab());
    }
}

// "Tüm Liste": every voucher, the first page painted.
void OpenListAll(benchmark::State& state)
{
    // The window is built and painted once before the loop, so each iteration times only the
    // reload and the repaint.
    TfUrunFisListe list(session());
    list.resize(1400, 800);
    list.grab();
    for (auto _ : state) {
        list.reloadAll();
        benchmark::DoNotOptimize(list.grab());
    }
}

// The balance the product chooser shows for the product under the cursor.
void ProductBalance(benchmark::State& state)
{
    std::mt19937 rng(11);
    // Argument 0 passes an invalid date, labelled "all dates". Argument 1 passes 30 June 2025.
    const QDate asOf = state.range(0) ? QDate(2025, 6, 30) : QDate();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            product::productBalance(session().db(), QStringLiteral("01"), productCode(int(rng() % products)), asOf));
    state.SetLabel(asOf.isValid() ? "as of a date" : "all dates");
}

BENCHMARK(SaveVoucher)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(OpenListCurrentMonth)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(OpenListAll)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
// Reported in microseconds, because each call is expected to take well under a millisecond.
BENCHMARK(ProductBalance)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(200)->Repetitions(3);

} // namespace

int main(int argc, char** argv) { return zs::runWidgetBenchmarks(argc, argv, setUp); }
