// The vendor and personnel account lists as a clerk uses them: the statement with its footer and
// balance, the date filter, voucher lines that cannot be opened or deleted, a new movement, and
// the all-persons view that only shows.
#include "parties/AccountScreens.h"
#include "parties/PersonnelScreens.h"
#include "parties/VendorScreens.h"
#include "records/ListModel.h"
#include "stock/VoucherStore.h"
#include "widgets/DataGrid.h"
#include "widgets/OutputChoiceDialog.h"

#include "../app/ModalHelper.h"
#include "support/ListDriver.h"
#include "support/ScreenDriver.h"
#include "support/TestSession.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QTableView>
#include <QThread>

using namespace zs;
using namespace zs::test;

// SetUp works in the test's home folder and gives S1 four lines: ALACAK 500 on 1 March and BORC
// 300 on 5 March entered by hand, then an ALIS voucher of 1 000 on 10 March and an IADE voucher of
// 200 on 12 March.
class AccountScreens : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        if (IsSkipped())
            return;
        m_previous = QDir::currentPath();
        QDir::setCurrent(home());
        db().exec("INSERT INTO SATICI (KODU, UNVANI, MODU) VALUES ('S1', 'Meyve Hali', 0)");
        db().exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES ('01', 'Ana Depo', 0)");
        db().exec("INSERT INTO SATCISL (KODU, TARIH, BORC, ALACAK, ENO, DEPT, MODU) VALUES "
                  "('S1', :a, 0, 500, 'FT-1', '01', 0), ('S1', :b, 300, 0, 'EFT-1', '01', 0)",
                  {{"a", QDate(2025, 3, 1)}, {"b", QDate(2025, 3, 5)}});
        db().exec("INSERT INTO STOKFIS (CARIKODU, TARIH, FISNO, ISLEMTIPI, GTOPLAM, MODU) VALUES "
                  "('S1', :a, 'A-12', 'ALIS', 1000, 0), ('S1', :b, '7', 'IADE', 200, 0)",
                  {{"a", QDate(2025, 3, 10)}, {"b", QDate(2025, 3, 12)}});
    }
    void TearDown() override
    {
        // The folder is put back only when SetUp got far enough to record it; a skipped test
        // leaves it alone.
        if (!m_previous.isEmpty())
            QDir::setCurrent(m_previous);
        SessionTest::TearDown();
    }

private:
    QString m_previous;
};

