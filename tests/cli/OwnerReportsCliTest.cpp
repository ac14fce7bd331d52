// The owner's reports and the par levels from the command line: what a morning cron job runs.
#include "db/Database.h"

#include "support/TestSession.h"

#include "CliRunner.h"

#include <QFile>
#include <QFileInfo>

using namespace zs;

namespace {

using test::CliRun;

// Seeds warehouse 01, department 01, supplier S01, stock item ET and product KOFTE, whose recipe
// uses 0.1 of ET with no waste. It also adds one March sale of 10 KOFTE, two ET purchases a month
// apart, and a company user KAS without SYSADMIN.
class OwnerCli : public test::CliCompanyTest {
protected:
    OwnerCli() : CliCompanyTest(u'O') {}
    void SetUp() override
    {
        CliCompanyTest::SetUp();
        // When companyReady() is false the seeding stops here, before any insert into m_period.
        if (!companyReady())
            return;
        Database& db = *m_period;
        db.exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES ('01', 'Ana Depo', 0)");
        db.exec("INSERT INTO DEPARTMAN (KODU, ADI, MODU) VALUES ('01', 'Restoran', 0)");
        db.exec("INSERT INTO SATICI (KODU, UNVANI, MODU) VALUES ('S01', 'Ege Gıda', 0)");
        db.exec("INSERT INTO STOK (STOKKODU, STOKADI, BIRIM, MODU) VALUES ('ET', 'Dana kıyma', 'KİLO', 0)");
        db.exec("INSERT INTO URUN (KODU, ADI, KDV, MALIYET, MODU) VALUES ('KOFTE', 'Izgara köfte', 10, 60, 0)");
        db.exec("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE) VALUES ('KOFTE', 'ET', 0.1, 0)");
        const char* sale = "INSERT INTO URUNHAR (TARIH, ISLEMTURU, CDEPART, SDEPART, KODU, ADET, FIYAT, TUTAR) "
                           "VALUES (:t, 'SATIS', '01', '01', 'KOFTE', 10, 220, 2200)";
        // Dated 3 March, so it falls inside the March range and on the day the GunOzeti and
        // SiparisOneri cases ask for.
        db.exec(sale, {{"t", QDate(2025, 3, 3)}});
        const char* purchase = "INSERT INTO STOKHAREKET (FISID, TARIH, STOKKODU, CKODU, GDEPO, ADET, FIYAT, TUTAR, "
                               "DURUM, ISLEM) VALUES (:f, :t, 'ET', 'S01', '01', 10, :p, :tt, 'GIRIS', 'ALIS')";
        // The February purchase at 100 is the earlier price for the FiyatDegisim export; the March
        // one at 120 gives (120 − 100) / 100 = 20 %.
        db.exec(purchase, {{"f", 1}, {"t", QDate(2025, 2, 1)}, {"p", 100}, {"tt", 1000}});
        db.exec(purchase, {{"f", 2}, {"t", QDate(2025, 3, 2)}, {"p", 120}, {"tt", 1200}});
        // A cashier who may look at nothing.
        openCompanyDatabase()->exec("INSERT INTO \"USER\" (KODU, ADI, SYSADMIN) VALUES ('KAS', 'Kasiyer', 0)");
    }
};

} // namespace

