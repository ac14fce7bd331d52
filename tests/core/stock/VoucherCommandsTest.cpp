// What else a voucher goes through: delete from the list, copy of another voucher's lines, a
// product's recipe turned into lines, the print data, the import of a JSON file, and two
// workstations saving at once.
#include "VoucherFixture.h"

#include "db/Database.h"
#include "stock/StockBalances.h"
#include "stock/StockVoucherListCommands.h"
#include "stock/VoucherImport.h"
#include "stock/VoucherLookups.h"
#include "stock/VoucherPrint.h"

#include <QSqlQuery>

#include <thread>

using namespace zs;
using namespace zs::stock;

// Adds nothing to VoucherFixture, so every test below uses the fixture's database, session and
// scripted message box under one suite name.
class VoucherCommands : public VoucherFixture {};

// Deleting a purchase must remove its header, its movement lines and its own vendor's account
// lines, then cost again the consumption that drew on it. It must also log the deleted header,
// refuse while another editor holds the voucher, and refuse when the user answers No.
TEST_F(VoucherCommands, DeleteTakesLinesOwnVendorLinesAndCostsAgain)
{
    // Two purchases of UN, 10 at 2 and 10 at 4, then a consumption of 5 dated after both, so the
    // consumption is costed from both purchases.
    const int early = purchase("01.03.2025", "UN", 10, 2);
    const int invoice = purchase("02.03.2025", "UN", 10, 4);
    const int use = consume("05.03.2025", "UN", 5);
    // The consumption leaves at the average (10 × 2 + 10 × 4) / 20 = 3 before anything is deleted.
    EXPECT_EQ(prices(use), QList<double>{3});
    // Account lines that name the invoice: its own vendor's, and another vendor's that happens
    // to carry the same voucher number.
    for (const char* vendor : {"S01", "S02"})
        db().exec("INSERT INTO SATCISL (KODU, FISID, ENO, MODU) VALUES (:k, :f, 'FIS', 0)",
                  {{"k", QString::fromLatin1(vendor)}, {"f", invoice}});

    StockVoucherListCommands commands(session());
    // Scripts a No for the confirmation the delete asks next, so nothing may be removed and the
    // question text can be checked.
    messages().answerNext(false);
    EXPECT_FALSE(commands.remove(QString::number(invoice), 1)) << "Hayır keeps it";
    EXPECT_EQ(messages().last(), QStringLiteral("Kayıt Silme Geri dönüşü yoktur\r\nSilinsin mi?"));

    // An editor on another workstation holds it: the delete waits for it.
    db().exec("UPDATE STOKFIS SET MODU = 1 WHERE ID = :id", {{"id", invoice}});
    // MODU = 1 on the header marks the voucher as open in an editor, and the delete refuses with
    // its own warning instead of asking.
    EXPECT_FALSE(commands.remove(QString::number(invoice), 1));
    EXPECT_EQ(messages().last(), QStringLiteral("Kayıt İşlem Modunda"));
    // Clears the mark again, so the next attempt reaches the confirmation.
    db().exec("UPDATE STOKFIS SET MODU = 0 WHERE ID = :id", {{"id", invoice}});

    messages().answerNext(true);
    ASSERT_TRUE(commands.remove(QString::number(invoice), 1));
    EXPECT_EQ(count("STOKFIS", "ID = :id", {{"id", invoice}}), 0);
    EXPECT_EQ(count("STOKHAREKET", "FISID = :id", {{"id", invoice}}), 0);
    // Only S01's line goes with the invoice, while S02's line with the same FISID stays. So the
    // account lines are matched on the vendor as well as on the voucher id.
    EXPECT_EQ(count("SATCISL", "KODU = 'S01'"), 0);
    EXPECT_EQ(count("SATCISL", "KODU = 'S02'"), 1) << "another vendor's line stays";
    // With only the 10 at 2 left, the consumption is costed again at 2.
    EXPECT_EQ(prices(use), QList<double>{2}) << "the consumption leaves at what is left";
    // The balance is 10 bought − 5 used = 5 once the second 10 are gone.
    EXPECT_EQ(stockBalance(db(), "01", "UN").toDouble(), 5.0);
    const QString text =
        db().scalar("SELECT DEGISIKLIK FROM \"LOG\" WHERE ISLEM = 'SIL' AND TABLO = 'STOKFIS'").toString();
    // Pins the number of CRLF breaks in the logged text, so adding or dropping a logged field
    // fails here.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 29);
    EXPECT_TRUE(text.startsWith(QStringLiteral("TARIH :02.03.2025\r\nFISNO :1000002\r\n"))) << text.toStdString();
    // The 40 is the deleted invoice's 10 × 4, written without decimals.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nVer.Dah.Top:40\r\n"))) << text.toStdString();
    // Checks only that the first purchase was saved.
    EXPECT_GT(early, 0);
}

