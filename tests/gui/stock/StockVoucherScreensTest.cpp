// The voucher editor, its line grid and choosers, and the voucher list, as a clerk drives them.
#include "records/ListModel.h"
#include "records/RecordKind.h"
#include "stock/StockChooser.h"
#include "stock/StockVoucherEditor.h"
#include "stock/StockVoucherList.h"
#include "stock/VoucherChecks.h"
#include "stock/VoucherDialogs.h"
#include "stock/VoucherGrid.h"
#include "stock/VoucherSave.h"
#include "widgets/CodeNameField.h"
#include "widgets/DataGrid.h"
#include "widgets/DateField.h"
#include "widgets/HeaderPanel.h"
#include "widgets/InputLimits.h"
#include "widgets/LineGrid.h"
#include "widgets/OutputChoiceDialog.h"

#include "support/ScreenDriver.h"
#include "support/TestSession.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>

using namespace zs;
using namespace zs::test;
using VG = VoucherGrid::Column;

namespace {
// Reads the text of the named QLineEdit inside the widget.
QString text(const QWidget& w, const QString& edit)
{
    return child<QLineEdit>(w, edit)->text();
}
// The header panel's title is where the tests read the editor's mode, such as "Yeni Kayıt",
// "Göster" or "Duzenle".
QString title(const QWidget& w)
{
    return child<HeaderPanel>(w, "PNLBASLIK")->title();
}

// Makes every matching row current in turn, so the last match wins. No match leaves the selection
// as it was.
void selectRow(DataGrid* grid, const QString& column, const QString& value)
{
    ListModel* model = grid->model();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->value(r, column).toString() == value)
            grid->view()->setCurrentIndex(model->index(r, 0));
}

// setCurrentText alone does not emit activated(), which QComboBox sends only for user choices. The
// signal is emitted by hand so the editor reacts as it would to a click.
void chooseType(TfStokFisIsl& editor, const QString& type)
{
    auto* combo = child<QComboBox>(editor, "CBISLEMTIPI");
    combo->setCurrentText(type);
    emit combo->activated(combo->currentIndex());
}

// Picks the name of a code in one of the editor's drop-downs, as the user does.
void chooseCode(const QWidget& editor, const QString& list, const QString& code)
{
    // The item is found by its code data, not its text, because two entries can share one name
    // (S01 and S02 are both "Ege Gıda").
    auto* names = child<QComboBox>(editor, list);
    const int i = names->findData(code);
    // The ASSERT ends this helper on failure; the calling test goes on.
    ASSERT_GE(i, 0) << code.toStdString();
    names->setCurrentIndex(i);
    emit names->activated(i);
}
} // namespace

class StockVoucherScreens : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        if (IsSkipped())
            return;
        // The previous folder is kept so TearDown can restore it for later tests.
        m_previous = QDir::currentPath();
        QDir::setCurrent(home()); // the .grid layout files live in the working folder
        for (const auto& [code, name] : QList<std::pair<QString, QString>>{{"01", "Ana Depo"}, {"02", "Mutfak"}})
            db().exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES (:k, :a, 0)", {{"k", code}, {"a", name}});
        // Two vendors share one title so the tests can check that the choice is kept by code.
        db().exec("INSERT INTO SATICI (KODU, UNVANI, MODU) VALUES ('S01', 'Ege Gıda', 0), ('S02', 'Ege Gıda', 0)");
        db().exec("INSERT INTO PERSONEL (KODU, ADISOYADI, MODU) VALUES ('P1', 'Ayşe Şahin', 0)");
        // The cards have VAT rates 8, 18 and 1 and no sale price. Their prices in the choosers
        // come from saved purchases.
        for (const auto& [code, name, rate] : QList<std::tuple<QString, QString, int>>{
                 {"ET01", "Dana kıyma", 8}, {"KR01", "Toz şeker", 18}, {"KR02", "Un", 1}})
            db().exec(
                "INSERT INTO STOK (STOKKODU, STOKADI, GRUP, KDVORAN, BIRIM, MODU) VALUES (:k, :a, 'G', :v, 'KİLO', 0)",
                {{"k", code}, {"a", name}, {"v", rate}});
    }
    void TearDown() override
    {
        // A skipped SetUp never saved the folder, so there is nothing to restore.
        if (!m_previous.isEmpty())
            QDir::setCurrent(m_previous);
        SessionTest::TearDown();
    }

    // A saved purchase of the given lines into 01 from S01.
    int purchase(const QString& date, const QList<std::tuple<QString, double, double>>& lines)
    {
        // The header is filled positionally: the date parsed as dd.MM.yyyy, the next voucher
        // number, type ALIS, receiving warehouse 01 and vendor S01.
        stock::VoucherSaveRequest r;
        r.voucher.header = {QDate::fromString(date, "dd.MM.yyyy"),
                            stock::nextVoucherNumber(db()),
                            {},
                            "ALIS",
                            "01",
                            {},
                            "S01",
                            {},
                            {},
                            {},
                            {}};
        // Each tuple is code, quantity and price, turned into Amount values. For example {"KR01",
        // 2, 30} is 2 kilos at 30.
        for (const auto& [sk, adet, fiyat] : lines)
            r.voucher.lines << stock::VoucherLine{
                sk, {}, "KİLO", {}, Amount::fromDouble(adet), Amount::fromDouble(fiyat), {}, {}};
        // Returns the new voucher's id.
        return stock::saveVoucher(session(), r).id;
    }
    QString m_previous;
};

