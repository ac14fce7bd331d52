// The books stay right when batch commands run beside each other and beside the workstations:
// one number a voucher, no line on a code whose card is gone, the rights of the screens and the
// user's password, files that are not what they should be, and the administrator's check.
#include "db/Database.h"
#include "services/Amount.h"

#include "support/TestSession.h"

#include "CliRunner.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

using namespace zs;

namespace {

using test::CliCall;
using test::CliRun;

class BooksCli : public test::CliCompanyTest {
protected:
    BooksCli() : CliCompanyTest(u'K') {}
    void SetUp() override
    {
        CliCompanyTest::SetUp();
        if (!companyReady())
            return;
        addVendorAndWarehouse();
        m_period->exec("INSERT INTO STOK (STOKKODU, STOKADI, KDVORAN, BIRIM, MODU) VALUES "
                       "('0101', 'Domates', 1, 'KİLO', 0)");
    }
    QString json(const QString& name, const QString& text) { return file(name, text.toUtf8()); }
    QString purchaseFile(const QString& code, double qty)
    {
        return json("alis-" + code + ".json",
                    QStringLiteral(R"({"ISLEMTIPI": "ALIS", "TARIH": "03.03.2025", "GDEPO": "01", "CARIKODU": "S01",
                        "lines": [{"STOKKODU": "%1", "ADET": %2, "FIYAT": "2,5"}]})")
                        .arg(code)
                        .arg(qty));
    }
    int scalar(const QString& sql) { return m_period->scalar(sql).toInt(); }
};

} // namespace

// Imports without a number, started at once: each voucher gets a number of its own, and its lines
// carry the number of their header; product vouchers and the vouchers of counts approved at the
// same time too.
TEST_F(BooksCli, ParallelImportsNeverShareAVoucherNumber)
{
    m_period->exec("INSERT INTO DEPARTMAN (KODU, ADI, MODU) VALUES ('01', 'Salon', 0)");
    m_period->exec("INSERT INTO URUN (KODU, ADI, FIYAT, MALIYET, MODU) VALUES ('PIDE', 'Kıymalı pide', 45, 12, 0)");
    // A long invoice keeps each import busy long enough for the others to start meanwhile.
    QStringList lines(120, QStringLiteral(R"({"STOKKODU": "0101", "ADET": 1, "FIYAT": 2})"));
    const QString invoice = json("uzun.json", QStringLiteral(R"({"ISLEMTIPI": "ALIS", "TARIH": "03.03.2025",
        "GDEPO": "01", "CARIKODU": "S01", "lines": [%1]})").arg(lines.join(", ")));
    const QString sales = json("satis.json", R"({"ISLEMTURU": "SATIS", "TARIH": "03.03.2025", "CDEPART": "01",
        "SDEPART": "01", "lines": [{"KODU": "PIDE", "ADET": 3}]})");
    const int parallel = m_period->dialect().isPostgres() ? 8 : 4;
    for (int round = 0; round < 3; ++round) {
        QList<CliCall> calls(parallel, CliCall{{"voucher", "import", "--file", invoice}});
        calls += QList<CliCall>(2, CliCall{{"product-voucher", "import", "--file", sales}});
        if (round == 2) // stock to count by now; each approval writes a voucher of type SAYIM
            for (int count = 0; count < 2; ++count) {
                ASSERT_EQ(cli({"count", "import", "--depo", "01", "--date", "03.03.2025", "--file",
                               file("s.csv", count == 0 ? "0101;5\n" : "0101;7\n")})
                              .exit,
                          0);
                calls << CliCall{{"count", "approve", "--id", QString::number(scalar("SELECT MAX(ID) FROM SAYIM"))}};
            }
        for (const CliRun& r : together(calls))
            ASSERT_EQ(r.exit, 0) << round << " " << r.err.toStdString();
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM STOKFIS"), 3 * parallel + 2);
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT FISNO) FROM STOKFIS"), 3 * parallel + 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM STOKHAREKET h JOIN STOKFIS f ON f.ID = h.FISID WHERE h.FISNO <> f.FISNO"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT FISNO) FROM URUNFIS"), 6);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM URUNHAR h JOIN URUNFIS f ON f.ID = h.FISID WHERE h.FISNO <> f.FISNO"), 0);
}