TEST_F(VoucherCommands, CopyOfAnotherVouchersLines)
{
    // make() takes the kind, date, incoming and outgoing warehouse, lines as code, quantity, price
    // and VAT rate, and the vendor.
    const int source = save(make("ALIS", "01.03.2025", "01", {}, {{"UN", 2, 10.5, 18}, {"ET", 1.25, 300, 8}}, "S01"));
    const QList<VoucherLine> lines = loadVoucherLines(db(), source);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].stokKodu, QStringLiteral("ET"));
    // The name comes back filled in on load although make() was given only the stock code.
    EXPECT_EQ(lines[1].stokAdi, QStringLiteral("Dana kıyma"));
    EXPECT_EQ(lines[1].adet.toDouble(), 1.25);
    EXPECT_EQ(lines[1].fiyat.toDouble(), 300.0);
    // 1,25 × 300 = 375, and 8 % of it is 30.
    EXPECT_EQ(lines[1].kdvTutar.toDouble(), 30.0);
    // 2 × 10,5 = 21.
    EXPECT_EQ(lines[0].tutar.toDouble(), 21.0);
}

TEST_F(VoucherCommands, RecipeTurnsIntoLines)
{
    // UN is in stock at 2 and YAG at 50, so the recipe lines get those prices.
    purchase("01.03.2025", "UN", 10, 2);
    purchase("01.03.2025", "YAG", 4, 50);
    db().exec("INSERT INTO URUN (KODU, ADI, CDEPART, MODU) VALUES ('PIDE', 'Kıymalı pide', '01', 0)");
    db().exec("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE, XBIRIM, KDVORAN) VALUES "
              "('PIDE', 'UN', 0.2, 0.01, 'KİLO', 1), ('PIDE', 'YAG', 0.05, 0, 'LİTRE', 18)");
    QString name;
    // Asks for 3 of the product from warehouse 01. The product's name is handed back through the
    // pointer.
    const QList<VoucherLine> lines = recipeLines(session(), "PIDE", Amount::fromDouble(3), "01", &name);
    EXPECT_EQ(name, QStringLiteral("Kıymalı pide"));
    ASSERT_EQ(lines.size(), 2);
    // FIRE is added to ORAN before multiplying, so the wasted share is drawn as well.
    EXPECT_EQ(lines[0].adet.toDouble(), 0.63); // 3 x (0,2 + 0,01)
    EXPECT_EQ(lines[0].fiyat.toDouble(), 2.0);
    // 0,63 × 2 = 1,26.
    EXPECT_EQ(lines[0].tutar.toDouble(), 1.26);
    EXPECT_EQ(lines[0].birim, QStringLiteral("KİLO"));
    // 3 × 0,05 with no FIRE.
    EXPECT_EQ(lines[1].adet.toDouble(), 0.15);
    EXPECT_EQ(lines[1].fiyat.toDouble(), 50.0);
    EXPECT_EQ(lines[1].birim, QStringLiteral("LİTRE")) << "the recipe's unit";
    // 0,15 × 50 = 7,5, and 18 % of it is 1,35. The product cost checked next is 0,21 × 2 + 0,05 ×
    // 50 = 2,92 per unit.
    EXPECT_EQ(lines[1].kdvTutar.toDouble(), 1.35);
    // The product's cost was brought up to date first.
    EXPECT_EQ(roundToScale(db().scalar("SELECT MALIYET FROM URUN WHERE KODU = 'PIDE'").toDouble(), 4), 2.92);
}