TEST_F(StockVoucherScreens, PurchaseEnteredThroughTheChooserAndSaved)
{
    // This purchase gives KR01 a balance of 2 in 01 and a last price of 30, as the chooser shows
    // below.
    purchase("01.03.2025", {{"KR01", 2, 30}});
    TfStokFisIsl editor(session());
    int choosers = 0;
    editor.setDialogRunner([&](QDialog* d) {
        auto* chooser = qobject_cast<TFSTOKSEC*>(d);
        // Any other dialog fails the test and returns 0.
        if (!chooser) {
            ADD_FAILURE() << "not the stock chooser";
            return 0;
        }
        ++choosers;
        EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Stok Seçme İşlemi-ALIS"));
        selectRow(chooser->grid(), "STOKKODU", "KR01");
        chooser->chooseCurrent();
        // A chosen card starts with quantity 1, its balance with three decimals and its last
        // purchase price.
        EXPECT_EQ(text(*chooser, "TXTADET"), QStringLiteral("1"));
        EXPECT_EQ(text(*chooser, "TXTMEVCUT"), QStringLiteral("2,000"));
        EXPECT_EQ(text(*chooser, "TXTFIYAT"), QStringLiteral("30"));
        type(*chooser, "TXTADET", "12,5");
        type(*chooser, "TXTFIYAT", "31,25");
        EXPECT_TRUE(chooser->transfer()) << "a purchase takes more than the balance";
        EXPECT_EQ(chooser->grid()->currentValue("STOKKODU"), QStringLiteral("KR02")) << "on to the next card";
        // KR02 goes over with the defaults it is given: quantity 1 and price 0.
        chooser->chooseCurrent();
        EXPECT_TRUE(chooser->transfer());
        return 0;
    });
    activate(editor);
    ASSERT_TRUE(editor.newRecord());
    EXPECT_EQ(title(editor), QStringLiteral("Yeni Kayıt"));
    EXPECT_EQ(text(editor, "TXTFISNO"), QStringLiteral("1000002"));
    EXPECT_EQ(text(editor, "TXTGDEPO"), QStringLiteral("01")) << "the main warehouse";
    EXPECT_EQ(child<QComboBox>(editor, "CBGDEPO")->currentText(), QStringLiteral("Ana Depo"));
    EXPECT_FALSE(child<QComboBox>(editor, "CBCDEPO")->isEnabled());
    EXPECT_EQ(child<QDateEdit>(editor, "TXTTARIH")->date(), QDate(2025, 3, 15));
    EXPECT_EQ(text(editor, "TXTDURUM"), QStringLiteral("GIRIS"));

    // Two vendors with one title stay two choices: the drop-down carries the code.
    chooseCode(editor, "CBCARI", "S02");
    EXPECT_EQ(text(editor, "TXTCARIKODU"), QStringLiteral("S02"));
    chooseCode(editor, "CBTESLIMALAN", "P1");
    type(editor, "TXTDNO", "A-1234");
    type(editor, "TXTACIKLAMA", "Şeker ve un");
    press(editor, Qt::Key_Return); // from the description to the grid, which opens the chooser
    EXPECT_EQ(choosers, 1);

    LineGrid* grid = editor.lineGrid();
    // For row 0, the amount is 12,5 × 31,25 = 390,625 and the VAT at 18% is 70,3125.
    EXPECT_EQ(grid->rowCells(0),
              (QStringList{"+", "KR01", "Toz şeker", "KİLO", "18", "12,5", "31,25", "70,3125", "390,625"}));
    EXPECT_EQ(grid->rowCells(1).mid(0, 7), (QStringList{"+", "KR02", "Un", "KİLO", "1", "1", "0"}));
    // TUTAR 390,63 is 390,625 rounded. GTOPLAM 460,94 is 390,625 + 70,3125 = 460,9375 rounded.
    EXPECT_EQ(text(editor, "TXTTUTAR"), QStringLiteral("390,63"));
    EXPECT_EQ(text(editor, "TXTGTOPLAM"), QStringLiteral("460,94"));
    EXPECT_EQ(text(editor, "TXTYAZI"), QStringLiteral("dörtyüzaltmış TL doksandört KR"));
    EXPECT_EQ(text(editor, "TXTKALEM"), QStringLiteral("2"));
    // The quantities add up as 12,5 + 1 = 13,5.
    EXPECT_EQ(text(editor, "TXTTOPLAMADET"), QStringLiteral("13,5"));

    // A price typed into the grid is computed at once.
    grid->setCurrentCell(1, VG::Price);
    grid->item(1, VG::Price)->setText("2,5");
    // With quantity 1 and price 2,5 the amount is 2,5, and VAT at 1% is 0,025.
    EXPECT_EQ(grid->cell(1, VG::LineAmount), QStringLiteral("2,5"));
    EXPECT_EQ(grid->cell(1, VG::Vat), QStringLiteral("0,025"));

    press(editor, Qt::Key_F5);
    EXPECT_EQ(title(editor), QStringLiteral("Göster")) << messages().texts().join(" | ").toStdString();
    const int id = editor.engine().id().toInt();
    // The saved total is 460,9375 + 2,5 + 0,025 = 463,4625, stored as 463.46. The vendor is S02,
    // as chosen, not the same-titled S01.
    EXPECT_EQ(count("STOKFIS",
                    "ID = :id AND CARIKODU = 'S02' AND TESLIMALAN = 'P1' AND DNO = 'A-1234' AND GTOPLAM = 463.46",
                    {{"id", id}}),
              1);
    EXPECT_EQ(count("STOKHAREKET", "FISID = :id", {{"id", id}}), 2);
    // Shown: the saved lines in the read-only grid, the fields locked.
    EXPECT_FALSE(editor.lineGrid()->isVisible());
    EXPECT_TRUE(editor.savedLines()->isVisible());
    EXPECT_EQ(editor.savedLines()->model()->rowCount(), 2);
    // The saved amounts add up as 390,625 + 2,5 = 393,125, shown as 393,13.
    EXPECT_EQ(editor.savedLines()->footerText("TUTAR"), QStringLiteral("393,13"));
    EXPECT_FALSE(child<QComboBox>(editor, "CBISLEMTIPI")->isEnabled());
    EXPECT_EQ(text(editor, "TXTYAZI"), QStringLiteral("dörtyüzaltmışüç TL kırkaltı KR"));
}

