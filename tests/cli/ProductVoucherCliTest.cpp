// `zoltavik-cli product-voucher import` as the nightly job loads a day's till sales: what it
// prints, what it refuses with which exit code, and that a refused file writes nothing.
#include "db/Database.h"

#include "support/TestSession.h"

#include "CliRunner.h"

#include <QDir>
#include <QFile>

using namespace zs;

namespace {

using test::CliRun;

// Seeds warehouse 01, department 01, product PIDE priced at 45, and a company user KAS without
// SYSADMIN.
class ProductVoucherCli : public test::CliCompanyTest {
protected:
    ProductVoucherCli() : CliCompanyTest(u'U') {}
    void SetUp() override
    {
        CliCompanyTest::SetUp();
        if (!companyReady())
            return;
        m_period->exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES ('01', 'Mutfak', 0)");
        m_period->exec("INSERT INTO DEPARTMAN (KODU, ADI, MODU) VALUES ('01', 'Salon', 0)");
        m_period->exec("INSERT INTO URUN (KODU, ADI, FIYAT, MALIYET, MODU) VALUES ('PIDE', 'Kıymalı pide', 45, 12, 0)");
        openCompanyDatabase()->exec("INSERT INTO \"USER\" (KODU, ADI, SYSADMIN) VALUES ('KAS', 'Kasiyer', 0)");
    }

    // Counts URUNFIS rows, the measure of whether a run wrote a voucher.
    int vouchers() { return m_period->scalar("SELECT COUNT(*) FROM URUNFIS").toInt(); }
};

} // namespace

TEST_F(ProductVoucherCli, ImportsADaysSalesAndRefusesWhatTheScreenRefuses)
{
    // Quantities and prices come as JSON numbers or comma-decimal strings; the first line has no
    // FIYAT and takes PIDE's 45, so 12 × 45 = 540 and 1,5 × 40,5 = 60,75.
    const QString sales = file("satis.json", R"({"ISLEMTURU": "SATIS", "TARIH": "14.03.2025",
        "lines": [{"KODU": "PIDE", "ADET": 12}, {"KODU": "PIDE", "ADET": "1,5", "FIYAT": "40,5"}]})");
    CliRun r = cli({"product-voucher", "import", "--file", sales, "--dry-run"});
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(vouchers(), 0) << "a dry run writes nothing";

    r = cli({"product-voucher", "import", "--file", sales});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    // URUNFIS held nothing before this run, so MAX(ID) is the voucher just written.
    const int id = m_period->scalar("SELECT MAX(ID) FROM URUNFIS").toInt();
    EXPECT_EQ(r.out, QStringLiteral("ID %1 FISNO 1000001 SATIR 2\n").arg(id));
    EXPECT_DOUBLE_EQ(m_period->scalar("SELECT TOPLAM FROM URUNFIS").toDouble(), 600.75); // 540 + 60,75

    const QString bad = file("hatali.json", R"({"lines": [{"KODU": "PIDE", "ADET": 1}, {"KODU": "LAHMACUN", "ADET": 1}]})");
    struct Case {
        QStringList args;
        int exit;
        QString err;
    };
    // Exit 1 marks a refusal from data, rights or the file system, exit 2 a missing or unknown
    // option.
    const QList<Case> cases{
        {{"product-voucher", "import", "--file", bad}, 1, "2. satır: Ürün kodu bulunamadı."},
        {{"product-voucher", "import", "--file", sales, "--user", "KAS"}, 1, "Bu işlem için yetkiniz bulunmamaktadır."},
        {{"product-voucher", "import", "--file", QDir(m_home.path()).filePath("yok.json")}, 1, "Dosya açılamadı"},
        {{"product-voucher", "import"}, 2, "Eksik seçenek: --file"},
        {{"product-voucher", "import", "--file", sales, "--depo", "01"}, 2, "Bilinmeyen seçenek: --depo"},
    };
    for (const Case& c : cases) {
        r = cli(c.args);
        EXPECT_EQ(r.exit, c.exit) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.err)) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
    }
    EXPECT_EQ(vouchers(), 1);
}
