// The product list, card, option editor and department-printer screen as the user drives them.
#include "product/ProductEditor.h"
#include "product/ProductKinds.h"
#include "product/ProductLinksScreen.h"
#include "product/ProductList.h"
#include "product/ProductOptionScreens.h"
#include "records/ListModel.h"
#include "reports/ReportData.h"
#include "widgets/DataGrid.h"
#include "widgets/HeaderPanel.h"
#include "widgets/OutputChoiceDialog.h"

#include "support/ScreenDriver.h"
#include "support/TestSession.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

using namespace zs;
using namespace zs::test;

namespace {
// Returns one column's values in model row order, so filter and sort results can be compared as a
// single list.
QStringList column(const RecordListScreen& list, const QString& name)
{
    QStringList values;
    for (int r = 0; r < list.model()->rowCount(); ++r)
        values << list.model()->value(r, name).toString();
    return values;
}

// Makes current the row whose KODU matches. If several rows match, the last one wins. If none
// matches, the current row is left as it was.
void select(const RecordListScreen& list, const QString& code)
{
    for (int r = 0; r < list.model()->rowCount(); ++r)
        if (list.model()->value(r, "KODU").toString() == code)
            list.grid()->view()->setCurrentIndex(list.model()->index(r, 0));
}

QString text(const QWidget& w, const QString& edit) { return child<QLineEdit>(w, edit)->text(); }

// Picks a name in a code field's list, as a user does.
void chooseIn(QWidget& w, const QString& list, const QString& name)
{
    auto* box = child<QComboBox>(w, list);
    box->setCurrentIndex(box->findText(name));
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so it
    // is emitted by hand. If the name is missing, findText gives -1 and the box is cleared.
    emit box->activated(box->currentIndex());
}
} // namespace

// Four products sit in two groups. The three in group '04' have sequences 01 to 03, and their
// names contain a quote, a % and a _ for the search checks.
class ProductScreens : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        if (IsSkipped())
            return;
        // TearDown restores this folder. If setup stopped before this point, the value stays empty
        // and the folder is not touched.
        m_previous = QDir::currentPath();
        QDir::setCurrent(home()); // urunliste.grid lives in the working folder
        db().exec("INSERT INTO UGRUP (KODU, ADI, MODU) VALUES ('04', 'Izgara ve Kebaplar', 0), ('09', 'İçecekler', 0)");
        db().exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES ('01', 'Ana Depo', 0), ('02', 'Mutfak', 0)");
        db().exec("INSERT INTO GELIRGRUP (KODU, ADI, MODU) VALUES ('11', 'Yiyecek', 0), ('13', 'Genel', 0)");
        // The third name is 24 characters long, longer than the printer name limit of 20 that the
        // link screen reports.
        db().exec("INSERT INTO A_Yazicilar (Adi) VALUES ('Mutfak'), ('Izgara'), ('Teras Mutfağı Yazıcısı 2')");
        // Departments 01 and 03 have ADISYON set. 04 and 20 do not.
        db().exec("INSERT INTO DEPARTMAN (KODU, ADI, ADISYON, MODU) VALUES ('01', 'Restoran', 1, 0), "
                  "('03', 'Teras', 1, 0), ('04', 'Banket', 0, 0), ('20', 'Paket Servis', 0, 0)");
        for (const auto& [code, name, group, sequence] : QList<std::tuple<QString, QString, QString, QString>>{
                 {"0401", "Adana'nın Kebabı", "04", "01"},
                 {"0402", "Kuzu Şiş", "04", "02"},
                 {"0403", "Izgara Köfte %50", "04", "03"},
                 {"0901", "Su_Pet", "09", "01"}})
            db().exec("INSERT INTO URUN (KODU, ADI, GRUP, SIRA, TURU, KDV, CDEPART, GGRUP, FIYAT, MALIYET, BIRIM, "
                      "RECETEVAR, MODU) VALUES (:k, :a, :g, :s, '0', 10, '02', '11', 100, 0, 'Pors', 'YOK', 0)",
                      {{"k", code}, {"a", name}, {"g", group}, {"s", sequence}});
    }
    void TearDown() override
    {
        if (!m_previous.isEmpty())
            QDir::setCurrent(m_previous);
        SessionTest::TearDown();
    }
    // Returns 0 when no product has the code, since an empty query result converts to 0.
    int idOf(const QString& code) { return db().scalar("SELECT ID FROM URUN WHERE KODU = :k", {{"k", code}}).toInt(); }
    QString m_previous;
};