TEST_F(StockVoucherScreens, GridCompletesTypedCodesDeletesAndRefusesWhenFull)
{
    purchase("01.03.2025", {{"ET01", 3, 100}});
    TfStokFisIsl editor(session());
    int choosers = 0;
    // The runner only counts how often a dialog opens, and answers 0 each time.
    editor.setDialogRunner([&](QDialog*) { return ++choosers, 0; });
    activate(editor);
    ASSERT_TRUE(editor.newRecord());
    chooseType(editor, "TUKETIM");
    // For TUKETIM the receiving warehouse and the vendor are both switched off.
    EXPECT_EQ(text(editor, "TXTGDEPO"), QString()) << "a consumption receives nowhere";
    EXPECT_FALSE(child<QComboBox>(editor, "CBGDEPO")->isEnabled());
    EXPECT_FALSE(child<QComboBox>(editor, "CBCARI")->isEnabled());
    // The issuing warehouse has to be chosen, and the state turns to CIKIS.
    chooseCode(editor, "CBCDEPO", "01");
    EXPECT_EQ(text(editor, "TXTDURUM"), QStringLiteral("CIKIS"));

    LineGrid* grid = editor.lineGrid();
    grid->setFocus();
    EXPECT_EQ(choosers, 1) << "entering the grid on an empty code cell opens the chooser";
    grid->setCurrentCell(0, VG::Code);
    EXPECT_EQ(choosers, 1) << "the cell the chooser left is not chosen again";
    // A code typed into the cell is completed from its card once the cursor leaves, with quantity
    // 1.
    grid->item(0, VG::Code)->setText("ET01");
    grid->setCurrentCell(0, VG::Name);
    EXPECT_EQ(grid->rowCells(0).mid(0, 6), (QStringList{"+", "ET01", "Dana kıyma", "KİLO", "8", "1"}));
    grid->item(0, VG::Price)->setText("100");
    grid->setCurrentCell(1, VG::Unit);
    grid->item(1, VG::Code)->setText("YOK");
    grid->setCurrentCell(1, VG::Name);
    EXPECT_EQ(grid->cell(1, VG::Code), QStringLiteral("YOK")) << "a code without a card stays as typed";
    EXPECT_EQ(grid->cell(1, VG::Name), QString());
    // KR02 has no price, so its two kilos add nothing and TUTAR stays at ET01's 100,00.
    grid->item(1, VG::Code)->setText("KR02");
    grid->setCurrentCell(1, VG::Code);
    grid->setCurrentCell(1, VG::Name);
    grid->item(1, VG::Quantity)->setText("2");
    EXPECT_EQ(text(editor, "TXTTUTAR"), QStringLiteral("100,00"));

    // "Stok Satır Sil" moves the rows below up.
    grid->setCurrentCell(0, VG::Quantity);
    click(editor, "BTNSATIRSIL");
    EXPECT_EQ(grid->cell(0, VG::Code), QStringLiteral("KR02"));
    EXPECT_EQ(grid->cell(1, VG::Code), QString());
    // The cursor is expected on row 1 once the deletion is done.
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(text(editor, "TXTKALEM"), QStringLiteral("1"));

    // Every row taken: a transfer is refused with a warning and nothing is overwritten.
    for (int r = 0; r < grid->lineRows(); ++r)
        grid->setRowCells(r, {"+", "ET01", "Dana kıyma", "KİLO", "8", "1", "1"});
    EXPECT_EQ(grid->lineRows(), 250);
    EXPECT_FALSE(editor.takeStock({"KR01", "Toz şeker", "KİLO", "18", "1", Amount::fromDouble(2)}));
    EXPECT_EQ(messages().last(), stock::VoucherTexts::gridFull);
    // The last row still holds ET01, so the refused card overwrote nothing.
    EXPECT_EQ(grid->cell(249, VG::Code), QStringLiteral("ET01"));
}