TEST_F(VoucherCommands, PrintSumsAnIssuedItemPerStockCode)
{
    // Both purchases come before the waste voucher's date, so its UN lines are costed at the
    // average 3.
    purchase("01.03.2025", "UN", 10, 2);
    purchase("02.03.2025", "UN", 10, 4);
    // Two lines of one item at different prices: printed as one line, at the price they add up to.
    Voucher v = make("ZAYII", "03.03.2025", {}, "01", {{"UN", 3, 0}, {"YAG", 1, 5}, {"UN", 1, 0}});
    const int id = save(v);
    // Forces the first UN line to 2 × 3 = 6, while the second UN line stays at 1 × 3 = 3. The two
    // printed UN lines then sum to 4 units for 9.
    db().exec("UPDATE STOKHAREKET SET FIYAT = 2, TUTAR = 6 WHERE FISID = :f AND SiraNo = 1", {{"f", id}});
    const ReportData data = voucherPrintData(db(), id);
    const ReportDataset* lines = data.find("DMQStFsHareket");
    ASSERT_TRUE(lines);
    // One row for both UN lines and one for YAG.
    ASSERT_EQ(lines->rows.size(), 2);
    EXPECT_EQ(lines->value(0, "STOKKODU").toString(), QStringLiteral("UN"));
    EXPECT_EQ(roundToScale(lines->value(0, "ADET").toDouble(), 4), 4.0);
    EXPECT_EQ(roundToScale(lines->value(0, "TUTAR").toDouble(), 4), 9.0);
    EXPECT_EQ(roundToScale(lines->value(0, "FIYAT").toDouble(), 4), 2.25) << "9 / 4, not 2 + 3";
    EXPECT_EQ(data.find("DMQSTOKFIS")->value(0, "FISNO").toString(), header(id, "FISNO").toString());
    // The print's header dataset carries the voucher kind as secenek.
    EXPECT_EQ(data.find("DMTBLBASLIK")->value(0, "secenek").toString(), QStringLiteral("ZAYII"));
    // A purchase prints its lines as entered, their VAT and amounts in lira and kuruş: 2 818,75 at
    // 1 % is 28,1875 of VAT as stored, 28,19 on paper.
    const int bought = save(make("ALIS", "04.03.2025", "01", {}, {{"UN", 1, 3.3333}, {"UN", 2, 4}, {"UN", 12.5, 225.5, 1}},
                                 "S01"));
    // The lines are 1 × 3,3333, 2 × 4 and 12,5 × 225,5 = 2 818,75 at 1 %. The header TUTAR is
    // 3,3333 + 8 + 2 818,75 = 2 830,0833.
    const ReportData invoice = voucherPrintData(db(), bought);
    const ReportDataset* bill = invoice.find("DMQStFsHareket");
    ASSERT_EQ(bill->rows.size(), 3);
    EXPECT_EQ(bill->value(0, "FIYAT").toDouble(), 3.3333) << "the price as entered";
    // 3,3333 is printed to two places as 3,33, while FIYAT keeps its four.
    EXPECT_EQ(bill->value(0, "TUTAR").toDouble(), 3.33);
    EXPECT_EQ(roundToScale(db().scalar("SELECT KDVTUTAR FROM STOKHAREKET WHERE FISID = :f AND SiraNo = 3",
                                       {{"f", bought}}).toDouble(), 4),
              28.1875);
    EXPECT_EQ(bill->value(2, "KDVTUTAR").toDouble(), 28.19);
    // 2 818,75 + 28,19 = 2 846,94.
    EXPECT_EQ(bill->value(2, "KDVDAHILTUTAR").toDouble(), 2846.94);
    // Its totals print in lira and kuruş as the screen shows them; the stored TUTAR has four places.
    EXPECT_EQ(roundToScale(header(bought, "TUTAR").toDouble(), 4), 2830.0833);
    EXPECT_EQ(invoice.find("DMQSTOKFIS")->value(0, "TUTAR").toDouble(), 2830.08);
    // GTOPLAM is printed as the header stores it.
    EXPECT_EQ(invoice.find("DMQSTOKFIS")->value(0, "GTOPLAM").toDouble(), header(bought, "GTOPLAM").toDouble());
}

