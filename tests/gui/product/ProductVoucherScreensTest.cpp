// The product voucher editor with its line grid and product chooser, and the voucher list, as a
// cashier drives them.
#include "product/ProductChooser.h"
#include "product/ProductVoucher.h"
#include "product/ProductVoucherEditor.h"
#include "product/ProductVoucherList.h"
#include "records/ListModel.h"
#include "widgets/DataGrid.h"
#include "widgets/HeaderPanel.h"
#include "widgets/LineGrid.h"
#include "widgets/OutputChoiceDialog.h"

#include "support/ScreenDriver.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QListWidget>
#include <QTableView>
#include <QTest>

using namespace zs;
using namespace zs::test;
using Col = TfUrunFisIsl::Column;

namespace {
QString text(const QWidget& w, const QString& edit)
{
    return child<QLineEdit>(w, edit)->text();
}

// Makes current the row whose column equals value. The last match wins, and with no match nothing
// changes.
void selectRow(DataGrid* grid, const QString& column, const QString& value)
{
    ListModel* model = grid->model();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->value(r, column).toString() == value)
            grid->view()->setCurrentIndex(model->index(r, 0));
}

void chooseType(const QWidget& editor, const QString& type)
{
    auto* combo = child<QComboBox>(editor, "CBISLEMTURU");
    combo->setCurrentText(type);
    // Setting the text does not emit activated, so it is emitted by hand, as a user's choice would
    // be.
    emit combo->activated(combo->currentIndex());
}
} // namespace

// Warehouse '01' is Mutfak, and it appears in the chooser's title. PIDE sells for 45 and AYRAN for
// 10.
class ProductVoucherScreens : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        if (IsSkipped())
            return;
        m_previous = QDir::currentPath();
        QDir::setCurrent(home()); // the .grid layout files live in the working folder
        db().exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES ('01', 'Mutfak', 0), ('02', 'Bar', 0)");
        db().exec("INSERT INTO DEPARTMAN (KODU, ADI, MODU) VALUES ('01', 'Salon', 0)");
        db().exec("INSERT INTO URUN (KODU, ADI, FIYAT, MALIYET, MODU) VALUES "
                  "('PIDE', 'Kıymalı pide', 45, 12.5, 0), ('AYRAN', 'Ayran', 10, 2.5, 0)");
    }
    void TearDown() override
    {
        if (!m_previous.isEmpty())
            QDir::setCurrent(m_previous);
        SessionTest::TearDown();
    }
    // Inserts a voucher of one line, 2 × PIDE at 45 (amount 90), and returns the id the insert
    // sets. If the insert fails, the test records a failure but still returns v.id.
    int voucher(const QString& type, const QDate& date)
    {
        product::ProductVoucher v;
        v.islemTuru = type;
        v.tarih = date;
        v.cdepart = "01";
        v.sdepart = "01";
        v.lines = {{"PIDE", {}, Amount::fromDouble(2), Amount::fromDouble(45), {}}};
        EXPECT_TRUE(product::insertProductVoucher(session(), v));
        return v.id;
    }
    QString m_previous;
};

TEST_F(ProductVoucherScreens, ComplimentaryItemsEnteredThroughTheChooserAndSaved)
{
    TfUrunFisIsl editor(session());
    QStringList titles;
    editor.setDialogRunner([&](QDialog* d) {
        auto* chooser = qobject_cast<TfUrunSec*>(d);
        if (!chooser) {
            ADD_FAILURE() << "not the product chooser";
            return 0;
        }
        titles << chooser->windowTitle();
        selectRow(chooser->grid(), "KODU", "PIDE");
        chooser->pickCurrent();
        // Transferring with an empty quantity is refused with "ADET GİRİN". The second transfer,
        // with 3, adds the line.
        chooser->quantityBox()->clear();
        chooser->transfer();
        EXPECT_EQ(messages().last(), "ADET GİRİN");
        chooser->quantityBox()->setText("3");
        chooser->transfer();
        return 0;
    });
    activate(editor);
    press(editor, Qt::Key_F2);
    ASSERT_EQ(editor.engine().mode(), RecordEngine::New);
    EXPECT_EQ(child<HeaderPanel>(editor, "PNLBASLIK")->title(), "Yeni Kayıt");
    // The first voucher on an empty table gets number 1000001.
    EXPECT_EQ(text(editor, "TXTFISNO"), "1000001");
    chooseType(editor, "IKRAM");
    click(editor, "BTNURUNSEC");
    // A complimentary item costs nothing; the price typed afterwards counts.
    LineGrid* grid = editor.lineGrid();
    // Under IKRAM the chooser puts price 0 and amount 0 on the line. A price typed afterwards
    // counts: 3 × 12,5 = 37,5, shown in the total as 37,50.
    EXPECT_EQ(grid->rowCells(0), QStringList({"+", "PIDE", "Kıymalı pide", "3", "0", "0"}));
    grid->setCell(0, Col::Price, "12,5");
    EXPECT_EQ(grid->cell(0, Col::LineAmount), "37,5");
    EXPECT_EQ(text(editor, "TXTTOPLAM"), "37,50");
    // A cell of an empty row's code opens the chooser under the voucher's type.
    editor.setDialogRunner([&](QDialog* d) {
        titles << d->windowTitle();
        return 0;
    });
    grid->setFocus();
    grid->setCurrentCell(1, Col::Code);
    EXPECT_EQ(titles, QStringList({"Urun Seçme İşlemi 01 - Mutfak", "Urun Seçme İşlemi-IKRAM"}));

    press(editor, Qt::Key_F5);
    // The last message is streamed so that a refused save shows its reason.
    ASSERT_EQ(editor.engine().mode(), RecordEngine::Show) << messages().last().toStdString();
    EXPECT_EQ(count("URUNHAR", "KODU = 'PIDE' AND ISLEMTURU = 'IKRAM' AND FIYAT = 12.5"), 1);
    EXPECT_EQ(editor.savedLines()->model()->rowCount(), 1);
    EXPECT_EQ(text(editor, "TXTTOPLAM"), "37,50");
}