TEST_F(StockVoucherScreens, ChooserRefusesWhatTheWarehouseDoesNotHold)
{
    purchase("01.03.2025", {{"ET01", 3, 100}});
    TfStokFisIsl editor(session());
    editor.setDialogRunner([&](QDialog* d) {
        // static_cast trusts that the chooser is the only dialog this editor opens here.
        auto* chooser = static_cast<TFSTOKSEC*>(d);
        EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Stok Seçme İşlemi-ZAYII"));
        selectRow(chooser->grid(), "STOKKODU", "ET01");
        chooser->chooseCurrent();
        // The balance of 3 and the price of 100 come from the purchase above.
        EXPECT_EQ(text(*chooser, "TXTMEVCUT"), QStringLiteral("3,000"));
        EXPECT_EQ(text(*chooser, "TXTFIYAT"), QStringLiteral("100"));
        // In a ZAYII, more than the balance (3,5 > 3) is refused with a stock warning. A word such
        // as "iki" is refused as not a number. Exactly the balance is accepted.
        type(*chooser, "TXTADET", "3,5");
        EXPECT_FALSE(chooser->transfer());
        type(*chooser, "TXTADET", "iki");
        EXPECT_FALSE(chooser->transfer());
        type(*chooser, "TXTADET", "3");
        EXPECT_TRUE(chooser->transfer());
        return 0;
    });
    activate(editor);
    ASSERT_TRUE(editor.newRecord());
    chooseType(editor, "ZAYII");
    chooseCode(editor, "CBCDEPO", "01");
    click(editor, "BTNSTOKSEC");
    EXPECT_EQ(messages().warnings(),
              (QStringList{"Yetersiz stok. Dana kıyma isimli üründen 01 kodlu depoda 3,00 adet bulunuyor.",
                           "Geçersiz sayı girdiniz."}));
    EXPECT_EQ(editor.lineGrid()->rowCells(0).mid(1, 6), (QStringList{"ET01", "Dana kıyma", "KİLO", "8", "3", "100"}));
    // Only the accepted transfer reached the grid, so row 1 stays empty.
    EXPECT_EQ(editor.lineGrid()->cell(1, VG::Code), QString());
}