TEST_F(ProductScreens, ListSearchesTheTextAsTypedAndSortsByTheChosenColumn)
{
    TfUrunKartLis list(session());
    activate(list);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Ürün Kartları Listesi"));
    EXPECT_EQ(list.model()->value(0, "GRUPADI").toString(), QStringLiteral("Izgara ve Kebaplar"));
    // The footer of KODU shows the row count, 4 for the four seeded products.
    EXPECT_EQ(list.grid()->footerText("KODU"), QStringLiteral("4"));
    EXPECT_EQ(list.model()->headerData(list.model()->columnOf("RECETEVAR"), Qt::Horizontal).toString(), "RECETE");
    EXPECT_FALSE(list.grid()->visibleColumns().contains("KALAN")) << "kept, but hidden at first";

    // Each entry is a search box, the text typed into it, and the codes expected afterwards.
    // Typing replaces the previous text in that box.
    const QList<std::tuple<QString, QString, QStringList>> searches{
        {"TXTADIARA", "Adana'nın", {"0401"}}, // a quote is a letter like any other
        {"TXTADIARA", "%", {"0403"}},         // so are the wildcards
        {"TXTADIARA", "_", {"0901"}},
        {"TXTADIARA", "ŞİŞ", {"0402"}},       // Turkish case folding
    };
    for (const auto& [box, typed, codes] : searches) {
        type(list, box, typed);
        EXPECT_EQ(column(list, "KODU"), codes) << typed.toStdString();
    }
    // Name "k" matches all three '04' products, including "Kuzu" and "Köfte" through case folding.
    // Code "040" then drops 0901.
    type(list, "TXTADIARA", "k");
    type(list, "TXTKODUARA", "040");
    EXPECT_EQ(column(list, "KODU"), (QStringList{"0401", "0402", "0403"})) << "both texts must match";
    // 0901 also contains "01", but it is already excluded by the name filter "k", so only 0401 is
    // left.
    type(list, "TXTKODUARA", "01");
    EXPECT_EQ(column(list, "KODU"), (QStringList{"0401"}));
    type(list, "TXTKODUARA", "040");
    auto* sort = child<QComboBox>(list, "CBLISTELEME");
    EXPECT_EQ(sort->itemText(sort->findData("ADI")), QStringLiteral("Ürün Adı")) << "the choices read as the captions";
    // Sorting by name within the three '04' products gives Adana'nın, Izgara, Kuzu, which is 0401,
    // 0403, 0402.
    sort->setCurrentIndex(sort->findData("ADI"));
    EXPECT_EQ(column(list, "KODU"), (QStringList{"0401", "0403", "0402"}));
    // Clears both search texts, bringing back all four products.
    click(list, "BTNTUMLISTE");
    EXPECT_EQ(list.model()->rowCount(), 4);

    // The bulk command is not there yet: shown, disabled.
    for (const char* button : {"BTNHAREKETLERI", "BTNMANUELURETIM"})
        EXPECT_TRUE(child<QWidget>(list, button)->isEnabled()) << button;
    EXPECT_FALSE(child<QWidget>(list, "BTNTOPLU")->isEnabled());
    QStringList entries;
    // A disabled entry would get " (-)" added. None in the expected list has it, so every popup
    // entry must be enabled.
    for (QAction* a : list.popupMenu()->actions())
        entries << a->text() + (a->isEnabled() ? "" : " (-)");
    EXPECT_EQ(entries, (QStringList{"Yeni Kayıt", "Göster", "Hareketleri", "Ürün Grup Listesi", "Seçili Kayıtı Sil",
                                    "Rapor Önizleme", "Liste > Ecxel Aktar", "Yardımcı İşlemler"}));
}

