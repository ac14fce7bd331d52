// `zoltavik-cli product-voucher import` as the nightly job loads a day's till sales: what it
// prints, what it refuses with which exit code, and that a refused file writes nothing.
#include "db/Database.h"
#include "demo/CompanyInit.h"
#include "services/ProgramFolder.h"

#include "support/TestSession.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace zs;

namespace {

struct CliRun {
    int exit = -1;
    QString out;
    QString err;
};

class ProductVoucherCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (test::usingPostgres() && qEnvironmentVariableIsEmpty("ZOLTAVIK_TEST_PG"))
            GTEST_SKIP() << "PostgreSQL not configured (ZOLTAVIK_TEST_PG is empty)";
        ASSERT_TRUE(m_home.isValid());
        demo::InitOptions options;
        if (test::usingPostgres()) {
            test::writePostgresIni(m_home.path());
            options.code = test::uniqueCompanyCode(u'U');
        }
        const demo::InitResult r = demo::initCompany(ProgramFolder(m_home.path()), options, QDate::currentDate());
        m_code = r.companyCode;
        m_period = Database::open(r.settings, periodCatalog(m_code));
        m_period->exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES ('01', 'Mutfak', 0)");
        m_period->exec("INSERT INTO DEPARTMAN (KODU, ADI, MODU) VALUES ('01', 'Salon', 0)");
        m_period->exec("INSERT INTO URUN (KODU, ADI, FIYAT, MALIYET, MODU) VALUES ('PIDE', 'Kıymalı pide', 45, 12, 0)");
        std::unique_ptr<Database> company = Database::open(r.settings, companyCatalog());
        company->exec("INSERT INTO \"USER\" (KODU, ADI, SYSADMIN) VALUES ('KAS', 'Kasiyer', 0)");
    }
    void TearDown() override { m_period.reset(); }

    CliRun cli(QStringList args)
    {
        args << "--company" << m_code;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZOLTAVIK_HOME", m_home.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZS_CLI_PATH), args);
        CliRun r;
        if (!p.waitForFinished(60000))
            return r;
        r.exit = p.exitCode();
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    QString file(const QString& name, const QByteArray& json)
    {
        const QString path = QDir(m_home.path()).filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(json);
        return path;
    }
    int vouchers() { return m_period->scalar("SELECT COUNT(*) FROM URUNFIS").toInt(); }

    QTemporaryDir m_home;
    QString m_code;
    std::unique_ptr<Database> m_period;
};

} // namespace

TEST_F(ProductVoucherCli, ImportsADaysSalesAndRefusesWhatTheScreenRefuses)
{
    const QString sales = file("satis.json", R"({"ISLEMTURU": "SATIS", "TARIH": "14.03.2025",
        "lines": [{"KODU": "PIDE", "ADET": 12}, {"KODU": "PIDE", "ADET": "1,5", "FIYAT": "40,5"}]})");
    CliRun r = cli({"product-voucher", "import", "--file", sales, "--dry-run"});
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(vouchers(), 0) << "a dry run writes nothing";

    r = cli({"product-voucher", "import", "--file", sales});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    const int id = m_period->scalar("SELECT MAX(ID) FROM URUNFIS").toInt();
    EXPECT_EQ(r.out, QStringLiteral("ID %1 FISNO 1000001 SATIR 2\n").arg(id));
    EXPECT_DOUBLE_EQ(m_period->scalar("SELECT TOPLAM FROM URUNFIS").toDouble(), 600.75); // 540 + 60,75

    const QString bad = file("hatali.json", R"({"lines": [{"KODU": "PIDE", "ADET": 1}, {"KODU": "LAHMACUN", "ADET": 1}]})");
    struct Case {
        QStringList args;
        int exit;
        QString err;
    };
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