TEST_F(StockVoucherScreens, EditCopiesAnotherVoucherAndFindsAUnitPrice)
{
    const int first = purchase("01.03.2025", {{"ET01", 3, 100}, {"KR01", 2, 30}});
    // The second voucher is 10 × 1,2 = 12, as its total below shows.
    const int second = purchase("02.03.2025", {{"KR02", 10, 1.2}});
    TfStokFisIsl editor(session());
    editor.setDialogRunner([&](QDialog* d) {
        if (auto* chooser = qobject_cast<TfStokFisIcerikSec*>(d)) {
            EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Stok Fişleri İçerik Seçme Sayfası"));
            EXPECT_EQ(chooser->grid()->model()->value(0, "ID").toInt(), second) << "newest first";
            selectRow(chooser->grid(), "ID", QString::number(first));
            chooser->take();
            // The dialog's own result is passed back as if exec() had returned it.
            return int(chooser->result());
        }
        if (auto* calculator = qobject_cast<TfFiyatHesapla*>(d)) {
            // The calculator takes an expression: 1.254,60 / 12 = 104,55.
            type(*calculator, "TXTBIRIMFIYAT", "1.254,60/12");
            calculator->take();
            return int(calculator->result());
        }
        ADD_FAILURE() << "unexpected dialog";
        return 0;
    });
    activate(editor);
    ASSERT_TRUE(editor.showRecord(second));
    EXPECT_EQ(text(editor, "TXTGTOPLAM"), QStringLiteral("12,00"));
    press(editor, Qt::Key_F8);
    ASSERT_EQ(title(editor), QStringLiteral("Duzenle"));
    LineGrid* grid = editor.lineGrid();
    EXPECT_EQ(grid->rowCells(0), (QStringList{"+", "KR02", "Un", "KİLO", "0", "10", "1,2", "0", "12"}));

    // The first voucher's two lines are appended below the existing one. KR01 comes in with 2 × 30
    // = 60.
    click(editor, "BTNFISICERIK");
    EXPECT_EQ(grid->cell(1, VG::Code), QStringLiteral("ET01"));
    EXPECT_EQ(grid->cell(2, VG::Code), QStringLiteral("KR01"));
    EXPECT_EQ(grid->cell(2, VG::LineAmount), QStringLiteral("60"));

    grid->setCurrentCell(0, VG::Price);
    trigger(editor, "MNADETFIYAT");
    EXPECT_EQ(grid->cell(0, VG::Price), QStringLiteral("104,55"));
    // The new price times the quantity: 104,55 × 10 = 1045,5.
    EXPECT_EQ(grid->cell(0, VG::LineAmount), QStringLiteral("1045,5"));

    press(editor, Qt::Key_F5);
    ASSERT_EQ(title(editor), QStringLiteral("Göster")) << messages().texts().join(" | ").toStdString();
    EXPECT_EQ(count("STOKHAREKET", "FISID = :f", {{"f", second}}), 3);
    // The new total is 1045,5 + 300 (ET01, 3 × 100) + 60 = 1405,5.
    EXPECT_EQ(count("STOKFIS", "ID = :f AND MODU = 0 AND GTOPLAM = 1405.5", {{"f", second}}), 1);

    // Closing an edit frees the lock; with nothing changed it asks nothing.
    press(editor, Qt::Key_F8);
    EXPECT_EQ(count("STOKFIS", "ID = :f AND MODU = 1", {{"f", second}}), 1);
    messages().clear();
    press(editor, Qt::Key_Escape);
    EXPECT_TRUE(messages().log().empty()) << messages().last().toStdString();
    EXPECT_FALSE(editor.isVisible());
    // Escape with nothing changed closes at once and sets MODU back to 0.
    EXPECT_EQ(count("STOKFIS", "ID = :f AND MODU = 0", {{"f", second}}), 1);
}

TEST_F(StockVoucherScreens, LeavingAskWithHayirAsTheDefaultOnlyWhenSomethingWouldBeLost)
{
    const int id = purchase("01.03.2025", {{"ET01", 3, 100}});
    TfStokFisIsl editor(session());
    activate(editor);
    ASSERT_TRUE(editor.showRecord(id));
    press(editor, Qt::Key_F8);
    ASSERT_EQ(title(editor), QStringLiteral("Duzenle"));
    // The change from 3 to 4 is what makes leaving ask a question.
    editor.lineGrid()->item(0, VG::Quantity)->setText("4");

    messages().answerNext(false); // Enter on the question: "Hayır", the typing stays
    press(editor, Qt::Key_Escape);
    ASSERT_EQ(messages().log().size(), 1u);
    EXPECT_EQ(messages().log()[0].text, RecordTexts::leaveUnsaved);
    // The question is marked destructive, the mark these tests check for "Hayır" as the default
    // answer.
    EXPECT_TRUE(messages().log()[0].destructive);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.lineGrid()->cell(0, VG::Quantity), QStringLiteral("4"));

    // Answering yes discards the typing. The saved line keeps 3, and the edit mark is cleared.
    messages().answerNext(true);
    press(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(count("STOKHAREKET", "FISID = :f AND ADET = 3", {{"f", id}}), 1) << "nothing saved";
    EXPECT_EQ(count("STOKFIS", "ID = :f AND MODU = 0", {{"f", id}}), 1);

    // A new voucher nobody typed into closes at once.
    TfStokFisIsl fresh(session());
    // The runner answers the chooser that a new voucher's empty grid opens.
    fresh.setDialogRunner([](QDialog*) { return 0; });
    activate(fresh);
    messages().clear();
    ASSERT_TRUE(fresh.newRecord());
    press(fresh, Qt::Key_Escape);
    EXPECT_TRUE(messages().log().empty()) << messages().last().toStdString();
    EXPECT_FALSE(fresh.isVisible());
}

