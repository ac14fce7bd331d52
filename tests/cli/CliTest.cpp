// zoltavik-cli as a script meets it: exit codes, what goes to stdout and stderr, strict options.
#include "db/Database.h"
#include "db/DatabaseIni.h"

#include "support/TestSession.h"

#include "CliRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace zs;

namespace {

using test::CliRun;

// Each test gets a program folder of its own with a company made by init, and seeds its period
// with two stock cards, a warehouse and two movement lines of UN. UN2 is a card with no lines,
// which the code change below moves UN onto.
class Cli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // When the tests are set to PostgreSQL but no server is given, every test of this fixture
        // is skipped rather than failed.
        if (test::usingPostgres() && qEnvironmentVariableIsEmpty("ZOLTAVIK_TEST_PG"))
            GTEST_SKIP() << "PostgreSQL not configured (ZOLTAVIK_TEST_PG is empty)";
        ASSERT_TRUE(m_home.isValid());
        if (test::usingPostgres()) {
            // The company database is shared on the test server; a code of this test's own keeps
            // its period apart, and every command names it.
            test::writePostgresIni(m_home.path());
            // The letter C keeps this fixture's company codes apart from those of other fixtures
            // sharing the same server.
            m_code = test::uniqueCompanyCode(u'C');
        }
        // init names its company with --code itself, so it is run without the --company that cli
        // adds to the other commands.
        const CliRun init = cli({"init", "--code", m_code});
        ASSERT_EQ(init.exit, 0) << init.err.toStdString();
        // The period database is opened directly so rows can be seeded without going through the
        // program.
        auto period = Database::open(DatabaseIni(m_home.path()).read(), periodCatalog(m_code));
        period->exec("INSERT INTO STOK (STOKKODU, STOKADI, MODU) VALUES ('UN', 'Un', 0)");
        period->exec("INSERT INTO STOK (STOKKODU, STOKADI, MODU) VALUES ('UN2', 'Boş kart', 0)");
        period->exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES ('01', 'Merkez', 0)");
        // One statement serves both lines; a warehouse a line does not touch is bound as a null
        // typed as a string.
        const char* line = "INSERT INTO STOKHAREKET (FISID, TARIH, STOKKODU, GDEPO, CDEPO, ADET, FIYAT, TUTAR, DURUM, ISLEM) "
                           "VALUES (1, :t, 'UN', :g, :c, :a, 2, 0, :d, :i)";
        // Receipt: 10 of UN into warehouse 01 on 1 March at a price of 2.
        period->exec(line, {{"t", QDate(2025, 3, 1)}, {"g", "01"}, {"c", QVariant(QMetaType::fromType<QString>())},
                            {"a", 10}, {"d", "GIRIS"}, {"i", "ALIS"}});
        // Issue: 4 of UN out of warehouse 01 on 5 March, so the balance today is 10 − 4 = 6.
        period->exec(line, {{"t", QDate(2025, 3, 5)}, {"g", QVariant(QMetaType::fromType<QString>())}, {"c", "01"},
                            {"a", 4}, {"d", "CIKIS"}, {"i", "TUKETIM"}});
    }

    // Runs the program with `args`; every command but init is given this test's company.
    CliRun cli(QStringList args, bool withCompany = false)
    {
        if (withCompany)
            args << "--company" << m_code;
        return test::runCli(m_home.path(), args);
    }

    QTemporaryDir m_home;
    QString m_code = QStringLiteral("01");
};

} // namespace

