// The department, vendor and personnel screens through their widgets: typed controls, the
// choosers of the stock voucher editor, searches with quotes, and stored text longer than a box.
#include "parties/PartyScreens.h"
#include "parties/DepartmentScreens.h"
#include "parties/PersonnelScreens.h"
#include "parties/VendorScreens.h"
#include "records/ListModel.h"
#include "widgets/DataGrid.h"

#include "../app/ModalHelper.h"
#include "support/ListDriver.h"
#include "support/ScreenDriver.h"
#include "support/TestSession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTableView>

#include <functional>

using namespace zs;
using namespace zs::test;

// SetUp works in the test's home folder and stores two persons and three vendors, one vendor title
// holding an apostrophe and another a percent sign.
class PartyScreens : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        if (IsSkipped())
            return;
        m_previous = QDir::currentPath();
        QDir::setCurrent(home()); // the lists' layout files live in the working folder
        for (const auto& [code, title] : QList<std::pair<QString, QString>>{
                 {"S01", "Zeytin Hali"}, {"S02", "Ali'nin Kasabı"}, {"S03", "Bakkal %50"}})
            db().exec("INSERT INTO SATICI (KODU, UNVANI, MODU) VALUES (:k, :u, 0)", {{"k", code}, {"u", title}});
        for (const auto& [code, name] :
             QList<std::pair<QString, QString>>{{"P01", "Zehra Kaya"}, {"P02", "Ahmet Işık"}})
            db().exec("INSERT INTO PERSONEL (KODU, ADISOYADI, MODU) VALUES (:k, :a, 0)", {{"k", code}, {"a", name}});
    }
    void TearDown() override
    {
        if (!m_previous.isEmpty())
            QDir::setCurrent(m_previous);
        SessionTest::TearDown();
    }

private:
    QString m_previous;
};

TEST_F(PartyScreens, DepartmentEditorBindsItsBoxesAndListsAsValues)
{
    TfDepartmanIsl editor(session());
    activate(editor);
    ASSERT_TRUE(editor.newRecord());
    EXPECT_EQ(child<QComboBox>(editor, "CBTUR")->currentText(), QStringLiteral("B"));
    EXPECT_TRUE(child<QCheckBox>(editor, "CHKYI")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(editor, "CHKADISYON")->isChecked());
    type(editor, "TXTKODU", "TERAS");
    type(editor, "TXTADI", "Teras");
    child<QComboBox>(editor, "CBTUR")->setCurrentText("A");
    // CBISLEMTURU stores the chosen index, not the item's text, while CBY2S stores its text 6 as a
    // number.
    child<QComboBox>(editor, "CBISLEMTURU")->setCurrentIndex(5);
    child<QComboBox>(editor, "CBY2S")->setCurrentText("6");
    child<QCheckBox>(editor, "CHKBANKET")->setChecked(true);
    child<QCheckBox>(editor, "CHKYI")->setChecked(false);
    type(editor, "TXTKDV", "8");
    // F5 saves; any message means the save was refused, and the last one is shown.
    press(editor, Qt::Key_F5);
    ASSERT_TRUE(messages().log().empty()) << messages().last().toStdString();
    QSqlQuery q = db().exec("SELECT TUR, ISLEMTURU, Y2S, BANKET, YI, KDV FROM DEPARTMAN WHERE KODU = 'TERAS'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("A"));
    EXPECT_EQ(q.value(1).toInt(), 5);
    EXPECT_EQ(q.value(2).toInt(), 6);
    // Checked boxes are stored as 1 and unchecked ones as 0.
    EXPECT_EQ(q.value(3).toInt(), 1);
    EXPECT_EQ(q.value(4).toInt(), 0);
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 8.0);
    EXPECT_FALSE(child<QComboBox>(editor, "CBTUR")->isEnabled()) << "a saved record is only shown";
    EXPECT_FALSE(child<QCheckBox>(editor, "CHKBANKET")->isEnabled());
}

