// `zoltavik-cli voucher ...` run as a nightly job or an integration runs it: exit codes, what it
// prints, what it refuses, and that a refused command writes nothing.
#include "db/Database.h"

#include "support/TestSession.h"

#include "CliRunner.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace zs;

namespace {

using test::CliRun;

// Seeds stock UN at 1 % VAT and YAG at 18 % on top of what addVendorAndWarehouse adds, and a
// company user KAS without SYSADMIN.
class VoucherCli : public test::CliCompanyTest {
protected:
    VoucherCli() : CliCompanyTest(u'V') {}
    void SetUp() override
    {
        CliCompanyTest::SetUp();
        if (!companyReady())
            return;
        addVendorAndWarehouse();
        m_period->exec("INSERT INTO STOK (STOKKODU, STOKADI, KDVORAN, BIRIM, MODU) VALUES ('UN', 'Un', 1, 'KİLO', 0), "
                       "('YAG', 'Ayçiçek yağı', 18, 'ŞİŞE', 0)");
        // A cashier who may look but not write.
        openCompanyDatabase()->exec("INSERT INTO \"USER\" (KODU, ADI, SYSADMIN) VALUES ('KAS', 'Kasiyer', 0)");
    }

    // Counts STOKFIS rows; every refusal is checked against this count.
    int vouchers() { return m_period->scalar("SELECT COUNT(*) FROM STOKFIS").toInt(); }
};

} // namespace

TEST_F(VoucherCli, ImportShowListPrintAndDelete)
{
    // Quantities and prices mix comma-decimal strings and JSON numbers, and both forms are read.
    const QString invoice = file("fatura.json", R"({"ISLEMTIPI": "ALIS", "TARIH": "03.03.2025", "GDEPO": "01",
        "CARIKODU": "S01", "DNO": "F-1", "lines": [{"STOKKODU": "UN", "ADET": "12,5", "FIYAT": "2,40"},
        {"STOKKODU": "YAG", "ADET": 2, "FIYAT": 41.5}]})");
    CliRun r = cli({"voucher", "import", "--file", invoice, "--dry-run"});
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(vouchers(), 0) << "a dry run writes nothing";

    r = cli({"voucher", "import", "--file", invoice});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    // STOKFIS was empty, so MAX(ID) is the imported voucher, and its number 1000001 is the first
    // one handed out.
    const int id = m_period->scalar("SELECT MAX(ID) FROM STOKFIS").toInt();
    EXPECT_EQ(r.out, QStringLiteral("ID %1 FISNO 1000001\n").arg(id));

    r = cli({"voucher", "show", "--id", QString::number(id), "--json"});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    // The --json output parses as one object with the date as dd.MM.yyyy text and the lines as an
    // array.
    const QJsonObject shown = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(shown.value("FISNO").toString(), QStringLiteral("1000001"));
    EXPECT_EQ(shown.value("TARIH").toString(), QStringLiteral("03.03.2025"));
    EXPECT_DOUBLE_EQ(shown.value("GTOPLAM").toDouble(), 128.24); // 30 + 0,3 VAT and 83 + 14,94 VAT
    EXPECT_EQ(shown.value("lines").toArray().size(), 2);

    r = cli({"voucher", "list", "--from", "01.03.2025", "--to", "31.03.2025"});
    ASSERT_EQ(r.exit, 0);
    // Empty parts are skipped, so a trailing newline adds no row: one header and one voucher.
    const QStringList rows = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].startsWith("ID\tTARIH\tFISNO"));
    // The first four tab fields are ID, date, number and type; field 9 holds the grand total with
    // a dot decimal.
    EXPECT_EQ(rows[1].section('\t', 0, 3), QStringLiteral("%1\t03.03.2025\t1000001\tALIS").arg(id));
    EXPECT_EQ(rows[1].section('\t', 9, 9), QStringLiteral("128.24"));

    const QString pdf = QDir(m_home.path()).filePath("fis.pdf");
    r = cli({"voucher", "print", "--id", QString::number(id), "--pdf", pdf});
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    // Any question mark on stderr counts as a failure.
    EXPECT_FALSE(r.err.contains("?")) << "the default template finds every name: " << r.err.toStdString();

    // Refused: the cashier may not add or delete; nothing is written.
    r = cli({"voucher", "import", "--file", invoice, "--user", "KAS"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_TRUE(r.err.contains("Bu işlem için yetkiniz bulunmamaktadır.")) << r.err.toStdString();
    // Deletion also needs --yes; KAS is refused, and the count below shows the voucher remains.
    r = cli({"voucher", "delete", "--id", QString::number(id), "--yes", "--user", "KAS"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(vouchers(), 1);

    r = cli({"voucher", "delete", "--id", QString::number(id), "--yes"});
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(vouchers(), 0);
    // Deleting the voucher also removes its lines in STOKHAREKET.
    EXPECT_EQ(m_period->scalar("SELECT COUNT(*) FROM STOKHAREKET").toInt(), 0);
    r = cli({"voucher", "show", "--id", QString::number(id)});
    // A deleted ID gives exit 1 with the "Kayıt Yok" message.
    EXPECT_EQ(r.exit, 1);
    EXPECT_TRUE(r.err.contains("Kayıt Yok"));
}

TEST_F(VoucherCli, RefusalsAndUsageErrors)
{
    const QString bad = file("hatali.json", R"({"ISLEMTIPI": "TUKETIM", "CDEPO": "01",
        "lines": [{"STOKKODU": "UN", "ADET": 1}, {"STOKKODU": "TUZ", "ADET": 1}]})");
    // Consuming 1 UN from depot 01, which has no stock in this test, is refused for insufficient
    // stock showing 0,00.
    const QString tooMuch = file("fazla.json", R"({"ISLEMTIPI": "TUKETIM", "CDEPO": "01",
        "lines": [{"STOKKODU": "UN", "ADET": 1}]})");
    struct Case {
        QStringList args;
        int exit;
        QString err;
    };
    // Exit 1 for refusals from data or files; exit 2 for a bad or unknown option, a bad date, a
    // missing --yes, a missing value or an unknown subcommand.
    const QList<Case> cases{
        {{"voucher", "import", "--file", bad}, 1, "2. satır, \"TUZ\": Stok kodu bulunamadı."},
        {{"voucher", "import", "--file", tooMuch},
         1,
         "Yetersiz stok. Un isimli üründen 01 kodlu depoda 0,00 adet bulunuyor."},
        {{"voucher", "import", "--file", QDir(m_home.path()).filePath("yok.json")}, 1, "Dosya açılamadı"},
        {{"voucher", "import"}, 2, "Eksik seçenek: --file"},
        {{"voucher", "import", "--file", bad, "--fast"}, 2, "Bilinmeyen seçenek: --fast"},
        {{"voucher", "list", "--from", "32.01.2025", "--to", "01.02.2025"}, 2, "--from için geçersiz tarih"},
        {{"voucher", "list", "--from", "01.01.2025"}, 2, "--from ve --to birlikte verilir."},
        {{"voucher", "delete", "--id", "5"}, 2, "--yes"},
        {{"voucher", "show", "--id"}, 2, "--id bir değer bekliyor."},
        {{"voucher", "copy"}, 2, "Bilinmeyen komut: voucher copy"},
    };
    for (const Case& c : cases) {
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.exit, c.exit) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.err)) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
    }
    // None of the ten cases wrote a voucher.
    EXPECT_EQ(vouchers(), 0);
}