// A code change while vouchers of that code come in: each import either books its line before
// the change (and the line moves with it) or after it is refused; no line stays on the old code,
// and the cost rows of the new code are those of its lines.
TEST_F(BooksCli, ACodeChangeAndImportsOfItsCodeGiveTheFiguresOfOneAfterTheOther)
{
    for (int round = 0; round < 4; ++round) {
        const QString oldCode = QStringLiteral("A%1").arg(round), newCode = QStringLiteral("B%1").arg(round);
        m_period->exec("INSERT INTO STOK (STOKKODU, STOKADI, BIRIM, MODU) VALUES (:a, 'Eski', 'KG', 0), "
                       "(:b, 'Yeni', 'KG', 0)",
                       {{"a", oldCode}, {"b", newCode}});
        ASSERT_EQ(cli({"voucher", "import", "--file", purchaseFile(oldCode, 10)}).exit, 0);
        // Many lines keep an import's checks busy while the code change comes in.
        const QStringList lines(250, QStringLiteral(R"({"STOKKODU": "%1", "ADET": "0,01", "FIYAT": 0})").arg(oldCode));
        const QString use = json("tuketim.json", QStringLiteral(R"({"ISLEMTIPI": "TUKETIM", "TARIH": "04.03.2025",
            "CDEPO": "01", "lines": [%1]})")
                                                     .arg(lines.join(", ")));
        QList<CliCall> calls(3, CliCall{{"voucher", "import", "--file", use}});
        calls << CliCall{{"stock", "recode", "--old", oldCode, "--new", newCode, "--yes"}, {}, 60};
        const QList<CliRun> runs = together(calls);
        ASSERT_EQ(runs[3].exit, 0) << runs[3].err.toStdString();
        int booked = 0;
        for (int i : {0, 1, 2}) {
            if (runs[i].exit == 0)
                ++booked;
            else // after the change: the card is gone, or the old code holds nothing any more
                EXPECT_TRUE(runs[i].err.contains("Stok kodu bulunamadı.") || runs[i].err.contains("Yetersiz stok."))
                    << runs[i].err.toStdString();
        }
        SCOPED_TRACE(round);
        EXPECT_EQ(m_period->scalar("SELECT COUNT(*) FROM STOKHAREKET WHERE STOKKODU = :a", {{"a", oldCode}}).toInt(), 0)
            << "lines booked on a code whose card is gone";
        EXPECT_EQ(m_period->scalar("SELECT COUNT(*) FROM STOKMALIYET WHERE STOKKODU = :a", {{"a", oldCode}}).toInt(), 0);
        const double left = 10 - 2.5 * booked;
        const auto figure = [&](const char* sql) {
            return roundToScale(m_period->scalar(QString::fromLatin1(sql), {{"b", newCode}}).toDouble(), 4);
        };
        EXPECT_EQ(figure("SELECT MIKTAR FROM STOKMALIYET WHERE STOKKODU = :b AND DEPO = '01'"), left);
        EXPECT_EQ(figure("SELECT SUM(CASE WHEN GDEPO = '01' THEN ADET ELSE -ADET END) FROM STOKHAREKET "
                         "WHERE STOKKODU = :b"),
                  left);
    }
}

