// The recipe editor, its stock chooser and recipe source, the recipe list of a stock item, the
// product movements and the product chooser, driven as a cook drives them.
#include "product/ProductChooser.h"
#include "product/ProductEditor.h"
#include "product/ProductList.h"
#include "product/ProductMovementsScreen.h"
#include "product/RecipeEditor.h"
#include "product/RecipeListScreen.h"
#include "records/ListModel.h"
#include "stock/StockCardList.h"
#include "stock/StockChooser.h"
#include "widgets/DataGrid.h"
#include "widgets/LineGrid.h"

#include "support/ScreenDriver.h"
#include "support/TestSession.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>

using namespace zs;
using namespace zs::test;

namespace {

// Makes current the first row whose column holds exactly the given text, always in column 0, so a
// chooser's current-row actions act on that row. When no row matches, it records a non-fatal
// failure and leaves the current row as it was.
template <typename Screen>
void selectRow(Screen& screen, const QString& column, const QString& value)
{
    ListModel* model = screen.grid()->model();
    model->countAll();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->value(r, column).toString() == value) {
            screen.grid()->view()->setCurrentIndex(model->index(r, 0));
            return;
        }
    ADD_FAILURE() << "no row with " << value.toStdString();
}

// Fixture with three stock cards, purchases of two of them, an empty köfte product whose id the
// tests keep, and an Adana Kebap with a two-line recipe.
class RecipeScreens : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        if (IsSkipped())
            return;
        // Under this setting the tests expect a KIYMA line priced at 45, the price of its purchase
        // below.
        session().settings().write("Reçete", "Ortalama fiyat hesapla", "0"); // the last purchase price
        // LAVAS is never purchased, and the tests expect its recipe lines to add nothing to a
        // cost.
        for (auto [code, name, unit] : {std::tuple{"KIYMA", "Dana Kıyma", "KG"}, std::tuple{"SOGAN", "Kuru Soğan", "KG"},
                                        std::tuple{"LAVAS", "Lavaş Ekmeği", "AD"}}) {
            db().exec("INSERT INTO STOK (STOKKODU, STOKADI, BIRIM, KDVORAN, MODU) VALUES (:k, :a, :b, 1, 0)",
                      {{"k", code}, {"a", name}, {"b", unit}});
        }
        // Each purchase books 10 units into warehouse '02' on 1 March; those 10 are the "10,000"
        // on hand that the stock chooser shows for KIYMA.
        purchase("KIYMA", 45);
        purchase("SOGAN", 4);
        kofte = product("KOFTE", "İnegöl Köfte");
        product("ADANA", "Adana Kebap");
        line("ADANA", "KIYMA", 0.15, 0.01, 45);
        line("ADANA", "LAVAS", 1, 0, 0);
    }
    void purchase(const QString& sk, double price)
    {
        db().exec("INSERT INTO STOKHAREKET (FISID, TARIH, STOKKODU, GDEPO, ADET, FIYAT, ISLEM, DURUM) "
                  "VALUES (1, :t, :k, '02', 10, :p, 'ALIS', 'GIRIS')",
                  {{"t", QDate(2025, 3, 1)}, {"k", sk}, {"p", price}});
    }
    // Returns the new product's id. Products start with cost 0 and MODU 0; the recipe editor sets
    // MODU to 1 while a recipe is being edited.
    int product(const QString& code, const QString& name)
    {
        return db().insertReturningId("INSERT INTO URUN (KODU, ADI, BIRIM, CDEPART, MALIYET, MODU) "
                                      "VALUES (:k, :a, 'Pors', '02', 0, 0) RETURNING ID",
                                      {{"k", code}, {"a", name}});
    }
    // Writes one recipe line. The tests expect oran and fire to add up to the line's quantity:
    // Adana's KIYMA is 0,15 + 0,01 = 0,16, which at 45 costs 7,2.
    void line(const QString& product, const QString& sk, double oran, double fire, double bmaliyet)
    {
        db().exec("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE, BMALIYET, SONBMALIYET, MODU) "
                  "VALUES (:u, :s, :o, :f, :b, 0, 0)",
                  {{"u", product}, {"s", sk}, {"o", oran}, {"f", fire}, {"b", bmaliyet}});
    }
    // Id of the köfte product, set in SetUp for the tests that open its editor.
    int kofte = 0;
};

} // namespace