TEST_F(AccountScreens, VendorStatementShowsItsFooterBalanceAndDates)
{
    TFSaticiHarListesi list(session(), "S1", "Meyve Hali");
    activate(list);
    EXPECT_EQ(list.objectName(), QStringLiteral("TFSaticiHarListesi"));
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Meyve Hali"));
    EXPECT_EQ(list.headingText(), QStringLiteral("S1: Meyve Hali"));
    // Voucher lines show FIS or IADE in place of their own numbers, A-12 and 7.
    EXPECT_EQ(columnValues(list, "ENO"), (QStringList{"FT-1", "EFT-1", "FIS", "IADE"}));
    // The KODU footer counts the rows.
    EXPECT_EQ(list.grid()->footerText("KODU"), QStringLiteral("4"));
    // The ALIS voucher counts as ALACAK and the IADE as BORC: 300 + 200 is 500 and 500 + 1 000 is
    // 1 500, so the balance is 1 000.
    EXPECT_EQ(list.grid()->footerText("BORC"), QStringLiteral("500,00"));
    EXPECT_EQ(list.grid()->footerText("ALACAK"), QStringLiteral("1.500,00"));
    EXPECT_EQ(child<QLabel>(list, "PNLBAKIYE")->text(),
              QStringLiteral("Devir: 0,00     Borç: 500,00     Alacak: 1.500,00     Bakiye: 1.000,00"));
    EXPECT_EQ(child<QPushButton>(list, "BTNYENI")->text(), QStringLiteral("F2 Yeni "));
    EXPECT_EQ(child<QDateEdit>(list, "DTBASLAMA")->date(), QDate(2025, 3, 15)) << "both dates start on today";

    // Between 5 and 10 March only EFT-1 and the ALIS voucher fall in the range; FT-1, which comes
    // before it, becomes the 500 carried over.
    child<QDateEdit>(list, "DTBASLAMA")->setDate(QDate(2025, 3, 5));
    child<QDateEdit>(list, "DTBITIS")->setDate(QDate(2025, 3, 10));
    click(list, "BTNTARIHFILTRE");
    EXPECT_EQ(list.headingText(), QStringLiteral("S1 : Meyve Hali Tarih Aralığı 05.03.2025 - 10.03.2025"));
    EXPECT_EQ(columnValues(list, "ENO"), (QStringList{"EFT-1", "FIS"}));
    EXPECT_EQ(list.grid()->footerText("BORC"), QStringLiteral("300,00"));
    // The running balance starts from the 500 carried over: less 300 it is 200, and plus 1 000 it
    // is 1 200.
    EXPECT_EQ(list.model()->value(1, "BAKIYE").toDouble(), 1200.0) << "the balance runs on from before the first day";
    EXPECT_EQ(child<QLabel>(list, "PNLBAKIYE")->text(),
              QStringLiteral("Devir: 500,00     Borç: 300,00     Alacak: 1.000,00     Bakiye: 1.200,00"));

    OutputChoiceDialog* printed = nullptr;
    // The runner stands in for the output dialog and checks what it would print: the heading, the
    // two filtered rows and the 1 200 balance.
    list.setDialogRunner([&](QDialog* d) {
        printed = qobject_cast<OutputChoiceDialog*>(d);
        EXPECT_TRUE(printed);
        if (printed) {
            EXPECT_EQ(printed->data().find("DMTBLBASLIK")->value(0, "secenek").toString(), list.headingText());
            EXPECT_EQ(printed->data().find("DMQSATISL")->rows.size(), 2);
            EXPECT_DOUBLE_EQ(printed->data().find("DMHESAP")->value(0, "BAKIYE").toDouble(), 1200.0);
        }
        return 0;
    });
    press(list, Qt::Key_F12);
    EXPECT_TRUE(printed);

    // The full list clears the date range and shows all four lines again.
    click(list, "BTNTUMLISTE");
    EXPECT_EQ(list.headingText(), QStringLiteral("S1 : Tüm liste"));
    EXPECT_EQ(list.model()->rowCount(), 4);
}

TEST_F(AccountScreens, VoucherLinesAreNeitherOpenedNorDeletedNorUnlocked)
{
    TFSaticiHarListesi list(session(), "S1", "Meyve Hali");
    activate(list);
    int editors = 0;
    list.setDialogRunner([&](QDialog*) {
        ++editors;
        return 0;
    });
    selectRow(list, "ENO", "FIS");
    // F6 on a voucher line opens no editor.
    press(list, Qt::Key_F6);
    EXPECT_EQ(editors, 0);
    // Deleting and unlocking a voucher line each give the same warning, and both vouchers stay
    // stored.
    list.deleteCurrent();
    list.releaseLock();
    EXPECT_EQ(messages().warnings(), (QStringList{"İşlem Yapamazsınız !", "İşlem Yapamazsınız !"}));
    EXPECT_EQ(count("STOKFIS"), 2);

    // A manual line opens, and goes with "Silindi" and the whole account listed again.
    selectRow(list, "ENO", "EFT-1");
    press(list, Qt::Key_F6);
    EXPECT_EQ(editors, 1);
    messages().clear();
    // The confirmation is answered yes ahead of the delete.
    messages().answerNext(true);
    list.deleteCurrent();
    EXPECT_EQ(messages().texts(), (QStringList{"Kayıt Silmek\r\nKaydı Silmek İstiyormusunuz", "Silindi"}));
    // After the delete, the whole account is listed again, whatever range was shown before.
    EXPECT_EQ(columnValues(list, "ENO"), (QStringList{"FT-1", "FIS", "IADE"}));
    EXPECT_EQ(list.headingText(), QStringLiteral("S1 : Tüm liste"));
}