// The new card starts with defaults: unit Pors, department 01, income group 13, VAT 10 and kind 0.
// Three printers are offered.
TEST_F(ProductScreens, ANewProductTakesItsCodeFromTheGroupAndItsVatFromTheChoice)
{
    TfUrunKartLis list(session());
    bool ran = false;
    list.setDialogRunner([&](QDialog* d) {
        ran = true;
        auto* card = qobject_cast<TfUrunKartIsl*>(d);
        if (!card) {
            ADD_FAILURE() << "not the product card";
            return 0;
        }
        activate(*card);
        EXPECT_EQ(card->windowTitle(), QStringLiteral("Ürün / Malzeme İşlemleri"));
        EXPECT_EQ(child<HeaderPanel>(*card, "PNLBASLIK")->title(), QStringLiteral("Yeni Kayıt"));
        EXPECT_EQ(text(*card, "TXTBIRIM"), QStringLiteral("Pors"));
        EXPECT_EQ(text(*card, "TXTCDEPART"), QStringLiteral("01"));
        EXPECT_EQ(text(*card, "TXTGGRUP"), QStringLiteral("13"));
        EXPECT_EQ(text(*card, "TXTKDV"), QStringLiteral("10"));
        EXPECT_EQ(text(*card, "TXTTARIH"), QStringLiteral("15.03.2025"));
        EXPECT_TRUE(child<QRadioButton>(*card, "RBTURU0")->isChecked());
        EXPECT_EQ(child<QComboBox>(*card, "CBYAZICI")->count(), 3) << "the tills' printers";

        // Group '04' already holds sequences 01 to 03. The next sequence is therefore 04, and the
        // code is the group followed by the sequence: "04" + "04" = "0404".
        chooseIn(*card, "CBGRUP", "Izgara ve Kebaplar");
        EXPECT_EQ(text(*card, "TXTGRUP"), QStringLiteral("04"));
        EXPECT_EQ(text(*card, "TXTSIRA"), QStringLiteral("04"));
        EXPECT_EQ(text(*card, "TXTKODU"), QStringLiteral("0404"));
        EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(*card, "TXTADI"));
        type(*card, "TXTADI", "Beyti Sarma");
        type(*card, "TXTBIRIM", "PORSIYON");
        // The unit box keeps at most five characters, so "PORSIYON" becomes "PORSI".
        EXPECT_EQ(text(*card, "TXTBIRIM"), QStringLiteral("PORSI")) << "five characters are kept";
        child<QRadioButton>(*card, "RBTURU1")->click();
        press(*card, Qt::Key_F5);
        EXPECT_EQ(child<HeaderPanel>(*card, "PNLBASLIK")->title(), QStringLiteral("Göster"));
        // After saving with kind 1, VAT reads 20 where the default was 10.
        EXPECT_EQ(text(*card, "TXTKDV"), QStringLiteral("20"));
        return 0;
    });
    activate(list);
    press(list, Qt::Key_F2);
    ASSERT_TRUE(ran);
    EXPECT_EQ(count("URUN", "KODU = '0404' AND SIRA = '04' AND ADI = 'Beyti Sarma' AND KDV = 20 AND TURU = '1' "
                            "AND BIRIM = 'PORSI' AND MODU = 0"),
              1);
    // The list moves its current row to the product just saved.
    EXPECT_EQ(list.grid()->currentValue("KODU"), QStringLiteral("0404"));
}