TEST_F(RecipeScreens, AFirstRecipeFromTheChooserAndAnotherProductsRecipeIsSavedWithItsCost)
{
    TfUrunRecete editor(session(), kofte);
    int choosers = 0;
    // Each dialog the editor opens arrives here. The stock chooser and the recipe list are driven
    // to their transfer, and any other dialog fails the test.
    editor.setDialogRunner([&](QDialog* d) {
        if (auto* chooser = qobject_cast<TFSTOKSEC*>(d)) {
            ++choosers;
            EXPECT_EQ(chooser->windowTitle(), "Stok Seçme Urun Kartı");
            selectRow(*chooser, "STOKKODU", "KIYMA");
            chooser->chooseCurrent();
            // Shows the 10 units bought in SetUp.
            EXPECT_EQ(child<QLineEdit>(*chooser, "TXTMEVCUT")->text(), "10,000");
            type(*chooser, "TXTADET", "0,08");
            chooser->transfer();
            return 0;
        }
        if (auto* list = qobject_cast<TfReceteListe*>(d)) {
            EXPECT_EQ(list->windowTitle(), "İnegöl Köfte");
            selectRow(*list, "STOKKODU", "LAVAS");
            click(*list, "BTNAKTAR");
            return 0;
        }
        ADD_FAILURE() << "unexpected dialog";
        return 0;
    });
    activate(editor);
    EXPECT_EQ(child<QLabel>(editor, "LBLMOD")->text(), "Göster");
    // F2 starts a new recipe and marks the product in the table with MODU 1 until the save.
    press(editor, Qt::Key_F2);
    EXPECT_EQ(child<QLabel>(editor, "LBLMOD")->text(), "Yeni Kayıt");
    EXPECT_EQ(db().scalar("SELECT MODU FROM URUN WHERE ID = :id", {{"id", kofte}}).toInt(), 1);

    click(editor, "BTNSTOKSEC");
    ASSERT_EQ(choosers, 1);
    LineGrid* grid = editor.grid();
    // Line cost is quantity times price, 0,08 × 45 = 3,6; the waste in column 6 starts at 0.
    EXPECT_EQ(grid->rowCells(0), (QStringList{"+", "KIYMA", "Dana Kıyma", "KG", "1", "0,08", "0", "45", "3,6"}));
    grid->setCell(0, 6, "0,002"); // the waste, typed
    // With the waste the quantity is 0,082, and 0,082 × 45 = 3,69.
    EXPECT_EQ(grid->cell(0, 8), "3,69");
    EXPECT_EQ(editor.costText(), "3,6900");

    click(editor, "BTNICERIKSEC"); // Adana's two lines come after the one typed
    EXPECT_EQ(grid->cell(1, 1), "KIYMA");
    EXPECT_EQ(grid->cell(2, 1), "LAVAS");
    // Deleting Adana's KIYMA line leaves LAVAS in row 1, and the total is back to the typed line's
    // 3,69.
    grid->setCurrentCell(1, 1);
    click(editor, "BTNSATIRSIL");
    EXPECT_EQ(grid->cell(1, 1), "LAVAS");
    EXPECT_EQ(editor.costText(), "3,6900");

    // F5 saves both remaining lines, writes the total into MALIYET and sets MODU back to 0.
    press(editor, Qt::Key_F5);
    EXPECT_EQ(child<QLabel>(editor, "LBLMOD")->text(), "Göster");
    EXPECT_EQ(count("RECETE", "URUNKODU = 'KOFTE'"), 2);
    EXPECT_EQ(db().scalar("SELECT MALIYET FROM URUN WHERE ID = :id", {{"id", kofte}}).toDouble(), 3.69);
    EXPECT_EQ(db().scalar("SELECT MODU FROM URUN WHERE ID = :id", {{"id", kofte}}).toInt(), 0);
    EXPECT_TRUE(messages().warnings().isEmpty()) << messages().warnings().join(" | ").toStdString();
}

