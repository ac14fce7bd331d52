/*
 * Drives the automatic and manual production screens over a fixture kitchen and checks both what
 * they show and what they book. The fixture buys 20 of 0101 at 400 and 50 of 0501 at 55 into
 * warehouse 01 on 1 March. It gives product 0301 a recipe of 0,12 of 0101, with 0,01 fire, and 0,1
 * of 0501, and records 40 SATIS and 6 PERSONEL portions on 14 March. The automatic tests run
 * production for that day and count stock lines marked OtoUret. The manual tests generate a list
 * for 10 portions, correct it and post lines marked ManuelUret. Most expected numbers are portions
 * times recipe rate times the warehouse average price.
 */
#include "production/AutoProduction.h"
#include "production/AutoProductionScreen.h"
#include "production/ManualProduction.h"
#include "production/ManualProductionScreen.h"
#include "stock/StockCosting.h"
#include "widgets/DateField.h"

#include "support/ScreenDriver.h"
#include "support/TestSession.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

using namespace zs;
using namespace zs::test;

namespace {

// Saves the window for the documentation when asked to.
void screenshot(QWidget& w, const char* name)
{
    // Does nothing unless ZOLTAVIK_SCREENSHOTS names a folder, and never runs on Postgres.
    // Otherwise it shows the window and saves it as name.png in that folder.
    const QString folder = qEnvironmentVariable("ZOLTAVIK_SCREENSHOTS");
    if (folder.isEmpty() || usingPostgres())
        return;
    activate(w);
    w.grab().save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

} // namespace

// A kitchen that bought beef and rice into 01 and sold pilaf with meat there on 14.03.2025.
class ProductionScreens : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        if (IsSkipped())
            return;
        db().exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES ('01', 'Ana Depo', 0), ('02', 'Mutfak', 0)");
        db().exec("INSERT INTO DEPARTMAN (KODU, ADI, MODU) VALUES ('01', 'Restoran', 0)");
        db().exec("INSERT INTO STOK (STOKKODU, STOKADI, BIRIM, KDVORAN, SFIYAT, MODU) VALUES "
                  "('0101', 'Dana Kuşbaşı', 'KİLO', 1, 420, 0), ('0501', 'Baldo Pirinç', 'KİLO', 1, 60, 0)");
        // One purchase voucher; both stock lines below carry its id and number.
        const int fis = db().insertReturningId(
            "INSERT INTO STOKFIS (TARIH, FISNO, ISLEMTIPI, GDEPO, DURUM, MODU) VALUES (:t, '1000001', 'ALIS', '01', "
            "'GIRIS', 0) RETURNING ID",
            {{"t", QDate(2025, 3, 1)}});
        // TUTAR is quantity times price: 8000 for 0101 and 2750 for 0501.
        for (const auto& [code, qty, price] : {std::tuple{"0101", 20.0, 400.0}, {"0501", 50.0, 55.0}})
            db().exec("INSERT INTO STOKHAREKET (FISID, FISNO, TARIH, STOKKODU, GDEPO, ADET, FIYAT, TUTAR, DURUM, ISLEM) "
                      "VALUES (:f, '1000001', :t, :k, '01', :a, :p, :tu, 'GIRIS', 'ALIS')",
                      {{"f", fis}, {"t", QDate(2025, 3, 1)}, {"k", QString::fromLatin1(code)}, {"a", qty}, {"p", price},
                       {"tu", qty * price}});
        db().exec("INSERT INTO URUN (KODU, ADI, BIRIM, CDEPART, MALIYET, MODU) VALUES ('0301', 'Etli Pilav', 'Pors', "
                  "'01', 0, 0)");
        db().exec("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE, XBIRIM, KDVORAN) VALUES "
                  "('0301', '0101', 0.12, 0.01, 'KİLO', 1), ('0301', '0501', 0.1, 0, 'KİLO', 1)");
        for (const auto& [kind, qty] : {std::pair{"SATIS", 40.0}, {"PERSONEL", 6.0}})
            db().exec("INSERT INTO URUNHAR (FISID, FISNO, TARIH, ISLEMTURU, CDEPART, SDEPART, KODU, ADET, FIYAT, TUTAR) "
                      "VALUES (0, 0, :t, :i, '01', '01', '0301', :a, 0, 0)",
                      {{"t", QDate(2025, 3, 14)}, {"i", QString::fromLatin1(kind)}, {"a", qty}});
    }
    // Collects one column's display texts row by row, so a test can compare a whole column at
    // once.
    static QStringList column(QAbstractItemModel* model, int col)
    {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, col).data().toString();
        return out;
    }
};