TEST_F(StockVoucherScreens, TypedLinesTakeFiguresShowThemAlikeAndAnUnknownCodeIsNamed)
{
    // Qt reports an editor committed after the grid moved on as a warning; typing lines must not.
    static QStringList qtWarnings;
    qtWarnings.clear();
    // The previous handler is kept so it can be restored before the check at the end.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        qtWarnings << m;
    });
    TfStokFisIsl editor(session());
    editor.setDialogRunner([](QDialog*) { return 0; }); // the chooser an empty code cell offers
    activate(editor);
    ASSERT_TRUE(editor.newRecord());
    LineGrid* grid = editor.lineGrid();
    grid->setFocus();

    keys(editor, "ET01");
    // Return completes the typed code from its card, the same way leaving the cell does.
    press(editor, Qt::Key_Return);
    EXPECT_EQ(grid->rowCells(0).mid(1, 5), (QStringList{"ET01", "Dana kıyma", "KİLO", "8", "1"}));
    grid->setCurrentCell(0, VG::Quantity);
    // The "x" is refused as it is typed. Only "1250" stays, as the check after Return shows.
    keys(editor, "1250x");
    EXPECT_EQ(QToolTip::text(), NumberValidator::forFigure(Figure::Quantity, &editor)->hint())
        << "the refused letter is explained at once";
    press(editor, Qt::Key_Return);
    keys(editor, "2,755");
    press(editor, Qt::Key_Return);
    EXPECT_EQ(grid->cell(0, VG::Quantity), QStringLiteral("1250"));
    EXPECT_EQ(grid->cell(0, VG::Price), QStringLiteral("2,755"));
    // After the price is entered, the cursor moves on to the VAT column.
    EXPECT_EQ(grid->currentColumn(), VG::Vat);

    // Shown as every screen shows figures: money with two decimals and thousands dots,
    // quantities and prices with the decimals they have.
    auto shown = [&](int column) {
        auto* d = static_cast<QStyledItemDelegate*>(grid->itemDelegateForColumn(column));
        return d->displayText(grid->item(0, column)->text(), QLocale());
    };
    EXPECT_EQ(shown(VG::Quantity), QStringLiteral("1.250"));
    EXPECT_EQ(shown(VG::Price), QStringLiteral("2,755"));
    // The amount is 1250 × 2,755 = 3443,75, and VAT at 8% is 275,50.
    EXPECT_EQ(shown(VG::LineAmount), QStringLiteral("3.443,75"));
    EXPECT_EQ(shown(VG::Vat), QStringLiteral("275,50"));
    EXPECT_EQ(text(editor, "TXTTUTAR"), QStringLiteral("3.443,75"));

    // Delete empties a cell, and the amounts follow at once.
    grid->setCurrentCell(0, VG::Price);
    press(editor, Qt::Key_Delete);
    // Emptying the price sets the amount to nothing, and the total drops to 0,00.
    EXPECT_EQ(grid->cell(0, VG::Price), QString());
    EXPECT_EQ(text(editor, "TXTTUTAR"), QStringLiteral("0,00"));
    keys(editor, "3");
    press(editor, Qt::Key_Return);

    // A mistyped code stays in its row and the save names the row instead of dropping the line.
    grid->setCurrentCell(2, VG::Code);
    keys(editor, "ET1");
    press(editor, Qt::Key_Return);
    EXPECT_EQ(grid->cell(2, VG::Code), QStringLiteral("ET1"));
    press(editor, Qt::Key_F5);
    // The row is counted from 1, so grid row 2 is "3. satır". The empty row 1 raises no warning.
    EXPECT_EQ(messages().warnings(), QStringList{"3. satır, \"ET1\": Stok kodu bulunamadı."});
    EXPECT_EQ(title(editor), QStringLiteral("Yeni Kayıt"));
    EXPECT_EQ(grid->currentRow(), 2) << "the cursor on the row at fault";
    EXPECT_EQ(count("STOKFIS"), 0);
    // The handler is restored before the check, so a failing assertion does not leave it
    // installed.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(qtWarnings.filter("commitData").isEmpty()) << qtWarnings.join(" | ").toStdString();
    grid->setCurrentCell(2, VG::Quantity);
    keys(editor, "5"); // the editor goes with a cell still being typed in
}

TEST_F(StockVoucherScreens, ChooserForgetsTheFiguresOfTheCardBefore)
{
    TfStokFisIsl editor(session());
    editor.setDialogRunner([&](QDialog* d) {
        auto* chooser = static_cast<TFSTOKSEC*>(d);
        selectRow(chooser->grid(), "STOKKODU", "KR01");
        chooser->chooseCurrent();
        // Only the price is typed. The quantity stays at the default 1.
        type(*chooser, "TXTFIYAT", "31,25");
        EXPECT_TRUE(chooser->transfer());
        // On the next card nothing of the last one is left to be carried by a second "Aktar".
        EXPECT_EQ(chooser->grid()->currentValue("STOKKODU"), QStringLiteral("KR02"));
        // After a transfer the chooser empties its fields, so a second "Aktar" has no figures to
        // carry.
        EXPECT_EQ(text(*chooser, "TXTADET"), QString());
        EXPECT_EQ(text(*chooser, "TXTFIYAT"), QString());
        EXPECT_FALSE(chooser->transfer());
        EXPECT_EQ(messages().last(), stock::VoucherTexts::invalidNumber);
        // A card taken by a double click gets its own stock price.
        emit chooser->grid()->activated();
        EXPECT_TRUE(chooser->transfer());
        return 0;
    });
    activate(editor);
    ASSERT_TRUE(editor.newRecord());
    click(editor, "BTNSTOKSEC");
    EXPECT_EQ(editor.lineGrid()->rowCells(0).mid(1, 6),
              (QStringList{"KR01", "Toz şeker", "KİLO", "18", "1", "31,25"}));
    EXPECT_EQ(editor.lineGrid()->rowCells(1).mid(1, 6), (QStringList{"KR02", "Un", "KİLO", "1", "1", "0"}));
}