TEST_F(VoucherCommands, ImportOfAPurchaseInvoice)
{
    // Gives UN a stock price of 2,5 for the import line that has no FIYAT.
    purchase("01.03.2025", "UN", 10, 2.5);
    // Numbers come both as strings with a decimal comma and as JSON numbers. The third line leaves
    // out FIYAT, and the SEKER line leaves out the unit.
    const QByteArray invoice = R"({"ISLEMTIPI": "ALIS", "TARIH": "04.03.2025", "GDEPO": "01", "CARIKODU": "S01",
        "DTARIH": "03.03.2025", "DNO": "GIB2025000123", "ACIKLAMA": "e-fatura",
        "lines": [{"STOKKODU": "UN", "ADET": "12,5", "FIYAT": "2,40"},
                  {"STOKKODU": "SEKER", "ADET": 3, "FIYAT": 31.9, "KDVORAN": 1},
                  {"STOKKODU": "UN", "ADET": 1}]})";
    QString fisNo;
    // true asks for a dry run, which goes through every check of a real import.
    const VoucherSaveOutcome dry = importVoucher(session(), invoice, true, &fisNo);
    EXPECT_TRUE(dry.saved()) << messages().last().toStdString();
    // The one voucher is the purchase at the top of the test.
    EXPECT_EQ(count("STOKFIS"), 1) << "a dry run writes nothing";

    const VoucherSaveOutcome saved = importVoucher(session(), invoice, false, &fisNo);
    ASSERT_TRUE(saved.saved()) << messages().last().toStdString();
    // The purchase holds 1000001, and the dry run did not take a number, so the real import gets
    // 1000002.
    EXPECT_EQ(fisNo, QStringLiteral("1000002"));
    const QList<VoucherLine> lines = loadVoucherLines(db(), saved.id);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].adet.toDouble(), 12.5);
    // No KDVORAN in the file, so the stock card's rate is used.
    EXPECT_EQ(lines[0].kdvOran.toDouble(), 8.0) << "the card's rate";
    EXPECT_EQ(lines[1].kdvOran.toDouble(), 1.0);
    // No FIYAT, so the UN price of 2,5 from the purchase at the top is used.
    EXPECT_EQ(lines[2].fiyat.toDouble(), 2.5) << "the stock price when none is given";
    // The unit comes from the SEKER card.
    EXPECT_EQ(lines[1].birim, QStringLiteral("KİLO"));
    EXPECT_EQ(header(saved.id, "DNO").toString(), QStringLiteral("GIB2025000123"));

    struct Case {
        const char* file;
        QString warning;
    };
    const Case refused[] = {
        {R"({"ISLEMTIPI": "ALIS", "GDEPO": "01", "CARIKODU": "S01", "lines": [{"STOKKODU": "UN", "ADET": 1}, {"STOKKODU": "XX", "ADET": 1}]})",
         "2. satır, \"XX\": Stok kodu bulunamadı."},
        {R"({"ISLEMTIPI": "ALIS", "GDEPO": "01", "CARIKODU": "S01", "lines": [{"STOKKODU": "UN", "ADET": 2, "FIYAT": "-573,68"}]})",
         "1. satır: Fiyat sıfırdan küçük olamaz."},
        {R"({"ISLEMTIPI": "TUKETIM", "CDEPO": "01", "lines": [{"STOKKODU": "UN", "ADET": -5}]})",
         "1. satır: Adet sıfırdan küçük olamaz."},
        {R"({"ISLEMTIPI": "TUKETIM", "CDEPO": "01", "lines": []})", VoucherTexts::noLines},
        {R"({"ISLEMTIPI": "ALIS", "GDEPO": "01", "CARIKODU": "S01", "lines": [{"STOKKODU": "UN", "ADET": "bir"}]})",
         "1. satır: ADET Geçersiz sayı girdiniz."},
        {R"({"ISLEMTIPI": "ALIS", "GDEPO": "01", "CARIKODU": "S01", "lines": [{"STOKKODU": "UN"}]})",
         "1. satır: ADET Geçersiz sayı girdiniz."},
        {R"({"ISLEMTIPI": "TUKETIM", "CDEPO": "01", "lines": [{"STOKKODU": "UN", "ADET": 20}, {"STOKKODU": "UN", "ADET": 4}]})",
         "Yetersiz stok. Un isimli üründen 01 kodlu depoda 23,50 adet bulunuyor."},
        {R"({"ISLEMTIPI": "ALIS", "GDEPO": "01", "lines": [{"STOKKODU": "UN", "ADET": 1}]})", "Cari Seçilmelidir."},
        {R"({"ISLEMTIPI": "ALIS", "TARIH": "31.02.2025", "GDEPO": "01", "CARIKODU": "S01", "lines": []})",
         "\"TARIH\" geçerli bir tarih değil (GG.AA.YYYY): 31.02.2025"},
        {R"({"ISLEMTIPI": "ALIS", "GDEPO": "01", "CARIKODU": "S01", "FIYATI": 3, "lines": []})",
         "Bilinmeyen alan: \"FIYATI\""},
        {R"({"ISLEMTIPI": "ALIS", "FISNO": "1000002", "GDEPO": "01", "CARIKODU": "S01", "lines": []})",
         VoucherTexts::numberTaken},
        {"[1, 2]", "Dosya bir fiş değil: başlık alanları ve \"lines\" listesi olan bir JSON nesnesi bekleniyor."},
    };
    // Snapshot of both tables, so the refusals can be shown to write nothing.
    const int vouchers = count("STOKFIS"), movement = count("STOKHAREKET");
    for (const Case& c : refused) {
        // Cleared per case, so each case's warnings are its own.
        messages().clear();
        EXPECT_FALSE(importVoucher(session(), QByteArray(c.file), false).saved()) << c.file;
        EXPECT_EQ(messages().warnings(), QStringList{c.warning}) << c.file;
    }
    // Nothing is left behind by any refused file, not even a header without lines.
    EXPECT_EQ(count("STOKFIS"), vouchers);
    EXPECT_EQ(count("STOKHAREKET"), movement);
}

