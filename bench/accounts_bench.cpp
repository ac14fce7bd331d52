// ZOLTAVIK_BENCH_ENGINE, ZOLTAVIK_BENCH_PG, ZOLTAVIK_BENCH_HOME: see BenchCompany.h
// A busy vendor's account must open at once: 20,000 lines of manual movements and purchase and
// return vouchers, among many other vendors' lines, each line with the balance after it.
#include "BenchCompany.h"
#include "db/Database.h"
#include "parties/AccountScreens.h"
#include "records/ListModel.h"
#include "services/Session.h"
#include "widgets/DataGrid.h"

#include <QDateEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>

using namespace zs;

namespace {
constexpr int busyLines = 20'000; // the measured vendor: 12,000 movements, 8,000 vouchers
constexpr int otherVendors = 50;
constexpr int otherLines = 2'000; // per other vendor, half of each

struct Fixture {
    benchdata::BenchCompany company{QStringLiteral("accounts")};
    Session* session = company.session.get();

    static void addLines(Database& db, const QString& vendor, int lines, int vouchersPerFive)
    {
        QSqlQuery m = db.prepare(QStringLiteral(
            "INSERT INTO SATCISL (KODU, TARIH, FISID, DEPT, ENO, BORC, ALACAK, ACIKLAMA, KULLANICI, MODU) "
            "VALUES (?, ?, ?, '01', ?, ?, ?, 'Ödeme / fatura', '01.01.2020 ADM: Yönetici', 0)"));
        QSqlQuery v = db.prepare(QStringLiteral(
            "INSERT INTO STOKFIS (CARIKODU, TARIH, FISNO, ISLEMTIPI, GDEPO, GTOPLAM, ACIKLAMA, KULLANICI, MODU) "
            "VALUES (?, ?, ?, ?, '01', ?, 'Alım', '01.01.2020 ADM: Yönetici', 0)"));
        const QDate first(2016, 1, 1);
        for (int i = 0; i < lines; ++i) {
            const QDate day = first.addDays(i * 3650 / lines);
            if (i % 5 < vouchersPerFive) {
                v.bindValue(0, vendor);
                v.bindValue(1, day);
                v.bindValue(2, QStringLiteral("%1-%2").arg(vendor).arg(i)); // a number once
                v.bindValue(3, i % 10 == 0 ? QStringLiteral("IADE") : QStringLiteral("ALIS"));
                v.bindValue(4, 100.0 + i % 900);
                db.execPrepared(v);
            } else {
                m.bindValue(0, vendor);
                m.bindValue(1, day);
                m.bindValue(2, i);
                m.bindValue(3, QStringLiteral("E%1").arg(i));
                m.bindValue(4, 150.0 + i % 700);
                m.bindValue(5, 0.0);
                db.execPrepared(m);
            }
        }
    }

    // The lines are generated once and kept with the bench company between runs.
    Fixture()
    {
        Database& db = session->db();
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM SATCISL WHERE KODU = 'BUSY'")).toInt() > 0)
            return;
        Transaction tx(db);
        addLines(db, QStringLiteral("BUSY"), busyLines, 2);
        for (int i = 0; i < otherVendors; ++i)
            addLines(db, QStringLiteral("V%1").arg(i), otherLines, 2);
        tx.commit();
        db.exec(QStringLiteral("ANALYZE"));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// "Hareketleri" on the vendor list until the first lines are painted with their balances, the
// period's figures above them.
void BM_OpenVendorAccount(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        TFSaticiHarListesi list(*f.session, QStringLiteral("BUSY"), QStringLiteral("Yoğun Toptancı"));
        list.resize(1280, 800);
        benchmark::DoNotOptimize(list.grab());
    }
}

// The ordered pass that sums every line's balance (a sorted or filtered list; opening reads only
// the balance before its first page), and one page of lines, a part of opening.
void BM_Balances(benchmark::State& state)
{
    Fixture& f = fixture();
    const AccountStatement s(AccountStatement::Owner::Vendor, QStringLiteral("BUSY"));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.balances(f.session->db()));
}

void BM_FirstPage(benchmark::State& state)
{
    Fixture& f = fixture();
    const AccountStatement s(AccountStatement::Owner::Vendor, QStringLiteral("BUSY"));
    for (auto _ : state) {
        ListModel m(f.session->db(), s.query(f.session->db().dialect()));
        benchmark::DoNotOptimize(m.rowCount());
    }
}

// The footer's count and sums, run once the list is idle.
void BM_FooterFigures(benchmark::State& state)
{
    Fixture& f = fixture();
    TFSaticiHarListesi list(*f.session, QStringLiteral("BUSY"), QStringLiteral("Yoğun Toptancı"));
    list.resize(1280, 800);
    list.grab();
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.grid()->footerText(QStringLiteral("KODU")));
        benchmark::DoNotOptimize(list.grid()->footerText(QStringLiteral("BORC")));
        benchmark::DoNotOptimize(list.grid()->footerText(QStringLiteral("ALACAK")));
    }
}

// "Tarih Filtrele" on one month near the end: the balance still runs from the first line.
void BM_DateFilterOneMonth(benchmark::State& state)
{
    Fixture& f = fixture();
    TFSaticiHarListesi list(*f.session, QStringLiteral("BUSY"), QStringLiteral("Yoğun Toptancı"));
    list.resize(1280, 800);
    list.grab();
    list.startDate()->setDate(QDate(2025, 6, 1));
    list.endDate()->setDate(QDate(2025, 6, 30));
    for (auto _ : state) {
        list.filterDates();
        benchmark::DoNotOptimize(list.grab());
    }
}

// Scrolling to the last line: every page of the statement read in order.
void BM_ScrollToTheEnd(benchmark::State& state)
{
    Fixture& f = fixture();
    TFSaticiHarListesi list(*f.session, QStringLiteral("BUSY"), QStringLiteral("Yoğun Toptancı"));
    list.resize(1280, 800);
    list.grab();
    for (auto _ : state) {
        list.model()->reload();
        list.grid()->findChild<QAbstractButton*>(QStringLiteral("NAVLAST"))->click();
        benchmark::DoNotOptimize(list.grab());
    }
}

BENCHMARK(BM_OpenVendorAccount)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Balances)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FirstPage)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FooterFigures)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DateFilterOneMonth)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ScrollToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(4);
} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, [] { fixture(); });
}