TEST_F(OwnerCli, ReportsGoToPdfAndSpreadsheetsAndParLevelsAreSet)
{
    struct Case {
        QStringList args;
        // In these cases 0 is success, 2 an option the command cannot parse or does not take, and
        // 1 a refusal caused by the data or the user's rights.
        int exit;
        QString out; // a part of the standard output
        QString err; // a part of the error stream
    };
    // Every case writes to the same two files, so the size check at the end sees the last PDF
    // written successfully, the GunOzeti one.
    const QString pdf = m_home.path() + "/rapor.pdf", xlsx = m_home.path() + "/rapor.xlsx";
    const QString march[] = {"--from", "01.03.2025", "--to", "31.03.2025"};
    // Order matters: the par level is set before SiparisOneri runs and before the removals, and
    // the last removal fails only because the one before it succeeded. With --min-change 20,5 the
    // 20 % rise falls below the limit, hence 0 rows.
    const Case cases[] = {
        {{"report", "--name", "MenuMuhendislik", march[0], march[1], march[2], march[3], "--dept", "01", "--pdf", pdf},
         0,
         "PDF yazıldı",
         ""},
        {{"export", "--name", "FiyatDegisim", march[0], march[1], march[2], march[3], "--min-change", "20,5", "--xlsx",
          xlsx},
         0,
         "(0 satır)",
         ""},
        // ET rose from 100 to 120: a change of exactly 20 % is kept.
        {{"export", "--name", "FiyatDegisim", march[0], march[1], march[2], march[3], "--min-change", "20", "--xlsx",
          xlsx},
         0,
         "(1 satır)",
         ""},
        {{"stock", "par", "--stock", "ET", "--depo", "01", "--min", "5", "--max", "12,5"},
         0,
         "Seviye kaydedildi: ET / 01\t5\t12.5",
         ""},
        {{"report", "--name", "SiparisOneri", "--depo", "01", "--date", "03.03.2025", "--days", "3", "--pdf", pdf},
         0,
         "PDF yazıldı",
         ""},
        {{"report", "--name", "GunOzeti", "--date", "03.03.2025", "--pdf", pdf}, 0, "PDF yazıldı", ""},
        // Options the report does not take or cannot read, and what it refuses.
        {{"export", "--name", "FiyatDegisim", march[0], march[1], march[2], march[3], "--min-change", "yüzde", "--xlsx",
          xlsx},
         2,
         "",
         "--min-change 0 ile 1000000 arasında"},
        {{"export", "--name", "MenuMuhendislik", march[0], march[1], march[2], march[3], "--days", "3", "--xlsx", xlsx},
         2,
         "",
         "\"MenuMuhendislik\" raporu --days seçeneğini almaz."},
        {{"export", "--name", "SiparisOneri", "--depo", "01", "--days", "0", "--xlsx", xlsx}, 2, "", "--days"},
        {{"export", "--name", "MenuMuhendislik", "--xlsx", xlsx},
         1,
         "",
         "MenuMuhendislik raporu --from ve --to ister."},
        {{"export", "--name", "SiparisOneri", "--depo", "09", "--xlsx", xlsx}, 1, "", "Depo bulunamadı: 09"},
        {{"report", "--name", "GunOzeti", "--pdf", pdf, "--user", "KAS"},
         1,
         "",
         "Bu işlem için yetkiniz bulunmamaktadır."},
        {{"stock", "par", "--stock", "ET", "--depo", "01", "--min", "5"}, 2, "", "--min ile --max birlikte"},
        {{"stock", "par", "--stock", "ET", "--depo", "01", "--min", "9", "--max", "3"},
         1,
         "",
         "Azami miktar asgari miktardan küçük olamaz."},
        {{"stock", "par", "--stock", "ET", "--depo", "01", "--remove", "--user", "KAS"}, 1, "", "yetkiniz"},
        {{"stock", "par", "--stock", "ET", "--depo", "01", "--remove"}, 0, "Seviye silindi: ET / 01", ""},
        {{"stock", "par", "--stock", "ET", "--depo", "01", "--remove"},
         1,
         "",
         "ET kartının 01 deposunda seviyesi yok."},
    };
    for (const Case& c : cases) {
        const CliRun r = cli(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.exit, c.exit) << what << "\n" << r.err.toStdString();
        // An empty expected part passes for any output, since QString::contains with an empty
        // string is true; cases with nothing to check on a stream rely on that.
        EXPECT_TRUE(r.out.contains(c.out)) << what << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(c.err)) << what << "\n" << r.err.toStdString();
        // No case, failing or not, may print the warning text on stderr.
        EXPECT_FALSE(r.err.contains("Uyarı")) << what << ": the default template finds every name\n"
                                              << r.err.toStdString();
    }
    // The day's summary prints its two charts as pictures: a page with pictures is large.
    EXPECT_GT(QFileInfo(pdf).size(), 20000);
}