// A voucher names only warehouses, vendors and persons that exist, and only figures the books
// keep; the refusal names the field (and the line), and nothing is written, on both engines.
TEST_F(VoucherCommands, ImportRefusesWhatTheBooksDoNotKnowOrCannotHold)
{
    // UN gets stock, so only the field under test fails.
    purchase("01.03.2025", "UN", 10, 2.5);
    // The bound is 14 integer digits and four decimals. 1e14 is one more than the largest integer
    // it allows.
    const QString largest = QStringLiteral("çok büyük: en çok 99.999.999.999.999,9999 olabilir.");
    const struct {
        QByteArray file;
        QString warning;
    } refused[] = {
        {R"({"ISLEMTIPI": "TRANSFER", "GDEPO": "77", "CDEPO": "01", "lines": [{"STOKKODU": "UN", "ADET": 1}]})",
         "Giriş deposu bulunamadı: 77"},
        {R"({"ISLEMTIPI": "ZAYII", "CDEPO": "99", "lines": [{"STOKKODU": "UN", "ADET": 1}]})",
         "Çıkış deposu bulunamadı: 99"},
        {R"({"ISLEMTIPI": "TRANSFER", "GDEPO": "02", "CDEPO": "01", "CARIKODU": "S99", "lines": [{"STOKKODU": "UN", "ADET": 1}]})",
         "Satıcı bulunamadı."},
        {R"({"ISLEMTIPI": "TRANSFER", "GDEPO": "02", "CDEPO": "01", "TESLIMALAN": "P9", "lines": [{"STOKKODU": "UN", "ADET": 1}]})",
         "Teslim alan personel bulunamadı: P9"},
        {R"({"ISLEMTIPI": "TRANSFER", "GDEPO": "02", "CDEPO": "01", "TESLIMEDEN": "P8", "lines": [{"STOKKODU": "UN", "ADET": 1}]})",
         "Teslim eden personel bulunamadı: P8"},
        {R"({"ISLEMTIPI": "ALIS", "GDEPO": "01", "CARIKODU": "S01", "lines": [{"STOKKODU": "UN", "ADET": 1e14}]})",
         "1. satır: ADET " + largest},
        {R"({"ISLEMTIPI": "ALIS", "GDEPO": "01", "CARIKODU": "S01", "lines": [{"STOKKODU": "UN", "ADET": "1e20"}]})",
         "1. satır: ADET " + largest},
        {R"({"ISLEMTIPI": "ALIS", "GDEPO": "01", "CARIKODU": "S01", "lines": [{"STOKKODU": "UN", "ADET": 2,
            "FIYAT": 1}, {"STOKKODU": "UN", "ADET": 10000000000000, "FIYAT": 100}]})",
         "2. satır: Tutar " + largest},
        {R"({"ISLEMTIPI": "ALIS", "GDEPO": "01", "CARIKODU": "S01", "lines": [{"STOKKODU": "UN", "ADET": 60000000000000,
            "FIYAT": 1}, {"STOKKODU": "UN", "ADET": 60000000000000, "FIYAT": 1}]})",
         "Fişin toplamı " + largest},
        {R"({"ISLEMTIPI": "ALIS", "FISNO": "0123456789012345678901234567890123456789", "GDEPO": "01",
            "CARIKODU": "S01", "lines": []})",
         "Fiş No en çok 20 karakter olabilir; 40 karakter yazıldı."},
        {QStringLiteral(R"({"ISLEMTIPI": "ALIS", "GDEPO": "01", "CARIKODU": "S01", "ACIKLAMA": "%1", "lines": []})")
             .arg(QString(151, u'a'))
             .toUtf8(),
         "Açıklama en çok 150 karakter olabilir; 151 karakter yazıldı."},
        {R"({"ISLEMTIPI": "ALIS", "GDEPO": "01", "CARIKODU": "S01", "DNO": "F\u0000", "lines": []})",
         "\"DNO\" metninde boş karakter (NUL) var; bu karakter saklanamaz."},
    };
    // Same snapshot as the test above.
    const int vouchers = count("STOKFIS"), movement = count("STOKHAREKET");
    for (const auto& c : refused) {
        messages().clear();
        EXPECT_FALSE(importVoucher(session(), c.file, false).saved()) << c.file.constData();
        EXPECT_EQ(messages().warnings(), QStringList{c.warning}) << c.file.constData();
    }
    EXPECT_EQ(count("STOKFIS"), vouchers);
    // No partial writes from any of the refused files.
    EXPECT_EQ(count("STOKHAREKET"), movement);
}

