// Stock vouchers on a busy restaurant's years: 1 000 000 movement lines in 100 000 vouchers.
//
//   ZOLTAVIK_BENCH_ENGINE=sqlite|pg   (default sqlite)
//   ZOLTAVIK_BENCH_PG="host=127.0.0.1 port=5432 user=postgres"
//   ZOLTAVIK_BENCH_HOME=/tmp/zoltavik-bench-vouchers-<engine>   program folder kept between runs
//
// Figures: a 20-line voucher saved and costed (< 100 ms), the list opened on the current month
// (< 50 ms) and on "Tüm Liste" (first page < 100 ms), the chooser's balance and price of a card
// (< 5 ms).
#include "BenchSupport.h"
#include "db/CompanySetup.h"
#include "db/Database.h"
#include "db/DatabaseIni.h"
#include "demo/ScaleData.h"
#include "records/ListModel.h"
#include "services/Clock.h"
#include "services/Messages.h"
#include "support/ScriptedMessages.h"
#include "services/Session.h"
#include "stock/StockCosting.h"
#include "stock/StockVoucherList.h"
#include "stock/VoucherLookups.h"
#include "stock/VoucherSave.h"
#include "stock/VoucherStore.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QSettings>
#include <QSqlQuery>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace zs;

namespace {

const QString companyCode = QStringLiteral("BV");

struct Bench {
    ConnectionSettings settings;
    QString home;
    std::unique_ptr<Session> session;
    FixedClock clock{QDateTime(QDate(2025, 12, 31), QTime(12, 0))};
    ScriptedMessages messages;
    QStringList codes;
};

Bench* bench = nullptr;


void setUp()
{
    bench = new Bench;
    Bench& b = *bench;
    b.home = qEnvironmentVariable("ZOLTAVIK_BENCH_HOME", QStringLiteral("/tmp/zoltavik-bench-vouchers-") +
                                                              (benchOnPostgres() ? QStringLiteral("pg") : QStringLiteral("sqlite")));
    QDir().mkpath(b.home);
    b.settings = benchConnection(b.home);
    ConnectionSettings& s = b.settings;
    qputenv("ZOLTAVIK_HOME", b.home.toUtf8());
    CompanySetup setup(s);
    setup.createCompany({companyCode, QStringLiteral("Fişler"), QStringLiteral("2025")});
    setup.addUser({QStringLiteral("ADM"), QStringLiteral("Yönetici"), QString(), true, CompanySetup::allForms()});
    b.session = std::make_unique<Session>(ProgramFolder(b.home), Database::open(s, companyCatalog()),
                                          Database::open(s, periodCatalog(companyCode)),
                                          LoggedInUser{QStringLiteral("ADM"), QStringLiteral("Yönetici"), true},
                                          companyCode, b.clock, b.messages);
    Database& db = b.session->db();
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET")).toInt() == 0) {
        demo::ScaleOptions o;
        o.lines = 1000000;
        o.vouchers = 100000;
        QTextStream(stderr) << "Generating 1 000 000 lines in 100 000 vouchers into " << b.home << " ...\n";
        demo::generateScaleData(db, o);
    }
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM STOKMALIYET")).toInt() == 0) {
        // A working database has its cost table: every save keeps it.
        QTextStream(stderr) << "Costing every line once ...\n";
        stock::rebuildAllCosts(db);
        if (benchOnPostgres())
            db.exec(QStringLiteral("VACUUM ANALYZE"));
    }
    QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU FROM STOK ORDER BY ID"));
    while (q.next())
        b.codes << q.value(0).toString();
    q.finish();
    QTextStream(stderr) << db.scalar(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET")).toLongLong() << " lines, "
                        << db.scalar(QStringLiteral("SELECT COUNT(*) FROM STOKFIS")).toLongLong() << " vouchers on "
                        << s.driver << '\n';
}

Session& session() { return *bench->session; }

// A 20-line voucher of the last day, a purchase into the main store or a consumption in the
// kitchen by turns: checks, number, header, lines and the costing of its twenty codes.
void SaveAndCostVoucher(benchmark::State& state)
{
    std::mt19937 rng(7);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool purchase = n++ % 2 == 0;
        stock::VoucherSaveRequest r;
        stock::Voucher& v = r.voucher;
        v.header.islemTipi = purchase ? QStringLiteral("ALIS") : QStringLiteral("TUKETIM");
        v.header.tarih = QDate(2025, 12, 31);
        v.header.fisNo = stock::nextVoucherNumber(session().db()); // proposed when the voucher opened
        v.header.gdepo = purchase ? QStringLiteral("01") : QString();
        v.header.cdepo = purchase ? QString() : QStringLiteral("02");
        v.header.cariKodu = purchase ? QStringLiteral("OLC001") : QString();
        v.kullanici = session().stamp();
        for (int i = 0; i < 20; ++i) {
            stock::VoucherLine l;
            l.stokKodu = bench->codes[int(rng() % uint32_t(bench->codes.size()))];
            l.adet = Amount::fromDouble(purchase ? 20 : 1.5);
            l.fiyat = Amount::fromDouble(purchase ? 12.5 : 0);
            l.kdvOran = Amount::fromDouble(10);
            v.lines << l;
        }
        state.ResumeTiming();
        const stock::VoucherSaveOutcome o = stock::saveVoucher(session(), r);
        if (!o.saved()) {
            QTextStream(stderr) << "refused: " << bench->messages.last() << '\n';
            state.SkipWithError("the voucher was refused");
            break;
        }
    }
}

// "Stok &Fişleri": the list opens on the current month, its first rows painted.
void OpenListCurrentMonth(benchmark::State& state)
{
    for (auto _ : state) {
        TfStokFisListe list(session());
        list.resize(1400, 800);
        benchmark::DoNotOptimize(list.grab());
    }
}

// "Tüm Liste": every voucher, the first page painted, in the "Listeleme" order.
void OpenListAll(benchmark::State& state)
{
    const QString sort = state.range(0) == 0 ? QStringLiteral("TARIH") : QStringLiteral("CARIKODU");
    TfStokFisListe list(session());
    list.resize(1400, 800);
    list.findChild<QComboBox*>(QStringLiteral("CBLISTELEME"))->setCurrentText(sort);
    list.grab();
    for (auto _ : state) {
        list.reloadAll();
        benchmark::DoNotOptimize(list.grab());
    }
    state.SetLabel(sort.toStdString());
}

// The footer's figures over all vouchers, run once the list is idle.
void ListFooterAll(benchmark::State& state)
{
    TfStokFisListe list(session());
    list.reloadAll();
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.model()->countOf(QStringLiteral("FISNO")));
        benchmark::DoNotOptimize(list.model()->sumOf(QStringLiteral("GTOPLAM")));
        benchmark::DoNotOptimize(list.model()->sumOf(QStringLiteral("TUTAR")));
    }
}

// Enter on a card in the stock chooser: its balance and stock price in the working warehouse.
void ChooserBalanceAndPrice(benchmark::State& state)
{
    std::mt19937 rng(11);
    for (auto _ : state) {
        const QString sk = bench->codes[int(rng() % uint32_t(bench->codes.size()))];
        benchmark::DoNotOptimize(stock::stockOffer(session(), sk, QStringLiteral("02")));
    }
}

BENCHMARK(SaveAndCostVoucher)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(OpenListCurrentMonth)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(OpenListAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(ListFooterAll)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ChooserBalanceAndPrice)->Unit(benchmark::kMicrosecond)->Iterations(200)->Repetitions(3);

} // namespace

int main(int argc, char** argv) { return zs::runWidgetBenchmarks(argc, argv, setUp); }