TEST_F(ProductionScreens, AutomaticProductionShowsTheRunAndIsDoneOnce)
{
    TfOtoUret screen(session());
    activate(screen);
    EXPECT_EQ(child<QLabel>(screen, "LBLBILGI")->text(), production::AutoTexts::hint);
    auto* start = child<QPushButton>(screen, "BTNBASLAT");

    // A day without sales finds nothing; with no earlier run of the day nothing is asked.
    click(screen, "BTNBASLAT");
    // The screen opens on a date without sales, so nothing is found and the button stays usable.
    EXPECT_EQ(messages().texts(), QStringList{production::AutoTexts::nothingFound});
    EXPECT_TRUE(start->isEnabled());

    child<QDateEdit>(screen, "DTTARIH")->setDate(QDate(2025, 3, 14));
    messages().clear();
    click(screen, "BTNBASLAT");
    EXPECT_EQ(messages().texts(), QStringList{production::AutoTexts::done});
    EXPECT_FALSE(start->isEnabled());
    QAbstractItemModel* totals = child<QTableView>(screen, "GRIDURUN")->model();
    // 40 sold plus 6 PERSONEL is 46 portions.
    EXPECT_EQ(column(totals, 4), QStringList{"46,00"});
    QAbstractItemModel* used = child<QTableView>(screen, "GRIDTUKETIM")->model();
    EXPECT_EQ(column(used, 1), (QStringList{"PERSONEL", "PERSONEL", "SATIS", "SATIS"}));
    // Each consumption is portions times ORAN: 6 × 0,12 = 0,72 and 6 × 0,1 = 0,60 for PERSONEL,
    // and 40 × 0,12 = 4,80 and 40 × 0,1 = 4,00 for SATIS. The fire of 0101 does not enter these
    // figures.
    EXPECT_EQ(column(used, 6), (QStringList{"0,72", "0,60", "4,80", "4,00"}));
    // What the voucher booked (the warehouse's average), under a caption that says so; the footer
    // adds the amounts, not the unit prices.
    EXPECT_EQ(used->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Birim Maliyet (Ort.)"));
    EXPECT_EQ(column(used, 7), (QStringList{"400,00", "55,00", "400,00", "55,00"}));
    // (0,72 + 4,80) × 400 + (0,60 + 4,00) × 55 = 2208 + 253 = 2461.
    EXPECT_TRUE(child<QLabel>(screen, "LBLTOPLAM")->text().endsWith(QStringLiteral("Fiş Tutarı: 2.461,00")))
        << child<QLabel>(screen, "LBLTOPLAM")->text().toStdString();
    // One stock line per stock item for each of the two movement kinds.
    EXPECT_EQ(count("STOKHAREKET", "AYIR = 'OtoUret'"), 4);
    screenshot(screen, "auto-production");
}

TEST_F(ProductionScreens, AutomaticProductionAsksOnlyBeforeReplacingARun)
{
    // A first run through the function, not the screen, gives the day a run. Sales then rise to
    // 50, so a replacing run would book different quantities.
    ASSERT_GT(production::runAutoProduction(session(), QDate(2025, 3, 14), {}).voucherId, 0);
    const int lines = count("STOKHAREKET", "AYIR = 'OtoUret'");
    db().exec("UPDATE URUNHAR SET ADET = 50 WHERE ISLEMTURU = 'SATIS'");
    TfOtoUret screen(session());
    activate(screen);
    child<QDateEdit>(screen, "DTTARIH")->setDate(QDate(2025, 3, 14));

    // "Hayır", the default answer, says that nothing was done and leaves the earlier run as it is.
    messages().answerNext(false);
    click(screen, "BTNBASLAT");
    ASSERT_EQ(messages().log().size(), 2u);
    EXPECT_EQ(messages().log()[0].text, production::AutoTexts::question);
    EXPECT_TRUE(messages().log()[0].destructive) << "Enter must not delete the earlier run";
    EXPECT_EQ(messages().log()[1].kind, QStringLiteral("information"));
    EXPECT_EQ(messages().log()[1].text, production::AutoTexts::notRun);
    EXPECT_EQ(child<QLabel>(screen, "LBLBILGI")->text(), production::AutoTexts::notRun);
    // The earlier run's 40 × 0,12 = 4,8 line of 0101 is still there.
    EXPECT_EQ(count("STOKHAREKET", "AYIR = 'OtoUret' AND STOKKODU = '0101' AND ADET = 4.8"), 1);

    messages().clear();
    messages().answerNext(true);
    click(screen, "BTNBASLAT");
    EXPECT_EQ(messages().texts(), (QStringList{production::AutoTexts::question, production::AutoTexts::done}));
    EXPECT_EQ(count("STOKHAREKET", "AYIR = 'OtoUret'"), lines) << "replaced, not added";
    // The new run books 50 × 0,12 = 6 of 0101.
    EXPECT_EQ(count("STOKHAREKET", "AYIR = 'OtoUret' AND STOKKODU = '0101' AND ADET = 6"), 1);
}

TEST_F(ProductionScreens, AutomaticProductionAsksTheRightToPostProduction)
{
    // Only LISTE is granted on Uretim, which the test expects not to be enough to post.
    grant("Uretim", {"LISTE"});
    TfOtoUret screen(session());
    activate(screen);
    child<QDateEdit>(screen, "DTTARIH")->setDate(QDate(2025, 3, 14));
    click(screen, "BTNBASLAT");
    EXPECT_EQ(messages().texts(), QStringList{"Bu işlem için yetkiniz bulunmamaktadır."});
    EXPECT_EQ(count("STOKHAREKET", "AYIR = 'OtoUret'"), 0);
}

TEST_F(ProductionScreens, ManualProductionGeneratesCorrectsAndPosts)
{
    TfManuelUret screen(session(), "0301");
    activate(screen);
    EXPECT_EQ(child<QLineEdit>(screen, "TXTURUNADI")->text(), "Etli Pilav");
    auto* post = child<QPushButton>(screen, "BTNURETIM");
    EXPECT_FALSE(post->isEnabled()) << "nothing to post before a generation";

    click(screen, "BTNOLUSTUR");
    // With no quantity and no warehouse, one message carries both texts, joined.
    EXPECT_EQ(messages().texts(), QStringList{production::ManualTexts::zeroQuantity + production::ManualTexts::noWarehouse});
    messages().clear();

    type(screen, "TXTADET", "10");
    auto* depo = child<QComboBox>(screen, "CBDEPO");
    depo->setCurrentIndex(depo->findData("01"));
    auto* dept = child<QComboBox>(screen, "CBDEPARTMAN");
    dept->setCurrentIndex(dept->findData("01"));
    click(screen, "BTNOLUSTUR");
    auto* list = child<QTableWidget>(screen, "GRIDLISTE");
    ASSERT_EQ(list->rowCount(), 2);
    // 10 × 0,12 = 1,2 of 0101 at 400 gives 480. With 10 × 0,1 = 1 of 0501 at 55, the total is 535.
    EXPECT_EQ(list->item(0, 4)->text(), "1,2000");
    EXPECT_EQ(list->item(0, 6)->text(), "480,00");
    EXPECT_EQ(child<QLineEdit>(screen, "TXTTOPLAM")->text(), "535,00");
    list->item(1, 4)->setText("1,5"); // a hand correction of the quantity: the amount follows
    // 1,5 × 55 = 82,50.
    EXPECT_EQ(list->item(1, 6)->text(), "82,50");
    // The price is the one the voucher will book, the costing's: shown, not typed.
    EXPECT_EQ(list->horizontalHeaderItem(5)->text(), "Birim Maliyet (Ort.)");
    EXPECT_FALSE(list->item(0, 5)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(post->isEnabled());
    screenshot(screen, "manual-production");

    messages().answerNext(true);
    click(screen, "BTNURETIM");
    EXPECT_EQ(messages().texts(), (QStringList{production::ManualTexts::question, production::ManualTexts::done}));
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_EQ(child<QLineEdit>(screen, "TXTTOPLAM")->text(), "0,00") << "the list is used up, and its total with it";
    // 480 + 82,50 = 562,50, booked with the corrected quantity.
    EXPECT_TRUE(child<QLabel>(screen, "LBLBILGI")->text().contains("562,50")) << "what was booked, said once";
    EXPECT_FALSE(post->isEnabled());
    EXPECT_EQ(count("STOKHAREKET", "AYIR = 'ManuelUret'"), 2);
    EXPECT_EQ(count("URUNHAR", "ISLEMTURU = 'URETIM' AND KODU = '0301' AND ADET = 10"), 1);
}

// From the main window the cook types the product code and presses Enter: the product is found and
// the focus moves on, no empty line appears. The list's prices follow the production date.
TEST_F(ProductionScreens, ManualProductionTypedCodeAndADateThatChangesThePrices)
{
    // A second purchase of 0101, 20 at 460 on 10 March. It moves the average to (20 × 400 + 20 ×
    // 460) / 40 = 430 from that day on.
    const int fis = db().insertReturningId("INSERT INTO STOKFIS (TARIH, FISNO, ISLEMTIPI, GDEPO, DURUM, MODU) "
                                           "VALUES (:t, '1000002', 'ALIS', '01', 'GIRIS', 0) RETURNING ID",
                                           {{"t", QDate(2025, 3, 10)}});
    db().exec("INSERT INTO STOKHAREKET (FISID, FISNO, TARIH, STOKKODU, GDEPO, ADET, FIYAT, TUTAR, DURUM, ISLEM) "
              "VALUES (:f, '1000002', :t, '0101', '01', 20, 460, 9200, 'GIRIS', 'ALIS')",
              {{"f", fis}, {"t", QDate(2025, 3, 10)}});
    stock::costSavedLines(db(), {"0101"}); // the average of 0101 in 01: 400 until the 10th, 430 after

    TfManuelUret screen(session(), {});
    activate(screen);
    type(screen, "TXTURUNKODU", "0301");
    // Return in the code box looks the product up and moves the focus, without generating a list.
    QTest::keyClick(child<QLineEdit>(screen, "TXTURUNKODU"), Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>(screen, "TXTURUNADI")->text(), "Etli Pilav");
    auto* list = child<QTableWidget>(screen, "GRIDLISTE");
    EXPECT_EQ(list->rowCount(), 0) << "Enter presses no button";
    EXPECT_NE(QApplication::focusWidget(), child<QLineEdit>(screen, "TXTURUNKODU")) << "Enter moves on";

    type(screen, "TXTADET", "10");
    auto* depo = child<QComboBox>(screen, "CBDEPO");
    depo->setCurrentIndex(depo->findData("01"));
    click(screen, "BTNOLUSTUR");
    ASSERT_EQ(list->rowCount(), 2);
    // The date the screen opens with is on or after the 10th, so the price is 430.
    EXPECT_EQ(list->item(0, 5)->text(), "430,0000");
    // Changing the date re-prices the list at that day's average; 1,2 × 400 = 480, and with 55 for
    // 0501 the total is again 535.
    child<QDateEdit>(screen, "DTTARIH")->setDate(QDate(2025, 3, 5));
    EXPECT_EQ(list->item(0, 5)->text(), "400,0000") << "the average on the production date";
    EXPECT_EQ(list->item(0, 6)->text(), "480,00");
    EXPECT_EQ(child<QLineEdit>(screen, "TXTTOPLAM")->text(), "535,00");
    EXPECT_TRUE(messages().warnings().isEmpty()) << messages().warnings().join(" | ").toStdString();
}