// Each case is run with the company and checked for its exit code, the whole standard output and a
// part of the error stream. The figures follow from the seeded lines: 6 after both lines, 10 on 4
// March before the issue, 0 on 28 February before any line, and an average cost of 2 from the only
// receipt.
TEST_F(Cli, AnswersScriptsWithFiguresAndRefusesWhatItDoesNotKnow)
{
    struct Case {
        QStringList args;
        int exit;
        QString out; // the whole standard output
        QString err; // a part of the error stream
    };
    // The PDF goes inside the temporary folder, so it is removed with it.
    const QString pdf = m_home.path() + "/depolar.pdf";
    const Case cases[] = {
        {{"stock", "balance", "--stock", "UN", "--depo", "01"}, 0, "6\n", ""},
        {{"stock", "balance", "--stock", "UN", "--depo", "01", "--date", "04.03.2025"}, 0, "10\n", ""},
        {{"stock", "balance", "--stock", "UN", "--depo", "01", "--date", "28.02.2025"}, 0, "0\n", ""},
        {{"stock", "avgcost", "--stock", "UN", "--depo", "01", "--date", "05.03.2025"}, 0, "2\n", ""},
        // Usage mistakes: exit 2 and the command's usage.
        {{"stock", "balance", "--stok", "UN", "--depo", "01"}, 2, "", "Bilinmeyen seçenek: --stok"},
        {{"stock", "balance", "--stock", "--depo", "01"}, 2, "", "--stock bir değer bekliyor."},
        {{"stock", "balance", "--stock", "UN", "--depo", "01", "--date", "31.02.2025"}, 2, "", "geçersiz tarih: 31.02.2025"},
        {{"stock", "balance", "--stock", "UN"}, 2, "", "Eksik seçenek: --depo"},
        {{"stock", "avgcost", "--stock", "UN", "--depo", "01"}, 2, "", "Eksik seçenek: --date"},
        {{"costs", "rebuild", "--compnay", "01"}, 2, "", "Bilinmeyen seçenek: --compnay"},
        {{"report", "--name", "DepoListesi", "--pdf", "--template", "1"}, 2, "", "--pdf bir değer bekliyor."},
        {{"stock", "weight"}, 2, "", "Bilinmeyen komut: stock weight"},
        // Refusals: exit 1, a Turkish message, never a printed 0.
        {{"stock", "balance", "--stock", "YOK", "--depo", "01"}, 1, "", "Stok kartı bulunamadı: YOK"},
        {{"stock", "price", "--stock", "UN", "--depo", "99"}, 1, "", "Depo bulunamadı: 99"},
        {{"report", "--name", "DepoListesi", "--pdf", "/dev/full"}, 1, "", "PDF dosyası yazılamadı: /dev/full"},
        {{"report", "--name", "DepoListesi", "--pdf", pdf}, 0, "PDF yazıldı: " + pdf + " (şablon 1)\n", ""},
    };
    for (const Case& c : cases) {
        const CliRun r = cli(c.args, true);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.exit, c.exit) << what << "\n" << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << what;
        EXPECT_TRUE(r.err.contains(c.err)) << what << "\n" << r.err.toStdString();
        // A usage mistake of stock balance also prints that command's usage line; value(1) answers
        // an empty string when there is no second argument.
        if (c.exit == 2 && c.args.first() == "stock" && c.args.value(1) == "balance") {
            EXPECT_TRUE(r.err.contains("zoltavik-cli stock balance --stock KOD --depo KOD")) << what;
        }
    }
    // The last case wrote the PDF; more than 1000 bytes shows a real document rather than an empty
    // file.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    // cli is called without its own company here, so the unknown company is the only --company the
    // command gets.
    const CliRun unknownCompany = cli({"stock", "balance", "--stock", "UN", "--depo", "01", "--company", "YOKSA"});
    EXPECT_EQ(unknownCompany.exit, 1);
    EXPECT_TRUE(unknownCompany.err.contains("Şirket bulunamadı: YOKSA"));
    // A refusal writes nothing to standard output, so a script never reads a figure from it.
    EXPECT_TRUE(unknownCompany.out.isEmpty());
}

// The cases run in order against the same database, so each one sees what the ones before it left.
// A code change without --yes only asks its question, and UN still shows 6 after it. With --yes
// the 6 move to UN2, and running the same command again is refused because UN is gone.
TEST_F(Cli, ReportsTakeTheirOwnOptionsAndRecodeChangesOnlyWithYes)
{
    struct Case {
        QStringList args;
        int exit;
        // Output is checked with contains, so an empty expected part accepts any output.
        QString out; // a part of the standard output
        QString err; // a part of the error stream
    };
    const QString pdf = m_home.path() + "/deger.pdf", xlsx = m_home.path() + "/liste.xlsx";
    const Case cases[] = {
        {{"report", "--name", "StokDeger", "--date", "04.03.2025", "--pdf", pdf}, 0, "PDF yazıldı: " + pdf, ""},
        {{"export", "--name", "StokLogListe", "--text", "KODU", "--xlsx", xlsx}, 0, "", ""},
        {{"export", "--name", "DepoRapor", "--depo", "01", "--from", "01.03.2025", "--to", "31.03.2025", "--xlsx", xlsx},
         0, "", ""},
        // An option the report does not take, half a range, an unknown warehouse.
        {{"report", "--name", "StokDeger", "--from", "01.03.2025", "--to", "31.03.2025", "--pdf", pdf}, 2, "",
         "--from yalnız"},
        {{"export", "--name", "DepoListesi", "--date", "01.03.2025", "--xlsx", xlsx}, 2, "", "--date seçeneğini almaz."},
        {{"export", "--name", "GIRISCIKISKALAN", "--from", "01.03.2025", "--xlsx", xlsx}, 2, "", "--from ile --to birlikte"},
        {{"export", "--name", "DepoRapor", "--depo", "99", "--xlsx", xlsx}, 1, "", "Depo bulunamadı: 99"},
        // The code change prints its question and changes nothing without --yes.
        {{"stock", "recode", "--old", "UN", "--new", "UN2"}, 1, "Bu işlem sonucunda UN:Un isimli stoğun kodu UN 'den UN2'e", "--yes"},
        {{"stock", "recode", "--old", "UN", "--new", "UN"}, 1, "", "Eski kod ile yeni kod aynı stok kartı."},
        {{"stock", "balance", "--stock", "UN", "--depo", "01"}, 0, "6\n", ""},
        {{"stock", "recode", "--old", "UN", "--new", "UN2", "--yes"}, 0, "Kod değiştirme işlemi başarıyla tamamlandı.", ""},
        {{"stock", "balance", "--stock", "UN2", "--depo", "01"}, 0, "6\n", ""},
        // Run again from the same command line: the old card is gone, nothing else is touched.
        {{"stock", "recode", "--old", "UN", "--new", "UN2", "--yes"}, 1, "", "Stok kartı bulunamadı: UN"},
    };
    for (const Case& c : cases) {
        const CliRun r = cli(c.args, true);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.exit, c.exit) << what << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(c.out)) << what << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(c.err)) << what << "\n" << r.err.toStdString();
    }
    // Only the first case writes the PDF; the case refused with exit 2 comes later.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