TEST_F(StockVoucherScreens, CodeFieldsLookReadOnlyAndSendTheClickToTheirList)
{
    TfStokFisIsl editor(session());
    activate(editor);
    ASSERT_TRUE(editor.newRecord());
    auto* code = child<QLineEdit>(editor, "TXTCARIKODU");
    // The code field cannot be typed into, and its base colour matches the window colour.
    EXPECT_TRUE(code->isReadOnly());
    EXPECT_EQ(code->palette().color(QPalette::Base), code->palette().color(QPalette::Window));
    type(editor, "TXTDNO", "A-1");
    // A click on the code field passes focus to the vendor drop-down.
    QTest::mouseClick(code, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), child<QComboBox>(editor, "CBCARI"));
    keys(editor, "Ege");
    // The keys then go to the drop-down, so the document number keeps "A-1".
    EXPECT_EQ(text(editor, "TXTDNO"), QStringLiteral("A-1")) << "typing no longer lands in Evrak No";
}

TEST_F(StockVoucherScreens, ListOfTheMonthDateRangeDeleteAndPrint)
{
    const int march = purchase("02.03.2025", {{"ET01", 1, 100}});
    // The February voucher lies outside the month the list opens on.
    purchase("20.02.2025", {{"KR01", 1, 30}});
    TfStokFisListe list(session());
    activate(list);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Stok Fişleri Listesi"));
    EXPECT_EQ(list.heading(), QStringLiteral("Aktif Ay Stok Fiş Listesi"));
    EXPECT_EQ(list.model()->rowCount(), 1) << "the current month only";
    EXPECT_EQ(list.model()->headerData(list.model()->columnOf("GDEPOADI"), Qt::Horizontal).toString(),
              QStringLiteral("Giriş Deposu"));
    EXPECT_EQ(list.model()->value(0, "GDEPOADI").toString(), QStringLiteral("Ana Depo"));
    // The only row is 1 × 100 = 100,00.
    EXPECT_EQ(list.grid()->footerText("GTOPLAM"), QStringLiteral("100,00"));

    list.startDate()->setDate(QDate(2025, 2, 1));
    list.endDate()->setDate(QDate(2025, 2, 28));
    click(list, "BTNTARIHFILTRE");
    EXPECT_EQ(list.heading(), QStringLiteral(" Tarih Aralığı 01.02.2025 - 28.02.2025"));
    EXPECT_EQ(list.model()->rowCount(), 1);
    list.startDate()->setDate(QDate(2025, 3, 5));
    // The start date falls after the end date.
    list.endDate()->setDate(QDate(2025, 3, 1));
    click(list, "BTNTARIHFILTRE");
    EXPECT_EQ(list.model()->rowCount(), 0) << "a start after the end shows nothing";
    click(list, "BTNTUMLISTE");
    EXPECT_EQ(list.heading(), QStringLiteral(" Tüm liste "));
    EXPECT_EQ(list.model()->rowCount(), 2);

    // F6 on a voucher another workstation edits.
    selectRow(list.grid(), "ID", QString::number(march));
    // MODU 1 stands for a voucher being edited elsewhere, so F6 refuses with a message.
    db().exec("UPDATE STOKFIS SET MODU = 1 WHERE ID = :id", {{"id", march}});
    press(list, Qt::Key_F6);
    EXPECT_EQ(messages().last(), QStringLiteral("Kayıt İşlem Modunda"));
    // The mark is cleared again so the deletion at the end can proceed.
    db().exec("UPDATE STOKFIS SET MODU = 0 WHERE ID = :id", {{"id", march}});

    // The voucher's own print, through the output choice dialog of its type.
    session().workstation().write("X", "YaziciBul", "1");
    QStringList offered;
    // The runner collects the template names the output choice dialog offers, then answers 0.
    list.setDialogRunner([&](QDialog* d) {
        if (auto* choice = qobject_cast<OutputChoiceDialog*>(d))
            for (int i = 0; i < choice->templates()->count(); ++i)
                offered << choice->templates()->item(i)->text();
        return 0;
    });
    // One active report for type ALIS in module S, offered as "id: content".
    db().exec("INSERT INTO RAPOR (ID, FISID, RAPORADI, RAPORICERIK, AKTIF, SIRA, MODUL) VALUES (41, 41, 'ALIS', 'Alış "
              "Fişi', 1, 1, 'S')");
    trigger(list, "MNFISYAZDIR");
    EXPECT_EQ(offered, QStringList{"41: Alış Fişi"});

    // The deletion is confirmed. It removes the voucher from the list and its lines from
    // STOKHAREKET.
    messages().answerNext(true);
    trigger(list, "MNSIL");
    EXPECT_EQ(list.model()->rowCount(), 1);
    EXPECT_EQ(count("STOKHAREKET", "FISID = :id", {{"id", march}}), 0);
}

