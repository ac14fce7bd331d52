// The stock card list on a hundred thousand cards must open and search as fast as on ten: one page
// of rows with each card's group description, the count when the user pauses, search in SQL.
#include "db/Database.h"
#include "db/Schema.h"
#include "records/ListModel.h"
#include "services/Session.h"
#include "stock/StockCardList.h"
#include "support/ScriptedMessages.h"
#include "widgets/DataGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace zs;

namespace {
constexpr int cards = 100'000;
constexpr int groups = 60;

struct Fixture {
    QTemporaryDir dir;
    Clock clock;
    ScriptedMessages messages;
    std::unique_ptr<Session> session;

    Fixture()
    {
        ConnectionSettings s;
        s.driver = QStringLiteral("QSQLITE");
        s.server = dir.path();
        {
            auto company = Database::open(s, QStringLiteral("BENCH"), true);
            Schema::ensureCompany(*company);
        }
        auto period = Database::open(s, QStringLiteral("BENCH_01"), true);
        Schema::ensurePeriod(*period);
        static const char* words[] = {"Şeker", "Un", "Süt", "Domates", "İncir", "Kıyma", "Pirinç", "Yağ", "Limon", "Ispanak"};
        Transaction tx(*period);
        QSqlQuery g = period->prepare(QStringLiteral("INSERT INTO SGRUP (KODU, ACIKLAMA, MODU) VALUES (?, ?, 0)"));
        for (int i = 0; i < groups; ++i) {
            g.bindValue(0, QStringLiteral("G%1").arg(i, 2, 10, QChar(u'0')));
            g.bindValue(1, QStringLiteral("%1 grubu %2").arg(QString::fromUtf8(words[(i * 7) % 10])).arg(i));
            period->execPrepared(g);
        }
        QSqlQuery q = period->prepare(QStringLiteral(
            "INSERT INTO STOK (STOKKODU, STOKADI, GRUP, SIRA, KDVORAN, BIRIM, TIPI, AFIYAT, SFIYAT, KULLANICI, MODU) "
            "VALUES (?, ?, ?, ?, 8, 'KİLO', 'S', 10.5, 0, '01.01.2025 ADM: Yönetici', 0)"));
        for (int i = 0; i < cards; ++i) {
            const QString group = QStringLiteral("G%1").arg(i % groups, 2, 10, QChar(u'0'));
            const QString number = QStringLiteral("%1").arg(i / groups + 1, 4, 10, QChar(u'0'));
            q.bindValue(0, QString(group + number));
            q.bindValue(1, QStringLiteral("%1 %2").arg(QString::fromUtf8(words[i % 10])).arg(i));
            q.bindValue(2, group);
            q.bindValue(3, number);
            period->execPrepared(q);
        }
        tx.commit();
        session = std::make_unique<Session>(ProgramFolder(dir.path()), Database::open(s, QStringLiteral("BENCH")),
                                            std::move(period), LoggedInUser{QStringLiteral("ADM"), QStringLiteral("Yönetici"), true},
                                            QStringLiteral("01"), clock, messages);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// From the main window's F2 to the first rows painted, each with its group's description.
void BM_OpenStockCardList(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        TfStokKartLis list(*f.session);
        list.resize(1280, 800);
        benchmark::DoNotOptimize(list.grab());
    }
}

// The footer's card count, run once the list is idle.
void BM_FooterCount(benchmark::State& state)
{
    Fixture& f = fixture();
    TfStokKartLis list(*f.session);
    list.resize(1280, 800);
    list.grab();
    for (auto _ : state)
        benchmark::DoNotOptimize(list.model()->countOf(QStringLiteral("STOKKODU")));
}

// "Listeleme" set to the group description: every card's description is looked up to sort.
void BM_SortByGroupDescription(benchmark::State& state)
{
    Fixture& f = fixture();
    TfStokKartLis list(*f.session);
    list.resize(1280, 800);
    list.grab();
    auto* sort = list.findChild<QComboBox*>(QStringLiteral("CBLISTELEME"));
    int n = 0;
    for (auto _ : state) {
        sort->setCurrentIndex(sort->findData(n++ % 2 ? QStringLiteral("STOKADI") : QStringLiteral("GRUPADI")));
        benchmark::DoNotOptimize(list.grab());
    }
}

// One word typed into "&Stok Adı", Turkish letters either case, until the rows are painted.
void BM_NameSearch(benchmark::State& state)
{
    Fixture& f = fixture();
    TfStokKartLis list(*f.session);
    list.resize(1280, 800);
    list.grab();
    auto* name = list.findChild<QLineEdit*>(QStringLiteral("TXTSTOKADIARA"));
    const QString texts[] = {QStringLiteral("şeker"), QStringLiteral("KIYMA")};
    int n = 0;
    for (auto _ : state) {
        name->setText(texts[n++ % 2]);
        benchmark::DoNotOptimize(list.grab());
    }
}

// A search no card matches: the whole table is read to find no first page.
void BM_NameSearchNoMatch(benchmark::State& state)
{
    Fixture& f = fixture();
    TfStokKartLis list(*f.session);
    list.resize(1280, 800);
    list.grab();
    auto* name = list.findChild<QLineEdit*>(QStringLiteral("TXTSTOKADIARA"));
    const QString texts[] = {QStringLiteral("xq"), QStringLiteral("qx")};
    int n = 0;
    for (auto _ : state) {
        name->setText(texts[n++ % 2]);
        benchmark::DoNotOptimize(list.grab());
    }
}

BENCHMARK(BM_OpenStockCardList)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FooterCount)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SortByGroupDescription)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_NameSearch)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_NameSearchNoMatch)->Unit(benchmark::kMillisecond)->Iterations(4);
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
