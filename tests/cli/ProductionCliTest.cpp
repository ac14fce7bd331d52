// The production batch commands as the nightly job meets them: a line a day on stdout, refusals
// on stderr.
#include "db/Database.h"
#include "db/DatabaseIni.h"

#include "CliRunner.h"
#include "support/TestSession.h"

using namespace zs;
using test::CliRun;

namespace {

// Seeds warehouse 02 with 10 KIYMA bought at 45 on 1 March, KOFTE whose recipe takes 0.08 KIYMA
// plus 0.002 waste, and AYRAN without a recipe. KOFTE movements are 3 sold on 2 March, and 5 sold
// plus 1 PERSONEL on 3 March.
class ProductionCli : public test::CliCompanyTest {
protected:
    ProductionCli() : CliCompanyTest(u'U') {}
    void SetUp() override
    {
        CliCompanyTest::SetUp();
        if (!companyReady())
            return;
        Database& db = *m_period;
        db.exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES ('02', 'Mutfak', 0)");
        db.exec("INSERT INTO DEPARTMAN (KODU, ADI, MODU) VALUES ('01', 'Restoran', 0)");
        db.exec("INSERT INTO STOK (STOKKODU, STOKADI, BIRIM, KDVORAN, MODU) VALUES ('KIYMA', 'Dana Kıyma', 'KG', 1, 0)");
        // The purchase takes number 1000001 and its ID becomes the FISID of its line, so the
        // automatic vouchers start at 1000002.
        const int purchase = db.insertReturningId(
            "INSERT INTO STOKFIS (TARIH, FISNO, ISLEMTIPI, GDEPO, DURUM, TUTAR, GTOPLAM, MODU) "
            "VALUES (:t, '1000001', 'ALIS', '02', 'GIRIS', 450, 450, 0) RETURNING ID",
            {{"t", QDate(2025, 3, 1)}});
        db.exec("INSERT INTO STOKHAREKET (FISID, FISNO, TARIH, STOKKODU, GDEPO, ADET, FIYAT, TUTAR, DURUM, ISLEM) "
                "VALUES (:f, '1000001', :t, 'KIYMA', '02', 10, 45, 450, 'GIRIS', 'ALIS')",
                {{"f", purchase}, {"t", QDate(2025, 3, 1)}});
        db.exec("INSERT INTO URUN (KODU, ADI, CDEPART, MALIYET, MODU) VALUES ('KOFTE', 'Köfte', '02', 0, 0)");
        db.exec("INSERT INTO URUN (KODU, ADI, CDEPART, MALIYET, MODU) VALUES ('AYRAN', 'Ayran', '02', 0, 0)");
        db.exec("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE, XBIRIM, KDVORAN) "
                "VALUES ('KOFTE', 'KIYMA', 0.08, 0.002, 'KG', 1)");
        for (const auto& [day, kind, qty] : {std::tuple{2, "SATIS", 3}, {3, "SATIS", 5}, {3, "PERSONEL", 1}})
            db.exec("INSERT INTO URUNHAR (TARIH, ISLEMTURU, CDEPART, SDEPART, KODU, ADET, FIYAT, TUTAR) "
                    "VALUES (:t, :i, '02', '01', 'KOFTE', :a, 0, 0)",
                    {{"t", QDate(2025, 3, day)}, {"i", QString::fromLatin1(kind)}, {"a", qty}});
    }
    // Counts only vouchers whose ACIKLAMA starts with OtoUret, which leaves the purchase out.
    int autoVouchers() { return m_period->scalar("SELECT COUNT(*) FROM STOKFIS WHERE ACIKLAMA LIKE 'OtoUret%'").toInt(); }
};

} // namespace

TEST_F(ProductionCli, AutomaticProductionPrintsADayALineAndRerunsInPlace)
{
    // The line holds the date, voucher number, a count and the cost: 3 × 0.08 = 0.24 kg at 45
    // gives 10.8, with the waste not added.
    const CliRun dry = cli({"production", "auto", "--date", "02.03.2025", "--dry-run"});
    EXPECT_EQ(dry.exit, 0) << dry.err.toStdString();
    EXPECT_EQ(dry.out, "02.03.2025\t1000002\t1\t10.8\n") << "0,24 kg at 45";
    // The dry run leaves number 1000002 unused, as the real run below shows by taking it.
    EXPECT_EQ(autoVouchers(), 0) << "a dry run keeps nothing";

    // 1 March has no product movement and prints a line saying so instead of a voucher.
    const CliRun range = cli({"production", "auto", "--from", "01.03.2025", "--to", "03.03.2025"});
    EXPECT_EQ(range.exit, 0) << range.err.toStdString();
    // For 3 March, (5 + 1) × 0.08 = 0.48 kg at 45 gives 21.6, so the PERSONEL row is costed
    // together with the sales.
    EXPECT_EQ(range.out, "01.03.2025\thareket yok\n02.03.2025\t1000002\t1\t10.8\n03.03.2025\t1000003\t2\t21.6\n");

    // Running 3 March again prints the same number 1000003 while the count stays at 2: the day's
    // voucher is replaced, not added, and AYRAN contributes no line.
    const CliRun rerun = cli({"production", "auto", "--date", "03.03.2025", "--product", "KOFTE", "--product", "AYRAN"});
    EXPECT_EQ(rerun.out, "03.03.2025\t1000003\t2\t21.6\n");
    EXPECT_EQ(autoVouchers(), 2);

    const CliRun unknown = cli({"production", "auto", "--date", "03.03.2025", "--product", "YOK"});
    EXPECT_EQ(unknown.exit, 1);
    EXPECT_TRUE(unknown.err.contains("Ürün bulunamadı: YOK")) << unknown.err.toStdString();

    // Usage errors, all exit 2: no date at all, --date with --from, --from without --to, 31
    // February, and a range ending before it starts.
    for (const QStringList& bad : {QStringList{"production", "auto"},
                                   {"production", "auto", "--date", "02.03.2025", "--from", "01.03.2025"},
                                   {"production", "auto", "--from", "01.03.2025"},
                                   {"production", "auto", "--date", "31.02.2025"},
                                   {"production", "auto", "--from", "03.03.2025", "--to", "01.03.2025"}})
        EXPECT_EQ(cli(bad).exit, 2) << bad.join(' ').toStdString();
}

TEST_F(ProductionCli, ManualProductionWritesBothVouchers)
{
    // The output carries two voucher numbers and the cost: 10 × 0.08 = 0.8 kg at 45 is 36.
    const CliRun made = cli({"production", "manual", "--product", "KOFTE", "--qty", "10", "--depo", "02", "--dept", "01",
                             "--date", "04.03.2025"});
    EXPECT_EQ(made.exit, 0) << made.err.toStdString();
    EXPECT_EQ(made.out, "1000002\t1000001\t36\n") << "0,8 kg at 45";
    EXPECT_EQ(cli({"product", "balance", "--product", "KOFTE", "--depo", "02"}).out, "1\n")
        << "10 produced less the 9 sold and eaten";

    const CliRun noDepot = cli({"production", "manual", "--product", "KOFTE", "--qty", "1", "--depo", "09", "--dept", "01"});
    EXPECT_EQ(noDepot.exit, 1);
    EXPECT_TRUE(noDepot.err.contains("Depo bulunamadı: 09")) << noDepot.err.toStdString();
    // A zero quantity is a usage error, exit 2, rather than a refusal.
    EXPECT_EQ(cli({"production", "manual", "--product", "KOFTE", "--qty", "0", "--depo", "02", "--dept", "01"}).exit, 2);
}