TEST_F(AccountScreens, NewMovementIsBookedOnTheVendorAndRefusesVoucherNumbers)
{
    TFSaticiListesi vendors(session());
    activate(vendors);
    // The handler is registered before openAccount, which shows the account list as a modal
    // window; all the work happens inside it, and reject closes the list so that openAccount
    // returns.
    onNextModal([this](QWidget* w) {
        auto* list = qobject_cast<AccountListScreen*>(w);
        ASSERT_TRUE(list);
        list->setDialogRunner([this](QDialog* d) {
            auto* editor = qobject_cast<RecordEditor*>(d);
            EXPECT_TRUE(editor);
            if (!editor)
                return 0;
            EXPECT_EQ(editor->objectName(), QStringLiteral("TfSaticiHarIsl"));
            EXPECT_FALSE(editor->findChild<QPushButton*>("BTNYENI")) << "the movement editor has no new command";
            EXPECT_EQ(editor->field("KODU")->text(), QStringLiteral("S1"));
            // FIS, the number that voucher lines show, is refused for a hand-entered line; FT-2
            // then saves.
            type(*editor, "TXTENO", "FIS");
            type(*editor, "TXTALACAK", "250,75");
            auto* depots = child<QComboBox>(*editor, "CBDEPT");
            depots->setCurrentText("Ana Depo");
            // setCurrentText does not emit activated, which Qt sends only on a user's choice, so
            // it is emitted by hand for the editor to take the depot.
            emit depots->activated(depots->currentIndex());
            editor->saveRecord();
            EXPECT_EQ(messages().warnings(), QStringList{"FIS farklı no girin"});
            type(*editor, "TXTENO", "FT-2");
            EXPECT_TRUE(editor->saveRecord());
            return 1;
        });
        list->newRecord();
        // The list holds the four lines and the new one, with the current row moved onto the new
        // one.
        EXPECT_EQ(list->model()->rowCount(), 5);
        EXPECT_EQ(list->model()->value(list->grid()->currentRow(), "ENO").toString(), QStringLiteral("FT-2"))
            << "the list follows the saved line";
        list->reject();
    });
    vendors.openAccount();
    // The depot is stored by its code, 01, though it was chosen by its name.
    QSqlQuery q = db().exec("SELECT KODU, ALACAK, DEPT FROM SATCISL WHERE ENO = 'FT-2'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("S1"));
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 250.75);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("01"));
}

TEST_F(AccountScreens, EveryPersonsViewOnlyShows)
{
    db().exec("INSERT INTO PERSONEL (KODU, ADISOYADI, MODU) VALUES ('P1', 'Ali Veli', 0)");
    db().exec("INSERT INTO PERSISL (KODU, TARIH, BORC, ALACAK, ENO, MODU) VALUES ('P1', :t, 80, 0, 'Y1', 0)",
              {{"t", QDate(2025, 3, 2)}});
    // An empty code and an empty name give the view of every person.
    TFPersHarListesi all(session(), QString(), QString());
    activate(all);
    EXPECT_EQ(all.headingText(), QStringLiteral(" Tüm Liste "));
    EXPECT_FALSE(child<QPushButton>(all, "BTNYENI")->isVisible());
    EXPECT_FALSE(child<QPushButton>(all, "BTNGOSTER")->isVisible());
    int opened = 0;
    all.setDialogRunner([&](QDialog* d) {
        ++opened;
        auto* editor = qobject_cast<RecordEditor*>(d);
        EXPECT_TRUE(editor);
        if (!editor)
            return 0;
        EXPECT_EQ(editor->field("KODU")->text(), QStringLiteral("P1")) << "whose movement it is";
        // Its editor shows the movement without a save button; F8 is refused and MODU stays 0.
        EXPECT_FALSE(editor->findChild<QPushButton*>("BTNKAYDET")->isVisibleTo(editor));
        EXPECT_FALSE(editor->editRecord()) << "F8 does nothing here";
        EXPECT_EQ(db().scalar("SELECT MODU FROM PERSISL").toInt(), 0);
        return 0;
    });
    press(all, Qt::Key_F2);
    EXPECT_EQ(opened, 0) << "no person to book a movement on";
    press(all, Qt::Key_F6);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(messages().log().empty());

    // One person's account offers a new movement under "F2 Yeni Hesap".
    TFPersHarListesi one(session(), "P1", "Ali Veli");
    // Unlike the vendor list, whose title is the vendor's name, a person's account is titled by
    // the person's code.
    EXPECT_EQ(one.windowTitle(), QStringLiteral("P1"));
    EXPECT_EQ(one.headingText(), QStringLiteral("P1 : Ali Veli"));
    EXPECT_EQ(child<QPushButton>(one, "BTNYENI")->text(), QStringLiteral("F2 Yeni Hesap"));
}