// A new product's card opens the recipe editor; a saved first recipe shows on the card at once,
// without "Reçete Kontrolu".
TEST_F(RecipeScreens, ANewProductsCardShowsItsRecipeOnceOneIsSaved)
{
    const int pilav = db().insertReturningId("INSERT INTO URUN (KODU, ADI, BIRIM, CDEPART, MALIYET, RECETEVAR, MODU) "
                                             "VALUES ('PILAV', 'Etli Pilav', 'Pors', '02', 0, 'YOK', 0) RETURNING ID");
    TfUrunKartIsl card(session());
    ASSERT_TRUE(card.showRecord(pilav));
    activate(card);
    EXPECT_EQ(child<QLineEdit>(card, "TXTRECETEVAR")->text(), "YOK");
    bool edited = false;
    // The zero timer is expected to fire inside the modal loop that the BTNRECETE click enters, so
    // the open editor is the active modal widget there. The click below returns once reject closes
    // it.
    QTimer::singleShot(0, &card, [&] {
        auto* editor = qobject_cast<TfUrunRecete*>(QApplication::activeModalWidget());
        if (!editor) {
            ADD_FAILURE() << "the recipe editor did not open";
            return;
        }
        editor->setDialogRunner([](QDialog* d) {
            auto* chooser = qobject_cast<TFSTOKSEC*>(d);
            if (!chooser)
                return 0;
            selectRow(*chooser, "STOKKODU", "KIYMA");
            chooser->chooseCurrent();
            type(*chooser, "TXTADET", "0,1");
            chooser->transfer();
            return 0;
        });
        activate(*editor);
        press(*editor, Qt::Key_F2);
        click(*editor, "BTNSTOKSEC");
        press(*editor, Qt::Key_F5);
        edited = child<QLabel>(*editor, "LBLMOD")->text() == QStringLiteral("Göster");
        editor->reject();
    });
    click(card, "BTNRECETE");
    EXPECT_TRUE(edited);
    EXPECT_EQ(count("RECETE", "URUNKODU = 'PILAV'"), 1);
    // The card reads VAR as soon as the editor has closed.
    EXPECT_EQ(child<QLineEdit>(card, "TXTRECETEVAR")->text(), "VAR");
    EXPECT_TRUE(messages().warnings().isEmpty()) << messages().warnings().join(" | ").toStdString();
}

TEST_F(RecipeScreens, LeavingAnEditAsksAndFreesTheProduct)
{
    const int adana = db().scalar("SELECT ID FROM URUN WHERE KODU = 'ADANA'").toInt();
    TfUrunRecete editor(session(), adana);
    activate(editor);
    press(editor, Qt::Key_F8);
    // After F8 the grid holds Adana's saved lines.
    EXPECT_EQ(editor.grid()->cell(0, 1), "KIYMA");
    EXPECT_EQ(editor.grid()->cell(0, 8), "7,2"); // 0,16 x 45
    editor.grid()->item(0, 5)->setText("0,2");
    // The first answer is No, so reject keeps the editor open. The second answer is Yes, and the
    // editor closes.
    messages().answerNext(false);
    editor.reject();
    EXPECT_TRUE(editor.isVisible());
    ASSERT_EQ(messages().log().size(), 1u);
    EXPECT_TRUE(messages().log()[0].destructive) << "Enter keeps the typing";
    messages().answerNext(true);
    editor.reject();
    EXPECT_FALSE(editor.isVisible());
    // Leaving the edit sets MODU back to 0.
    EXPECT_EQ(db().scalar("SELECT MODU FROM URUN WHERE ID = :id", {{"id", adana}}).toInt(), 0);
    EXPECT_FALSE(messages().unexpectedQuestion());
}

TEST_F(RecipeScreens, TheStockItemsListLowersItsQuantityInEveryRecipe)
{
    // Gives KIYMA a second recipe, so its list holds Köfte's 0,1 and Adana's 0,15.
    line("KOFTE", "KIYMA", 0.1, 0, 45);
    TfReceteListe list(session(), TfReceteListe::Opener::StockItem, "KIYMA", "Dana Kıyma", nullptr);
    activate(list);
    EXPECT_EQ(list.headingText(), "KIYMA: Dana Kıyma");
    EXPECT_EQ(list.model()->countAll(), 2);

    click(list, "BTNDUSUR"); // an amount of 0 asks nothing
    EXPECT_TRUE(messages().log().empty());

    list.amountBox()->setText("0,05");
    messages().answerNext(true);
    // Lowering by 0,05 takes Köfte from 0,1 to 0,05 and Adana from 0,15 to 0,1. Köfte is re-costed
    // as 0,05 × 45 = 2,25, having no waste.
    click(list, "BTNDUSUR");
    EXPECT_EQ(messages().log().front().caption, "Reçete Oranı Değiştirme");
    EXPECT_EQ(messages().last(), "Liste Güncellendi");
    EXPECT_EQ(db().scalar("SELECT ORAN FROM RECETE WHERE URUNKODU = 'KOFTE'").toDouble(), 0.05);
    EXPECT_EQ(db().scalar("SELECT ORAN FROM RECETE WHERE URUNKODU = 'ADANA' AND STOKKODU = 'KIYMA'").toDouble(), 0.1);
    EXPECT_EQ(db().scalar("SELECT MALIYET FROM URUN WHERE KODU = 'KOFTE'").toDouble(), 2.25); // re-costed

    // The full list writes its heading with " : " as separator.
    click(list, "BTNTUMLISTE");
    EXPECT_EQ(list.headingText(), "KIYMA : Dana Kıyma");

    // The print carries the grid's filter in secenek, the field the recipe list's templates print;
    // the export asks for the print right.
    list.grid()->setFilterText("URUNKODU", "KOF");
    const ReportDataset heading = *list.printData().find("DMTBLBASLIK");
    EXPECT_EQ(heading.value(0, "secenek").toString(), QStringLiteral("Ürün Kodu içinde \"KOF\""));
    // The right is granted and the session logged in again before a new list is built, so that
    // list runs under the new right.
    grant("Urun", {"YAZDIR"});
    relogin();
    TfReceteListe printable(session(), TfReceteListe::Opener::StockItem, "KIYMA", "Dana Kıyma", nullptr);
    const QString file = home() + "/receteler.xlsx";
    // The export writes to whatever path this asker returns, here a file in the test's home
    // folder.
    printable.setPathAsker([&] { return file; });
    printable.grid()->view()->setCurrentIndex(printable.model()->index(0, 0));
    messages().clear();
    printable.exportList();
    EXPECT_TRUE(QFileInfo::exists(file)) << messages().texts().join(" | ").toStdString();
}