TEST_F(ProductScreens, TheCardsCommandsWaitForTheLockAndTheOptionEditorHoldsIt)
{
    // One recipe line for 0401 uses stock KIYMA, which has cost data in warehouse '02'. This gives
    // the card's recipe grid one row.
    db().exec("INSERT INTO STOKMALIYET (STOKKODU, DEPO, MIKTAR, ORTMALIYET) VALUES ('KIYMA', '02', 5, 500)");
    db().exec("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE, BMALIYET, SONBMALIYET) VALUES "
              "('0401', 'KIYMA', 0.2, 0, 0, 0)");
    TfUrunKartLis list(session());
    select(list, "0401");
    int runs = 0;
    // runs counts the dialogs opened from the card: the option editor, the department-printer
    // screen and the output choice, which gives 3.
    list.setDialogRunner([&](QDialog* d) {
        auto* card = qobject_cast<TfUrunKartIsl*>(d);
        if (!card)
            return 0;
        activate(*card);
        EXPECT_EQ(text(*card, "TXTMALIYET"), QStringLiteral("100,0000")) << "F6 costs the product before it opens";
        EXPECT_EQ(card->recipeGrid()->footerText("STOKKODU"), QStringLiteral("1"));
        EXPECT_TRUE(child<QWidget>(*card, "BTNRECETE")->isEnabled());

        card->setDialogRunner([&](QDialog* sub) {
            ++runs;
            if (auto* option = qobject_cast<TfUrunEkOzellikIsl*>(sub)) {
                EXPECT_EQ(option->windowTitle(), QStringLiteral("0401 : Adana'nın Kebabı"));
                // MODU = 1 marks the product as held for the whole time the option editor is open.
                EXPECT_EQ(count("URUN", "KODU = '0401' AND MODU = 1"), 1) << "held while the option is entered";
                type(*option, "TXTACIKLAMA", "Acısız");
                type(*option, "TXTEKFIYAT", "0");
                option->saveRecord();
            } else if (auto* links = qobject_cast<FUrunDeptYazici*>(sub)) {
                EXPECT_EQ(links->windowTitle(), QStringLiteral("Adana'nın Kebabı  FUrunDeptYazici"));
                // Page 1 of the department-printer screen is the printers page.
                EXPECT_EQ(links->pages()->currentIndex(), 1) << "\"Ek Yazici Tanimlari\" opens on the printers";
            } else if (auto* output = qobject_cast<OutputChoiceDialog*>(sub)) {
                // The print data carries the group name through DMQ2 and the single recipe line
                // through QRECETEFIS.
                EXPECT_EQ(output->data().find("DMQ2")->value(0, "GRUPADI").toString(), "Izgara ve Kebaplar");
                EXPECT_EQ(output->data().find("QRECETEFIS")->rows.size(), 1);
            }
            return 0;
        });
        click(*card, "BTNEKOZELLIKEKLE");
        EXPECT_EQ(count("URUN", "KODU = '0401' AND MODU = 0"), 1) << "let go afterwards";
        EXPECT_EQ(card->optionsGrid()->footerText("ACIKLAMA"), QStringLiteral("1"));
        click(*card, "BTNEKYAZICI");
        press(*card, Qt::Key_F12);
        EXPECT_EQ(runs, 3);

        // Another workstation holds the product: no command of the card runs.
        db().exec("UPDATE URUN SET MODU = 1 WHERE KODU = '0401'");
        // Clearing the messages limits the comparison below to the five clicks.
        messages().clear();
        // Each command checks the hold first. Each gives one locked warning and opens nothing, so
        // runs stays at 3.
        for (const char* button : {"BTNDUZELT", "BTNFIYATYENILE", "BTNDEPTSATIS", "BTNEKOZELLIKEKLE", "BTNYAZDIR"})
            click(*card, button);
        EXPECT_EQ(messages().warnings(), QStringList(5, RecordTexts::locked));
        EXPECT_EQ(runs, 3);
        // The hold is released so the option delete below can go ahead.
        db().exec("UPDATE URUN SET MODU = 0 WHERE KODU = '0401'");

        card->optionsGrid()->view()->setCurrentIndex(card->optionsGrid()->model()->index(0, 0));
        // The yes answer is queued before the delete question is asked.
        messages().answerNext(true);
        trigger(*card, "MNEKSIL");
        EXPECT_EQ(messages().last(), ProductTexts::deleteQuestion);
        return 0;
    });
    activate(list);
    press(list, Qt::Key_F6);
    // These checks run after F6 returns, so they see the delete made inside the card: no options
    // are left, and the log records the table name.
    EXPECT_EQ(count("UOZELLIK"), 0);
    EXPECT_EQ(db().scalar("SELECT TABLO FROM \"LOG\" WHERE ISLEM = 'SIL'").toString(), QStringLiteral("UOZELLIK"));
}