TEST_F(AccountScreens, TheMenuOpensAChosenVendorsAccountInTheOrderItsLinesWereEntered)
{
    // A purchase of 3.402,80 is saved on 14.03, then a payment of 5.000 is booked for the same
    // day: the payment comes after the purchase, so the balance reads 3.402,80, then -1.597,20.
    stock::insertHeader(db(), {{"TARIH", QDate(2025, 3, 14)}, {"FISNO", "F-14"}, {"ISLEMTIPI", "ALIS"},
                               {"CARIKODU", "S1"}, {"GDEPO", "01"}, {"GTOPLAM", 3402.80}, {"MODU", 0}});
    // The pause keeps the purchase and the payment from being entered in the same instant; the
    // test expects same-day lines in the order they were entered.
    QThread::msleep(5);
    // The vendor chooser comes first. Its handler registers the account list's handler, passing
    // the chooser, before BTNSEC opens the list.
    onNextModal([this](QWidget* chooser) {
        EXPECT_EQ(chooser->objectName(), QStringLiteral("TFSaticiListesi"));
        selectRow(*static_cast<RecordListScreen*>(chooser), "KODU", "S1");
        onNextModal(
            [this](QWidget* w) {
                auto* list = qobject_cast<AccountListScreen*>(w);
                ASSERT_TRUE(list);
                list->setDialogRunner([this](QDialog* d) {
                    auto* editor = qobject_cast<RecordEditor*>(d);
                    EXPECT_TRUE(editor);
                    if (!editor)
                        return 0;
                    child<QDateEdit>(*editor, "DTTARIH")->setDate(QDate(2025, 3, 14));
                    type(*editor, "TXTENO", "EFT-14");
                    type(*editor, "TXTBORC", "5000");
                    EXPECT_TRUE(editor->saveRecord());
                    return 1;
                });
                list->newRecord();
                ListModel& m = *list->model();
                // The list holds the four lines of SetUp, the purchase and the payment.
                ASSERT_EQ(m.rowCount(), 6);
                EXPECT_EQ(m.value(4, "ENO").toString(), QStringLiteral("FIS"));
                EXPECT_EQ(m.value(4, "DEPT").toString(), QStringLiteral("01")) << "the warehouse, not the kind";
                // The balance before is 1 500 - 500 = 1 000, so the purchase brings it to 4 402,80
                // and the payment of 5 000 brings it to -597,20.
                EXPECT_NEAR(m.value(4, "BAKIYE").toDouble(), 4402.80, 0.005);
                EXPECT_EQ(m.value(5, "ENO").toString(), QStringLiteral("EFT-14"));
                EXPECT_NEAR(m.value(5, "BAKIYE").toDouble(), -597.20, 0.005);
                list->reject();
            },
            chooser);
        click(*chooser, "BTNSEC");
    });
    // The statement is opened from the menu with no parent, and no message may appear.
    openVendorStatement(session(), nullptr);
    EXPECT_TRUE(messages().log().empty());
}