TEST_F(RecipeScreens, MovementsOfAllProductsWaitForTheUserAndTheChooserShowsTheBalance)
{
    // Inserts one product movement in department '02' with zero price and amount.
    const auto move = [&](const QString& kind, const QString& code, double qty, const QDate& day) {
        db().exec("INSERT INTO URUNHAR (TARIH, ISLEMTURU, CDEPART, KODU, ADET, FIYAT, TUTAR) "
                  "VALUES (:t, :i, '02', :k, :a, 0, 0)",
                  {{"t", day}, {"i", kind}, {"k", code}, {"a", qty}});
    };
    move("URETIM", "KOFTE", 10, QDate(2025, 3, 15));
    move("SATIS", "KOFTE", 3, QDate(2025, 3, 14));
    move("URETIM", "ADANA", 4, QDate(2025, 3, 15));

    // With no product given, the screen covers all products and loads no rows until a filter is
    // chosen.
    TfUrunHareketleri all(session(), {}, {}, nullptr);
    EXPECT_EQ(all.model()->countAll(), 0);
    click(all, "BTNTARIHFILTRE"); // both dates today
    // Only the two productions of 15.03 fall in the range, because the sale is dated the 14th.
    EXPECT_EQ(all.model()->countAll(), 2);
    EXPECT_EQ(all.headingText(), " Tarih Aralığı 15.03.2025 - 15.03.2025");
    click(all, "BTNTUMLISTE");
    EXPECT_EQ(all.model()->countAll(), 3);
    // The sum of all three quantities, 10 + 3 + 4.
    EXPECT_EQ(all.grid()->footerText("ADET"), "17,00");

    // The templates find a line's number under NO, its column's own name, as well as under BELGENO.
    const ReportData data = all.printData();
    const ReportDataset* printed = data.find("DMQURUNHAR");
    ASSERT_TRUE(printed);
    EXPECT_GE(printed->columnIndex("NO"), 0);
    EXPECT_GE(printed->columnIndex("BELGENO"), 0);
    EXPECT_FALSE(all.grid()->visibleColumns().contains("NO")) << "the grid shows the number once";

    TfUrunHareketleri one(session(), "KOFTE", "İnegöl Köfte", nullptr);
    // The köfte's own screen starts with its production and its sale.
    EXPECT_EQ(one.model()->countAll(), 2);
    click(one, "BTNTARIHFILTRE");
    EXPECT_EQ(one.model()->countAll(), 1);
    // "Excel" writes the rows the grid shows: today's production of the köfte.
    const QString file = home() + "/hareket.xlsx";
    one.setPathAsker([&] { return file; });
    click(one, "BTNEXCEL");
    EXPECT_EQ(messages().last(), "Excel dosyası kaydedildi:\n" + QDir::toNativeSeparators(file));
    if (!QStandardPaths::findExecutable("unzip").isEmpty()) {
        QProcess unzip;
        unzip.start("unzip", {"-p", file, "xl/sharedStrings.xml"});
        unzip.waitForFinished();
        const QString strings = QString::fromUtf8(unzip.readAllStandardOutput());
        EXPECT_TRUE(strings.contains("İnegöl Köfte") && strings.contains("URETIM")) << strings.toStdString();
        EXPECT_FALSE(strings.contains("SATIS")) << "yesterday's sale is not shown, so not exported";
    }

    QStringList taken;
    // The chooser hands the code and the typed quantity to this callback; returning true accepts
    // them.
    TfUrunSec chooser(session(), "SATIS", "02", "Ürün Seçme", [&](const QString& code, const QString& qty) {
        taken << code + " " + qty;
        return true;
    });
    activate(chooser);
    type(chooser, "TXTADI", "ad"); // names that begin with the text
    // Only "Adana Kebap" begins with "ad".
    EXPECT_EQ(chooser.model()->countAll(), 1);
    type(chooser, "TXTADI", "");
    type(chooser, "TXTBARKOD", "869");
    EXPECT_EQ(chooser.model()->countAll(), 0);
    click(chooser, "BTNTUMLISTE");
    selectRow(chooser, "KODU", "KOFTE");
    chooser.pickCurrent();
    // The balance is 10 produced less 3 sold.
    EXPECT_EQ(chooser.balanceBox()->text(), "7,000");
    // An empty quantity stops the transfer with "ADET GİRİN" and never reaches the callback, so
    // the callback gets only the later "KOFTE 2".
    chooser.quantityBox()->setText("");
    chooser.transfer();
    EXPECT_EQ(messages().last(), "ADET GİRİN");
    chooser.quantityBox()->setText("2");
    chooser.transfer();
    EXPECT_EQ(taken, QStringList{"KOFTE 2"});
}