TEST_F(StockVoucherScreens, RecipeChooserCostsAtTheStockPriceWithoutChecks)
{
    purchase("01.03.2025", {{"ET01", 2, 100}});
    // The chooser is opened for a recipe, on warehouse 01.
    TFSTOKSEC chooser(session(), TFSTOKSEC::Purpose::Recipe, {}, "01", {});
    QList<ChosenStock> taken;
    // Each transferred card is collected here. Returning true accepts it.
    chooser.setTarget([&](const ChosenStock& c) {
        taken << c;
        return true;
    });
    activate(chooser);
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Stok Seçme Urun Kartı"));
    EXPECT_EQ(chooser.grid()->visibleColumns(), (QStringList{"STOKADI", "STOKKODU", "BIRIM"}));
    // Rows are ordered by name: "Dana kıyma" comes before "Toz şeker" and "Un".
    EXPECT_EQ(chooser.grid()->model()->value(0, "STOKADI").toString(), QStringLiteral("Dana kıyma")) << "by name";
    selectRow(chooser.grid(), "STOKKODU", "ET01");
    chooser.chooseCurrent();
    EXPECT_EQ(text(chooser, "TXTMEVCUT"), QStringLiteral("2,000"));
    type(chooser, "TXTADET", "2,5"); // more than the balance: a recipe takes what it needs
    type(chooser, "TXTFIYAT", "1");  // not used: a recipe line is costed at the stock price
    ASSERT_TRUE(chooser.transfer());
    ASSERT_EQ(taken.size(), 1);
    EXPECT_EQ(taken[0].quantity, QStringLiteral("2,5"));
    // The price is the 100 from the purchase, not the 1 typed above. The VAT rate comes from the
    // card.
    EXPECT_EQ(taken[0].price.toDouble(), 100.0);
    EXPECT_EQ(taken[0].rate, QStringLiteral("8"));
    // Next by name after "Dana kıyma" is "Toz şeker", card KR01.
    EXPECT_EQ(chooser.grid()->currentValue("STOKKODU"), QStringLiteral("KR01")) << "the next card by name";
    // Taking more than the balance gives no warning for a recipe.
    EXPECT_TRUE(messages().warnings().isEmpty());
}

TEST_F(StockVoucherScreens, VendorAndPersonnelListsHandTheirCodesToTheVoucher)
{
    TfStokFisIsl editor(session());
    EXPECT_TRUE(child<QAction>(editor, "MNCARILISTESI")->isEnabled()) << "the vendor list is wired in";
    EXPECT_TRUE(child<QAction>(editor, "MNISIMLISTESI")->isEnabled()) << "the personnel list is wired in";
    // The lists themselves are driven in the party screens' tests; here they hand back a code,
    // a vendor added in the list among them.
    QList<bool> choosing;
    editor.setVendorPicker([&](Session& s, QWidget*, bool choose) -> std::optional<QString> {
        choosing << choose;
        s.db().exec("INSERT INTO SATICI (KODU, UNVANI, MODU) VALUES ('S03', 'Çiftlik Et', 0)");
        return QStringLiteral("S03");
    });
    editor.setPersonnelPicker([&](Session&, QWidget*, bool choose) -> std::optional<QString> {
        choosing << choose;
        return QStringLiteral("P1");
    });
    activate(editor);
    ASSERT_TRUE(editor.newRecord());
    child<QAction>(editor, "MNCARILISTESI")->trigger();
    EXPECT_EQ(text(editor, "TXTCARIKODU"), QStringLiteral("S03"));
    EXPECT_EQ(child<QComboBox>(editor, "CBCARI")->currentText(), QStringLiteral("Çiftlik Et"));
    // With S03 added, the drop-down is rebuilt in name order, so "Çiftlik Et" comes first.
    EXPECT_EQ(child<QComboBox>(editor, "CBCARI")->itemData(0).toString(), QStringLiteral("S03")) << "Ç before E";
    child<QAction>(editor, "MNISIMLISTESI")->trigger();
    EXPECT_EQ(text(editor, "TXTTESLIMALAN"), QStringLiteral("P1"));
    // Both lists are opened in choosing mode.
    EXPECT_EQ(choosing, (QList<bool>{true, true}));
}