TEST_F(ProductVoucherScreens, ACodeTypedOnASaleBringsItsPrice)
{
    TfUrunFisIsl editor(session());
    // Returning 0 closes without a choice any chooser that an empty code cell opens.
    editor.setDialogRunner([](QDialog*) { return 0; }); // the chooser an empty code cell offers
    activate(editor);
    press(editor, Qt::Key_F2);
    chooseType(editor, "SATIS");
    LineGrid* grid = editor.lineGrid();
    grid->setFocus();

    // The typed code brings the sale price, as the chooser does: no sale line of 0 by accident.
    keys(editor, "PIDE");
    // Return on the typed code fills the name, quantity 1 and price 45, so the line amount is 1 ×
    // 45 = 45.
    press(editor, Qt::Key_Return);
    EXPECT_EQ(grid->rowCells(0), QStringList({"+", "PIDE", "Kıymalı pide", "1", "45", "45"}));
    EXPECT_EQ(text(editor, "TXTTOPLAM"), "45,00");

    // A code changed on its row brings the new product's price; a price typed by hand stays.
    auto retype = [&](const QString& code) {
        // Sets the code text while another cell is current, then moves the current cell. The row
        // is checked for its refreshed name and price after that move.
        grid->setCurrentCell(0, Col::Quantity);
        grid->item(0, Col::Code)->setText(code);
        grid->setCurrentCell(0, Col::Name);
    };
    retype("AYRAN");
    EXPECT_EQ(grid->cell(0, Col::Price), "10");
    // A price typed by hand survives the code change back to PIDE, while the name follows the new
    // code.
    grid->item(0, Col::Price)->setText("8");
    retype("PIDE");
    EXPECT_EQ(grid->cell(0, Col::Name), "Kıymalı pide");
    EXPECT_EQ(grid->cell(0, Col::Price), "8");

    // A code without a card stays as typed and the save names it.
    grid->setCurrentCell(1, Col::Quantity);
    // "PİDE", with a dotted capital İ, matches no card. It stays as typed, and the save stops on
    // row 2 by naming it, so no voucher is written.
    grid->item(1, Col::Code)->setText("PİDE");
    grid->setCurrentCell(1, Col::Name);
    EXPECT_EQ(grid->cell(1, Col::Code), "PİDE");
    press(editor, Qt::Key_F5);
    EXPECT_EQ(messages().last(), "2. satır, \"PİDE\": Ürün kodu bulunamadı.");
    EXPECT_EQ(count("URUNFIS"), 0);
}