TEST_F(PartyScreens, AmountBoxesShowTurkishFiguresAndStoreNumbers)
{
    TfPersonelIsl editor(session());
    activate(editor);
    ASSERT_TRUE(editor.newRecord());
    // An amount box shows two decimals, even for zero.
    EXPECT_EQ(editor.field("KREDILIMITI")->text(), QStringLiteral("0,00"));
    type(editor, "TXTKODU", "P09");
    type(editor, "TXTADISOYADI", "Deniz Er");
    type(editor, "TXTKREDILIMITI", "2500,5");
    QTest::keyClick(editor.field("KREDILIMITI"), Qt::Key_Return); // leaving shows the figure in full
    QApplication::processEvents();
    // 2500,5 is shown with a thousands dot and two decimals but is stored as the number 2500.5.
    EXPECT_EQ(editor.field("KREDILIMITI")->text(), QStringLiteral("2.500,50"));
    type(editor, "TXTINDORAN", "12");
    press(editor, Qt::Key_F5);
    ASSERT_TRUE(messages().log().empty()) << messages().last().toStdString();
    EXPECT_DOUBLE_EQ(db().scalar("SELECT KREDILIMITI FROM PERSONEL WHERE KODU = 'P09'").toDouble(), 2500.5);
    EXPECT_EQ(db().scalar("SELECT INDORAN FROM PERSONEL WHERE KODU = 'P09'").toInt(), 12);
    EXPECT_EQ(editor.field("KREDILIMITI")->text(), QStringLiteral("2.500,50"));
    EXPECT_EQ(child<QLineEdit>(editor, "TXTDEPARTMAN")->maxLength(), 20);
}

TEST_F(PartyScreens, StoredTextLongerThanItsBoxIsShownAndSavedWhole)
{
    // The title is 120 characters, longer than the 50 the box lets a user type.
    const QString title = QString(120, u'Ş');
    const int id = db().insertReturningId("INSERT INTO SATICI (KODU, UNVANI, MODU) VALUES ('S09', :u, 0) RETURNING ID",
                                          {{"u", title}});
    TfSaticiIsl editor(session());
    activate(editor);
    ASSERT_TRUE(editor.showRecord(id));
    EXPECT_EQ(editor.field("UNVANI")->text(), title);
    // F8 edits, only the phone is changed and F5 saves; the long title must come back unchanged.
    press(editor, Qt::Key_F8);
    type(editor, "TXTTEL", "0212 555 00 00");
    press(editor, Qt::Key_F5);
    EXPECT_EQ(db().scalar("SELECT UNVANI FROM SATICI WHERE ID = :id", {{"id", id}}).toString(), title);
    EXPECT_EQ(db().scalar("SELECT TEL FROM SATICI WHERE ID = :id", {{"id", id}}).toString(),
              QStringLiteral("0212 555 00 00"));
    // A new vendor is typed within the box's limit.
    press(editor, Qt::Key_F2);
    // Typed text is cut at the box's limit, so 50 of the 60 characters remain.
    type(editor, "TXTUNVANI", QString(60, u'a'));
    EXPECT_EQ(editor.field("UNVANI")->text().size(), 50);
}

TEST_F(PartyScreens, SearchesBindWhatIsTypedQuotesAndPercentSignsIncluded)
{
    // The vendor list's search boxes and its grid's filter row both narrow the rows.
    TFSaticiListesi list(session());
    activate(list);
    // The apostrophe is matched as text, so only S02 is found.
    type(list, "TXTUNVANIARA", "Ali'nin");
    EXPECT_EQ(columnValues(list, "KODU"), QStringList{"S02"});
    // %5 finds only S03, whose title holds %50.
    type(list, "TXTUNVANIARA", "%5");
    EXPECT_EQ(columnValues(list, "KODU"), QStringList{"S03"});
    type(list, "TXTUNVANIARA", "");
    list.grid()->setFilterText("UNVANI", "ALİ'N");
    EXPECT_EQ(columnValues(list, "KODU"), QStringList{"S02"}) << "the filter row folds Turkish case and binds the quote";

    // "Tüm Liste" drops the filter row; the vendor list keeps what its search fields hold.
    list.grid()->setFilterText("UNVANI", "");
    // Every code holds a 0, so this search keeps all three vendors.
    type(list, "TXTKODUARA", "0");
    list.grid()->setFilterText("UNVANI", "Zeytin");
    EXPECT_EQ(columnValues(list, "KODU"), QStringList{"S01"});
    click(list, "BTNTUMLISTE");
    EXPECT_EQ(child<QLineEdit>(list, "TXTKODUARA")->text(), QStringLiteral("0"));
    EXPECT_EQ(columnValues(list, "KODU"), (QStringList{"S01", "S02", "S03"}));
    // With 2 in the code search only S02 stays, even after the full list is asked for.
    type(list, "TXTKODUARA", "2");
    click(list, "BTNTUMLISTE");
    EXPECT_EQ(columnValues(list, "KODU"), QStringList{"S02"}) << "the search still applies";
}