TEST_F(Cli, HelpIsTurkishAndListsEveryCommandWithItsOptions)
{
    // Help needs no company and goes to standard output with exit 0.
    const CliRun help = cli({"--help"});
    EXPECT_EQ(help.exit, 0);
    for (const char* text : {"toplu işlem komutları", "zoltavik-cli stock balance --stock KOD --depo KOD [--date GG.AA.YYYY]",
                             "zoltavik-cli costs rebuild", "zoltavik-cli report --name RAPORADI [--template NO] --pdf DOSYA",
                             "--company KOD", "Çıkış kodu: 0 tamam"})
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(text))) << text;
    // No arguments at all is a usage mistake.
    EXPECT_EQ(cli({}).exit, 2);
    // --help after a command answers that command's own help instead of running it.
    const CliRun one = cli({"costs", "rebuild", "--help"});
    EXPECT_EQ(one.exit, 0);
    EXPECT_TRUE(one.out.contains("yeniden hesaplar"));
}

TEST_F(Cli, AccountStatementsGoToPdfAndSpreadsheetWithTheirOptions)
{
    // The vendor S1 gets an entry of 300 on 5 March and a purchase voucher of 1000 on 10 March.
    auto period = Database::open(DatabaseIni(m_home.path()).read(), periodCatalog(m_code));
    period->exec("INSERT INTO SATICI (KODU, UNVANI, MODU) VALUES ('S1', 'Meyve Hali', 0)");
    period->exec("INSERT INTO SATCISL (KODU, TARIH, BORC, ALACAK, ENO, MODU) VALUES ('S1', :t, 300, 0, 'EFT-1', 0)",
                 {{"t", QDate(2025, 3, 5)}});
    period->exec("INSERT INTO STOKFIS (CARIKODU, TARIH, FISNO, ISLEMTIPI, GTOPLAM, MODU) VALUES ('S1', :t, 'A-12', 'ALIS', 1000, 0)",
                 {{"t", QDate(2025, 3, 10)}});
    const QString pdf = m_home.path() + "/ekstre.pdf";
    const QString xlsx = m_home.path() + "/ekstre.xlsx";
    struct Case {
        QStringList args;
        int exit;
        QString out;
        QString err;
    };
    const QString statement = QStringLiteral("Satıcı Detay Listesi");
    // The account statement needs --vendor, other reports refuse it, and a range must not end
    // before it starts. A vendor code that does not exist is a refusal with exit 1, not a usage
    // mistake.
    const Case cases[] = {
        {{"report", "--name", statement, "--pdf", pdf}, 2, "", "--vendor SATICIKODU gerekir"},
        {{"report", "--name", "DepoListesi", "--vendor", "S1", "--pdf", pdf}, 2, "", "--vendor yalnız"},
        {{"report", "--name", statement, "--vendor", "S1", "--from", "10.03.2025", "--to", "01.03.2025", "--pdf", pdf},
         2, "", "--from tarihi --to tarihinden sonra olamaz."},
        {{"report", "--name", statement, "--vendor", "S1", "--from", "32.03.2025", "--pdf", pdf}, 2, "", "geçersiz tarih"},
        {{"report", "--name", statement, "--vendor", "S9", "--pdf", pdf}, 1, "", "S9 kodlu satıcı yok."},
        {{"report", "--name", statement, "--vendor", "S1", "--from", "01.03.2025", "--to", "31.03.2025", "--pdf", pdf},
         0, "PDF yazıldı: " + pdf, ""},
        {{"export", "--name", statement, "--vendor", "S1", "--from", "06.03.2025", "--xlsx", xlsx}, 0,
         "Tablo dosyası yazıldı: " + xlsx + " (1 satır)\n", ""},
        {{"export", "--name", "Personel Detay Listesi", "--xlsx", xlsx}, 0,
         "Tablo dosyası yazıldı: " + xlsx + " (0 satır)\n", ""},
    };
    for (const Case& c : cases) {
        const CliRun r = cli(c.args, true);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.exit, c.exit) << what << "\n" << r.err.toStdString();
        // An empty expected output demands an empty standard output; otherwise the output must
        // begin with the expected text.
        EXPECT_TRUE(c.out.isEmpty() ? r.out.isEmpty() : r.out.startsWith(c.out)) << what << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(c.err)) << what << "\n" << r.err.toStdString();
    }
    // The PDF was written by the statement case over the whole of March.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}