TEST_F(ProductScreens, TransferModeTakesAProductAndAQuantity)
{
    // Built with a department code and no parent, the list works as a picker. The browsing buttons
    // are hidden, and BTNAKTAR returns a product code and a quantity.
    TfUrunKartLis list(session(), "01", nullptr);
    activate(list);
    for (const char* hidden : {"BTNYENI", "BTNGOSTER", "BTNHAREKETLERI", "BTNTUMLISTE", "BTNMANUELURETIM", "BTNTOPLU"})
        EXPECT_TRUE(child<QWidget>(list, hidden)->isHidden()) << hidden;
    EXPECT_EQ(text(list, "TXTADET"), QStringLiteral("1"));
    select(list, "0402");
    // A quantity of 0 is refused without a message and leaves transferred() empty.
    type(list, "TXTADET", "0");
    click(list, "BTNAKTAR");
    EXPECT_FALSE(list.transferred()) << "no quantity, nothing taken";
    // A comma decimal is read as 2.5, and the picker closes as Accepted.
    type(list, "TXTADET", "2,5");
    click(list, "BTNAKTAR");
    ASSERT_TRUE(list.transferred());
    EXPECT_EQ(list.transferred()->first, QStringLiteral("0402"));
    EXPECT_EQ(list.transferred()->second, Amount::fromDouble(2.5));
    EXPECT_EQ(list.result(), QDialog::Accepted);

    // The same session, holding only LISTE on Urun, gets the permission message and no transfer.
    grant("Urun", {"LISTE"});
    relogin();
    TfUrunKartLis refused(session(), "01", nullptr);
    select(refused, "0402");
    click(refused, "BTNAKTAR");
    EXPECT_EQ(messages().last(), QStringLiteral("Bu işlem için yetkiniz bulunmamaktadır."));
    EXPECT_FALSE(refused.transferred());
}

TEST_F(ProductScreens, DepartmentAndPrinterPagesWriteAtOnce)
{
    FUrunDeptYazici screen(session(), idOf("0402"), "0402", "Kuzu Şiş", FUrunDeptYazici::Departments);
    activate(screen);
    EXPECT_EQ(child<QLabel>(screen, "PNLBASLIK")->text(), QStringLiteral("Ürün  Departman - Yazıcı Seçenekleri"));
    // All-departments adds rows for 01, 03 and 20 and shows no message.
    click(screen, "BTNTUMDEPT");
    EXPECT_EQ(screen.table(FUrunDeptYazici::Departments)->rowCount(), 3) << "01, 03 and the package department 20";
    EXPECT_TRUE(messages().texts().isEmpty());

    click(screen, "BTNEKLE2");
    // Saving with no department or printer chosen does nothing and shows no message.
    click(screen, "BTNKAYDET2"); // nothing chosen: nothing happens
    EXPECT_TRUE(messages().texts().isEmpty());
    auto* dept = child<QComboBox>(screen, "CBDEPT2");
    dept->setCurrentIndex(dept->findData("03"));
    child<QComboBox>(screen, "CBYAZICI2")->setCurrentText("Teras Mutfağı Yazıcısı 2");
    click(screen, "BTNKAYDET2");
    // The 24-character name is refused. The message is built from the name and the limit of 20.
    EXPECT_EQ(messages().last(), ProductLinkTexts::printerTooLong.arg("Teras Mutfağı Yazıcısı 2").arg(20));
    child<QComboBox>(screen, "CBYAZICI2")->setCurrentText("Izgara");
    click(screen, "BTNKAYDET2");
    EXPECT_EQ(messages().last(), ProductLinkTexts::added);
    EXPECT_EQ(count("URUNYAZICI", "UrunKodu = '0402' AND Departman = '03' AND YaziciAdi = 'Izgara'"), 1);
    QTableWidget* printers = screen.table(FUrunDeptYazici::Printers);
    ASSERT_EQ(printers->rowCount(), 1);
    // Column 1 shows the department's name, not its code '03'.
    EXPECT_EQ(printers->item(0, 1)->text(), QStringLiteral("Teras"));
    EXPECT_EQ(child<QLineEdit>(screen, "TXTACIKLAMA")->maxLength(), 50);
    // Removes the only printer row, both from the table and from URUNYAZICI.
    click(screen, "BTNSIL2");
    EXPECT_EQ(messages().last(), ProductLinkTexts::removed);
    EXPECT_EQ(count("URUNYAZICI"), 0);
}