TEST_F(VoucherCommands, TwoWorkstationsSavingAtOnce)
{
    // Each round: one workstation saves a back-dated purchase while the other saves a consumption
    // of the same item with no number given. Whatever the order, the consumption leaves at the
    // average of both purchases and the two vouchers get two numbers.
    session().settings().isOn("Genel", "Stok kalan kontrolü"); // settings rows exist before the race
    // Reads this setting for the same reason as the first: its row exists before the threads
    // start.
    session().settings().isOn("Reçete", "Ortalama fiyat hesapla");
    // Each round uses its own stock code, so balances and costs do not carry over between rounds.
    for (int round = 0; round < 4; ++round) {
        const QString sk = QStringLiteral("K%1").arg(round);
        card(sk, sk);
        // 10 at 2 on 01.03, before both racing vouchers.
        purchase("01.03.2025", sk, 10, 2);
        // FIYAT 0 leaves the price to be costed from stock on 10.03.
        const QByteArray consumption = QStringLiteral(R"({"ISLEMTIPI": "TUKETIM", "TARIH": "10.03.2025", "CDEPO": "01",
            "lines": [{"STOKKODU": "%1", "ADET": 5, "FIYAT": 0}]})")
                                           .arg(sk)
                                           .toUtf8();
        // Dated 05.03, before the consumption. So whichever save commits first, the consumption's
        // average is (10 × 2 + 10 × 4) / 20 = 3.
        const QByteArray invoice = QStringLiteral(R"({"ISLEMTIPI": "ALIS", "TARIH": "05.03.2025", "GDEPO": "01",
            "CARIKODU": "S01", "lines": [{"STOKKODU": "%1", "ADET": 10, "FIYAT": 4}]})")
                                       .arg(sk)
                                       .toUtf8();
        VoucherSaveOutcome first, second;
        // Each thread opens its own session with its own quiet message box, as a second
        // workstation would, and shares nothing with the fixture's session.
        auto workstation = [this](const QByteArray& file, VoucherSaveOutcome* out) {
            ScriptedMessages quiet;
            std::unique_ptr<Session> other = openSecondSession(quiet);
            *out = importVoucher(*other, file, false);
        };
        // Both threads start before either is joined, so the two saves overlap.
        std::thread a(workstation, consumption, &first);
        std::thread b(workstation, invoice, &second);
        a.join();
        b.join();
        // The refusal texts are printed so a failed round shows why.
        ASSERT_TRUE(first.saved() && second.saved())
            << round << " " << first.refusal.text.toStdString() << " " << second.refusal.text.toStdString();
        // Neither file gives a number, so both are handed out during the race and must differ.
        EXPECT_NE(first.fisNo, second.fisNo);
        EXPECT_EQ(prices(first.id), QList<double>{3}) << round;
        EXPECT_EQ(number(first.id, "GTOPLAM"), 16.2) << round; // 5 x 3 and the card's 8 % VAT
        // 10 + 10 bought − 5 used = 15.
        EXPECT_EQ(stockBalance(db(), "01", sk).toDouble(), 15.0);
    }
}