// A count from a handheld's file, its approval into a SAYIM voucher, and the variance report
// between two approved counts, as a nightly job runs them.
TEST_F(VoucherCli, CountImportApproveAndVarianceReport)
{
    // Buys 10 UN into depot 01, the quantity the counts below are compared against.
    const QString invoice = file("fatura.json", R"({"ISLEMTIPI": "ALIS", "TARIH": "03.03.2025", "GDEPO": "01",
        "CARIKODU": "S01", "lines": [{"STOKKODU": "UN", "ADET": 10, "FIYAT": 2}]})");
    ASSERT_EQ(cli({"voucher", "import", "--file", invoice}).exit, 0);
    // Lines are code;quantity, and repeating a code is refused with both line numbers named.
    const QString bad = file("sayim-hatali.csv", "UN;9\nUN;8\n");
    CliRun r = cli({"count", "import", "--depo", "01", "--date", "03.03.2025", "--file", bad});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("Satır 2: \"UN\" stok kodu 1. satırda da var."));
    // The refused file leaves no SAYIM draft behind.
    EXPECT_EQ(m_period->scalar("SELECT COUNT(*) FROM SAYIM").toInt(), 0);
    r = cli({"count", "import", "--depo", "01", "--date", "03.03.2025", "--file", file("s.csv", "UN;10\n"), "--user", "KAS"});
    EXPECT_EQ(r.exit, 1) << "the cashier may not count";

    // Imports a one-line count as a draft and checks the draft message against the newest SAYIM
    // ID, then returns the result of approving that ID.
    auto countAndApprove = [&](const QString& date, const QByteArray& content) {
        CliRun run = cli({"count", "import", "--depo", "01", "--date", date, "--file", file("sayim.csv", content)});
        EXPECT_EQ(run.exit, 0) << run.err.toStdString();
        const QString id = m_period->scalar("SELECT MAX(ID) FROM SAYIM").toString();
        EXPECT_EQ(run.out, QStringLiteral("Sayım taslağı kaydedildi: %1 (1 kalem okundu)\n").arg(id));
        return cli({"count", "approve", "--id", id});
    };
    // The counted 10 equals the 10 held, so approval writes no voucher.
    r = countAndApprove("03.03.2025", "UN;10\n");
    EXPECT_EQ(r.out, QStringLiteral("Sayım onaylandı; fark yok, fiş yazılmadı.\n"));
    const QString pdf = QDir(m_home.path()).filePath("sapma.pdf");
    // Only 3 March is approved so far, so the variance report refuses: its end date 31 March has
    // no approved count for depot 01.
    r = cli({"report", "--name", "MaliyetSapma", "--depo", "01", "--from", "03.03.2025", "--to", "31.03.2025", "--pdf", pdf});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("01 deposunun 31.03.2025 tarihli onaylanmış sayımı yok."));

    // Counting 7,5 against 10 held is one shortage and no surplus, so this approval writes a
    // voucher.
    r = countAndApprove("31.03.2025", "UN;7,5\n");
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("Sayım onaylandı: fiş ")) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("(0 fazla, 1 eksik)\n"));
    // A second approval of the same count is refused.
    r = cli({"count", "approve", "--id", m_period->scalar("SELECT MAX(ID) FROM SAYIM").toString()});
    EXPECT_EQ(r.exit, 1) << "approved once only";

    r = cli({"report", "--name", "MaliyetSapma", "--depo", "01", "--from", "03.03.2025", "--to", "31.03.2025", "--pdf", pdf});
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    EXPECT_FALSE(r.err.contains("?")) << "the default template finds every name: " << r.err.toStdString();
    const QString xlsx = QDir(m_home.path()).filePath("sapma.xlsx");
    r = cli({"export", "--name", "MaliyetSapma", "--depo", "01", "--from", "03.03.2025", "--to", "31.03.2025", "--xlsx", xlsx});
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    // Only one stock item was counted, so the sheet has one row.
    EXPECT_EQ(r.out, QStringLiteral("Tablo dosyası yazıldı: %1 (1 satır)\n").arg(xlsx));
}