// The personnel is optional: Delete empties a chosen one, and leaving the list empty is no error.
TEST_F(ProductVoucherScreens, APersonnelIsChosenByNameAndEmptiedWithDelete)
{
    db().exec("INSERT INTO PERSONEL (KODU, ADISOYADI, MODU) VALUES ('P01', 'Ayşe Yılmaz', 0)");
    TfUrunFisIsl editor(session());
    activate(editor);
    press(editor, Qt::Key_F2);
    ASSERT_EQ(editor.engine().mode(), RecordEngine::New);
    auto* people = child<QComboBox>(editor, "CBPKODU");
    people->setCurrentText("Ayşe Yılmaz");
    emit people->activated(people->currentIndex());
    EXPECT_EQ(text(editor, "TXTPKODU"), "P01");
    // Delete empties the code box, the list text and the engine's PKODU value.
    QTest::keyClick(people, Qt::Key_Delete);
    EXPECT_EQ(text(editor, "TXTPKODU"), "");
    EXPECT_EQ(people->currentText(), "");
    EXPECT_EQ(editor.engine().value("PKODU"), "");
    messages().clear();
    people->setFocus();
    // Leaving the empty personnel list by Tab must raise no message. processEvents lets any
    // focus-out handling run first.
    QTest::keyClick(people, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(messages().texts().isEmpty()) << messages().last().toStdString();
    // A required list keeps its choice.
    auto* warehouses = child<QComboBox>(editor, "CBCDEPART");
    const QString warehouse = text(editor, "TXTCDEPART");
    ASSERT_FALSE(warehouse.isEmpty()) << "the settings name the default warehouse";
    // Delete on a required list leaves its code unchanged.
    QTest::keyClick(warehouses, Qt::Key_Delete);
    EXPECT_EQ(text(editor, "TXTCDEPART"), warehouse);
}

TEST_F(ProductVoucherScreens, F8RefusesAProductionVoucherAndEditsASale)
{
    const int produced = voucher("URETIM", QDate(2025, 3, 10));
    const int sale = voucher("SATIS", QDate(2025, 3, 11));
    TfUrunFisIsl editor(session());
    activate(editor);
    ASSERT_TRUE(editor.showRecord(produced));
    // F8 on an URETIM voucher shows a refusal and keeps the editor in Show mode.
    press(editor, Qt::Key_F8);
    EXPECT_EQ(messages().last(), "Üretim Fişi Değiştirilemez");
    EXPECT_EQ(editor.engine().mode(), RecordEngine::Show);

    ASSERT_TRUE(editor.showRecord(sale));
    press(editor, Qt::Key_F8);
    ASSERT_EQ(editor.engine().mode(), RecordEngine::Edit);
    EXPECT_EQ(editor.lineGrid()->rowCells(0), QStringList({"+", "PIDE", "Kıymalı pide", "2", "45", "90"}));
    editor.lineGrid()->setCurrentCell(0, Col::Code);
    // Deleting the only line, 2 × 45 = 90, leaves a total of 0,00. Saving then leaves no URUNHAR
    // rows for the voucher.
    click(editor, "BTNSATIRSIL");
    EXPECT_EQ(text(editor, "TXTTOPLAM"), "0,00");
    press(editor, Qt::Key_F5);
    EXPECT_EQ(count("URUNHAR", "FISID = :id", {{"id", sale}}), 0);
}

TEST_F(ProductVoucherScreens, ListOfTheMonthDatesDeleteAndPrint)
{
    const int march = voucher("SATIS", QDate(2025, 3, 15));
    voucher("ZAYII", QDate(2025, 2, 20));
    TfUrunFisListe list(session());
    activate(list);
    EXPECT_EQ(list.windowTitle(), "Urun Fişleri Listesi");
    EXPECT_EQ(list.heading(), "Ürün Fiş Listesi");
    // The February voucher falls outside the current-month filter. The one remaining voucher gives
    // the footer total of 90,00.
    EXPECT_EQ(list.model()->rowCount(), 1) << "the current month only";
    EXPECT_EQ(list.grid()->footerText("TOPLAM"), "90,00");
    click(list, "BTNTARIHFILTRE"); // both dates today
    EXPECT_EQ(list.model()->rowCount(), 1);
    click(list, "BTNTUMLISTE");
    EXPECT_EQ(list.model()->rowCount(), 2);

    QStringList offered;
    list.setDialogRunner([&](QDialog* d) {
        if (auto* choice = qobject_cast<OutputChoiceDialog*>(d))
            for (int i = 0; i < choice->templates()->count(); ++i)
                offered << choice->templates()->item(i)->text();
        return 0;
    });
    // Report 51 is registered under the list's report name and module 'U', so F12 offers it,
    // labelled as its id followed by its content.
    db().exec("INSERT INTO RAPOR (ID, FISID, RAPORADI, RAPORICERIK, AKTIF, SIRA, MODUL) VALUES "
              "(51, 51, 'UrunIslemListesi', 'Ürün Fişleri', 1, 1, 'U')");
    press(list, Qt::Key_F12);
    EXPECT_EQ(offered, QStringList{"51: Ürün Fişleri"});

    selectRow(list.grid(), "ID", QString::number(march));
    // Yes is queued for the delete question. The delete removes the voucher from the list and its
    // lines from URUNHAR.
    messages().answerNext(true);
    trigger(list, "MNSIL");
    EXPECT_EQ(list.model()->rowCount(), 1);
    EXPECT_EQ(count("URUNHAR", "FISID = :id", {{"id", march}}), 0);
}