// Both choosers keep their grid layout in the working folder and open the full list of what they
// choose from; a record added there shows in the chooser afterwards.
TEST_F(RecipeScreens, ChoosersKeepTheirLayoutAndShowWhatTheirListAdded)
{
    QDir::setCurrent(home()); // layout files live in the working folder
    // Hides a column, saves the layout through the menu and destroys the chooser at the end of the
    // inner block. A second chooser from the same factory must then open with that column still
    // hidden, read from the named file.
    const auto layoutKept = [&](auto make, const QString& file, const QString& column) {
        {
            auto chooser = make();
            activate(*chooser);
            chooser->grid()->setColumnShown(column, false);
            trigger(*chooser, "MNLISTEKAYDET");
        }
        ASSERT_TRUE(QFile::exists(home() + "/" + file)) << file.toStdString();
        auto again = make();
        activate(*again);
        EXPECT_FALSE(again->grid()->visibleColumns().contains(column)) << file.toStdString();
    };
    const auto products = [&] {
        return std::make_unique<TfUrunSec>(session(), "SATIS", "02", "Ürün Seçme",
                                           [](const QString&, const QString&) { return true; });
    };
    const auto stock = [&] { return std::make_unique<TFSTOKSEC>(session(), TFSTOKSEC::Purpose::Recipe, "", "02", ""); };
    layoutKept(products, "UrunSec.grid", "BARKOD");
    layoutKept(stock, "StoksecRecete.grid", "BIRIM");

    auto productChooser = products();
    // A product is added while the product list is open; after it closes the chooser counts three:
    // KOFTE, ADANA and LAHMA.
    productChooser->setDialogRunner([&](QDialog* d) {
        auto* list = qobject_cast<TfUrunKartLis*>(d);
        EXPECT_TRUE(list && !list->transferMode());
        EXPECT_EQ(list ? list->model()->query().sortColumn() : QString(), "GRUP");
        product("LAHMA", "Lahmacun");
        return 0;
    });
    trigger(*productChooser, "MNURUNLISTESI");
    EXPECT_EQ(productChooser->model()->countAll(), 3);

    auto stockChooser = stock();
    stockChooser->setDialogRunner([&](QDialog* d) {
        EXPECT_TRUE(qobject_cast<TfStokKartLis*>(d));
        db().exec("INSERT INTO STOK (STOKKODU, STOKADI, BIRIM, KDVORAN, MODU) VALUES ('BIBER', 'Biber', 'KG', 1, 0)");
        return 0;
    });
    click(*stockChooser, "BTNSTOKLISTESI");
    // Three cards from SetUp plus BIBER.
    EXPECT_EQ(stockChooser->grid()->model()->countAll(), 4);
    // The name box narrows the cards; "Tüm Liste" shows them all again.
    type(*stockChooser, "TXTADI", "Kuru");
    // Only "Kuru Soğan" holds "Kuru".
    EXPECT_EQ(stockChooser->grid()->model()->countAll(), 1);
    click(*stockChooser, "BTNTUMLISTE");
    EXPECT_EQ(stockChooser->grid()->model()->countAll(), 4);
    EXPECT_TRUE(child<QLineEdit>(*stockChooser, "TXTADI")->text().isEmpty());
}