// A batch command asks the same right as its screen, and a user with a password gives it.
TEST_F(BooksCli, RightsAndPasswordsOfTheBatchCommands)
{
    auto company = openCompanyDatabase();
    company->exec("INSERT INTO \"USER\" (KODU, ADI, SIFRESI, SYSADMIN) VALUES ('KSY', 'Kasiyer', '1234', 0)");
    company->exec("INSERT INTO YETKI (MODUL, KODU, FORM, LISTE, EKLE, YENILE, SIL, SEC, COGALT, YAZDIR, DETAY, RAPOR) "
                  "VALUES ('B', 'KSY', 'Stok', 1, 0, 0, 0, 1, 0, 0, 0, 0)");
    const QStringList balance{"stock", "balance", "--stock", "0101", "--depo", "01", "--user", "KSY"};
    CliRun r = cli(balance);
    EXPECT_EQ(r.exit, 1);
    EXPECT_TRUE(r.err.contains("KSY kullanıcısının şifresi var")) << r.err.toStdString();
    r = cli(balance, true, {{"ZOLTAVIK_PASSWORD", "4321"}});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.err, QStringLiteral("KSY kullanıcısının şifresi yanlış.\n"));
    const QMap<QString, QString> password{{"ZOLTAVIK_PASSWORD", "1234"}};
    r = cli(balance, true, password);
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("0\n"));

    const QString refusal = QStringLiteral("Bu işlem için yetkiniz bulunmamaktadır.");
    const QStringList writing[] = {
        {"production", "auto", "--date", "03.03.2025"},
        {"costs", "rebuild"},
        {"costs", "recipes"},
        {"recipe", "check"},
        {"stock", "recode", "--old", "0101", "--new", "0102", "--yes"},
        {"voucher", "import", "--file", purchaseFile("0101", 1)},
        {"db", "check"},
        {"count", "import", "--depo", "01", "--date", "03.03.2025", "--file", file("s.csv", "0101;1\n")},
    };
    for (QStringList args : writing) {
        args << "--user" << "KSY";
        r = cli(args, true, password);
        EXPECT_EQ(r.exit, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(refusal)) << args.join(' ').toStdString() << ": " << r.err.toStdString();
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM STOKFIS"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SAYIM"), 0);
}

// A file that is no voucher file is refused at once, without reading it whole.
TEST_F(BooksCli, FilesBeyondTheirLimitAreRefusedQuickly)
{
    const QString sparse = m_home.filePath("buyuk.json");
    {
        QFile f(sparse);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(300LL * 1024 * 1024));
    }
    for (const QString& path : {QStringLiteral("/dev/zero"), sparse}) {
        const CliRun r = cli({"voucher", "import", "--file", path});
        EXPECT_EQ(r.exit, 1);
        EXPECT_TRUE(r.err.startsWith("Dosya çok büyük: " + path)) << r.err.toStdString();
    }
    const CliRun r = cli({"product-voucher", "import", "--file", "/dev/zero"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_TRUE(r.err.startsWith("Dosya çok büyük: /dev/zero")) << r.err.toStdString();
}

// The count sheet goes to a tablet as a workbook and comes back; an empty cell is not counted.
TEST_F(BooksCli, TheCountSheetGoesOutAsAWorkbookAndComesBack)
{
    const QString sheet = m_home.filePath("foy.xlsx");
    CliRun r = cli({"export", "--name", "SayimFoyu", "--depo", "01", "--date", "03.03.2025", "--xlsx", sheet});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Tablo dosyası yazıldı: " + sheet + " (1 satır)\n");
    r = cli({"count", "import", "--depo", "01", "--date", "03.03.2025", "--file", sheet});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("0 kalem okundu; 1 satırda miktar yok, sayılmadı (satır 2)")) << r.out.toStdString();
    r = cli({"count", "import", "--depo", "01", "--date", "03.03.2025", "--file", file("s.csv", "101;4,5\n")});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("1 kalem okundu; 1 kod baştaki sıfırlarıyla bulundu (101 → 0101)")) << r.out.toStdString();
    EXPECT_EQ(cli({"export", "--name", "SayimFoyu", "--depo", "01", "--xlsx", sheet}).exit, 2);
}

// The administrator's check: 0 when clean, 1 when something was found, and --repair mends it.
TEST_F(BooksCli, TheCheckOfTheBooks)
{
    ASSERT_EQ(cli({"voucher", "import", "--file", purchaseFile("0101", 4)}).exit, 0);
    CliRun r = cli({"db", "check"});
    EXPECT_EQ(r.exit, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith("Sorun bulunmadı.\n")) << r.out.toStdString();
    m_period->exec("UPDATE STOKFIS SET GTOPLAM = 1");
    r = cli({"db", "check"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_TRUE(r.out.contains("Toplamları satırlarına uymayan stok fişleri: 1")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("--repair ile onarılabilir.")) << r.out.toStdString();
    r = cli({"db", "check", "--repair"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_TRUE(r.out.contains("Onarıldı: 1 stok fişinin toplamı satırlarından yeniden yazıldı.")) << r.out.toStdString();
    EXPECT_EQ(cli({"db", "check"}).exit, 0);
}