TEST_F(PartyScreens, ChoosersAnswerTheCodeOfTheChosenRow)
{
    // The handler is registered before chooseVendor, which shows the vendor list as a modal
    // chooser; it picks S03 and presses BTNSEC.
    onNextModal([](QWidget* w) {
        auto* list = static_cast<RecordListScreen*>(w);
        EXPECT_EQ(list->objectName(), QStringLiteral("TFSaticiListesi"));
        EXPECT_EQ(child<QPushButton>(*w, "BTNSEC")->text(), QStringLiteral("Seç Kapat"));
        EXPECT_TRUE(child<QPushButton>(*w, "BTNSEC")->isVisible());
        // Sorted by title, the order is Ali'nin, Bakkal, Zeytin.
        EXPECT_EQ(columnValues(*list, "KODU"), (QStringList{"S02", "S03", "S01"})) << "sorted by title";
        selectRow(*list, "KODU", "S03");
        click(*w, "BTNSEC");
    });
    // The chooser answers with the code of the chosen row, not its title.
    EXPECT_EQ(chooseVendor(session(), nullptr), std::optional<QString>("S03"));

    // Persons are chosen without the choose permission; closing answers nothing.
    grant("Personel", {"LISTE"});
    onNextModal([](QWidget* w) {
        auto* list = static_cast<RecordListScreen*>(w);
        EXPECT_EQ(columnValues(*list, "KODU"), (QStringList{"P02", "P01"})) << "sorted by name";
        selectRow(*list, "KODU", "P01");
        click(*w, "BTNSEC");
    });
    EXPECT_EQ(choosePerson(session(), nullptr), std::optional<QString>("P01"));
    onNextModal([](QWidget* w) {
        EXPECT_FALSE(child<QPushButton>(*w, "BTNSEC")->isVisible()) << "a voucher only shown chooses nothing";
        click(*w, "BTNKAPAT");
    });
    // With false, the chooser is only shown: BTNSEC is hidden and closing gives no code.
    EXPECT_EQ(choosePerson(session(), nullptr, false), std::nullopt);
    EXPECT_TRUE(messages().log().empty());

    // An empty grant for Satici refuses the vendor chooser with a warning, and no modal handler is
    // registered for it.
    grant("Satici", {});
    EXPECT_EQ(chooseVendor(session(), nullptr), std::nullopt);
    EXPECT_EQ(messages().warnings(), QStringList{"Bu işlem için yetkiniz bulunmamaktadır."});
}

TEST_F(PartyScreens, AUsedCodeIsReadOnlyAndSaysWhy)
{
    // Each code is made used by a line that refers to it: BAR by a URUNHAR row, S01 by a SATCISL
    // row and P01 by a PERSISL row.
    db().exec("INSERT INTO DEPARTMAN (KODU, ADI, MODU) VALUES ('BAR', 'Bar', 0)");
    db().exec("INSERT INTO SATCISL (KODU, TARIH, BORC, ALACAK, MODU) VALUES ('S01', :d, 0, 10, 0)",
              {{"d", QDate(2026, 3, 1)}});
    db().exec("INSERT INTO PERSISL (KODU, TARIH, BORC, ALACAK, MODU) VALUES ('P01', :d, 10, 0, 0)",
              {{"d", QDate(2026, 3, 1)}});
    db().exec("INSERT INTO URUNHAR (KODU, CDEPART) VALUES ('U1', 'BAR')");
    // Each case opens one kind of editor on the used code of its table.
    struct Case {
        std::function<RecordEditor*()> open;
        QString table, code;
    };
    // Each factory makes a new editor, so every case starts from a fresh one.
    const QList<Case> cases{{[&] { return new TfDepartmanIsl(session()); }, "DEPARTMAN", "BAR"},
                            {[&] { return new TfSaticiIsl(session()); }, "SATICI", "S01"},
                            {[&] { return new TfPersonelIsl(session()); }, "PERSONEL", "P01"}};
    for (const Case& c : cases) {
        // The unique_ptr owns the editor and deletes it at the end of each pass.
        std::unique_ptr<RecordEditor> editor(c.open());
        activate(*editor);
        const int id = db().scalar("SELECT ID FROM " + c.table + " WHERE KODU = :k", {{"k", c.code}}).toInt();
        ASSERT_TRUE(editor->showRecord(id));
        // editRecord must succeed, so the read-only code comes from the code being in use, not
        // from a refused edit.
        ASSERT_TRUE(editor->editRecord());
        QLineEdit* code = editor->field("KODU");
        EXPECT_TRUE(code->isReadOnly()) << c.table.toStdString();
        // The tooltip comes from the editor kind's frozenCodeTip and must not be empty.
        EXPECT_EQ(code->toolTip(), editor->engine().kind().frozenCodeTip);
        EXPECT_FALSE(code->toolTip().isEmpty());
        // Focus must not start on the read-only code box.
        EXPECT_NE(QApplication::focusWidget(), code) << "typing starts in the first field that takes it";
        EXPECT_TRUE(editor->engine().close()) << "nothing changed, nothing asked";
    }
}
