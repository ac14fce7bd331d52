// The stock group list and editor: search fields beside the filter row, choosing a group for a
// stock card, the stored grid layout.
#include "stock/StockGroupScreens.h"
#include "records/ListModel.h"
#include "widgets/DataGrid.h"
#include "widgets/HeaderPanel.h"

#include "support/ScreenDriver.h"
#include "support/TestSession.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

using namespace zs;
using namespace zs::test;

namespace {
// Tests drive the stock group list screen and its editor through their widgets against a seeded
// session database. The fixture seeds five groups, including codes holding a percent sign and an
// apostrophe, and moves the working folder to the session home so saved grid layouts land there,
// putting the old folder back in TearDown. gridCodes reads the KODU column of a list's model in
// row order, and the tests compare it with the expected codes after each search, sort change or
// layout reload.
QStringList gridCodes(const RecordListScreen& list)
{
    QStringList codes;
    for (int r = 0; r < list.model()->rowCount(); ++r)
        codes << list.model()->value(r, "KODU").toString();
    return codes;
}
} // namespace

class StockGroupScreens : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        if (IsSkipped())
            return;
        // Kept for TearDown; if SetUp stops on a skip before this, it stays empty and TearDown
        // leaves the working folder alone.
        m_previous = QDir::currentPath();
        QDir::setCurrent(home()); // layout files live in the working folder
        // Later searches expect a lone "%" or a quote to find only these two codes, so both
        // characters are matched as plain text.
        for (const auto& [code, name] : QList<std::pair<QString, QString>>{
                 {"ET", "Et ürünleri"}, {"SEBZE", "Sebze"}, {"SUT", "Süt ürünleri"}, {"%", "Yüzde %"}, {"O'K", "Kuru'yemiş"}})
            db().exec("INSERT INTO SGRUP (KODU, ACIKLAMA, MODU) VALUES (:k, :a, 0)", {{"k", code}, {"a", name}});
    }
    void TearDown() override
    {
        if (!m_previous.isEmpty())
            QDir::setCurrent(m_previous);
        SessionTest::TearDown();
    }
    QString m_previous;
};

TEST_F(StockGroupScreens, SearchFieldsAndFilterRowNarrowTogether)
{
    TFSGrupListesi list(session());
    activate(list);
    EXPECT_EQ(child<QWidget>(list, "PNLBASLIK")->property("text").toString(), QStringLiteral("Stok Grup Listesi"));
    EXPECT_EQ(child<QLineEdit>(list, "FILTRE_KODU")->placeholderText(), QStringLiteral("Arama için tıklayınız"));
    // Code order by default: "%" comes before the letters.
    EXPECT_EQ(gridCodes(list), (QStringList{"%", "ET", "O'K", "SEBZE", "SUT"}));

    type(list, "TXTACIKLAMAARA", "ürün");
    EXPECT_EQ(gridCodes(list), (QStringList{"ET", "SUT"}));
    // The filter row narrows together with the description search: of ET and SUT only SUT holds an
    // "s".
    type(list, "FILTRE_KODU", "s");
    EXPECT_EQ(gridCodes(list), (QStringList{"SUT"})) << "the grid's filter stays";
    // With only the code filter "s" left, SEBZE matches as well, so the match ignores case.
    type(list, "TXTACIKLAMAARA", "");
    EXPECT_EQ(gridCodes(list), (QStringList{"SEBZE", "SUT"}));
    // The quote alone, with the filter row cleared, finds only "O'K".
    type(list, "TXTKODUARA", "'");
    type(list, "FILTRE_KODU", "");
    EXPECT_EQ(gridCodes(list), (QStringList{"O'K"}));
    type(list, "TXTKODUARA", "%");
    EXPECT_EQ(gridCodes(list), (QStringList{"%"}));
    // Return in the code search moves focus on to the description search.
    QTest::keyClick(child<QLineEdit>(list, "TXTKODUARA"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(list, "TXTACIKLAMAARA"));

    type(list, "TXTKODUARA", "");
    // Listing by description sorts "Et ürünleri", "Kuru'yemiş", "Sebze", "Süt ürünleri", "Yüzde
    // %".
    child<QComboBox>(list, "CBLISTELEME")->setCurrentText("Açıklama");
    EXPECT_EQ(gridCodes(list), (QStringList{"ET", "O'K", "SEBZE", "SUT", "%"}));
    type(list, "TXTKODUARA", "E");
    // "BTNTUMLISTE" empties the code search and brings back all five rows; the KODU footer shows
    // the row count.
    click(list, "BTNTUMLISTE");
    EXPECT_EQ(child<QLineEdit>(list, "TXTKODUARA")->text(), QString());
    EXPECT_EQ(list.model()->rowCount(), 5);
    EXPECT_EQ(list.grid()->footerText("KODU"), QStringLiteral("5"));
}

TEST_F(StockGroupScreens, ChooseModeFillsTheCardsGroup)
{
    TFSGrupListesi mainList(session());
    activate(mainList);
    EXPECT_FALSE(child<QWidget>(mainList, "BTNSEC")->isVisible());
    mainList.close();

    // The stock card editor's chooser runs modally; the user picks "SUT" and presses "Seç".
    QTimer::singleShot(0, [] {
        auto* list = qobject_cast<TFSGrupListesi*>(QApplication::activeModalWidget());
        if (!list) {
            ADD_FAILURE() << "the chooser did not open";
            return;
        }
        EXPECT_TRUE(child<QWidget>(*list, "BTNSEC")->isVisible());
        type(*list, "TXTKODUARA", "SUT");
        click(*list, "BTNSEC");
    });
    // Returns the chosen code and description as a pair, and nothing when no group is chosen.
    const auto chosen = chooseStockGroup(session(), nullptr);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->first, QStringLiteral("SUT"));
    EXPECT_EQ(chosen->second, QStringLiteral("Süt ürünleri"));

    // A double click on a row chooses it, as "Seç" does; no editor opens.
    TFSGrupListesi picker(session(), true);
    // Any dialog opened during the double click fails the test, proving no editor appears.
    picker.setDialogRunner([](QDialog*) -> int {
        ADD_FAILURE() << "a chooser's double click opened a dialog";
        return 0;
    });
    activate(picker);
    type(picker, "TXTKODUARA", "SUT");
    const QModelIndex row = picker.model()->index(0, 1);
    picker.grid()->view()->setCurrentIndex(row);
    // Emitting the signal directly skips mouse positioning on the view.
    emit picker.grid()->view()->doubleClicked(row);
    EXPECT_EQ(picker.result(), int(QDialog::Accepted));
    ASSERT_TRUE(picker.chosen());
    EXPECT_EQ(picker.chosen()->first, QStringLiteral("SUT"));

    // Only the LISTE right on "Stok", taken up by relogging, so choosing is refused with the
    // rights message.
    grant("Stok", {"LISTE"});
    relogin();
    TFSGrupListesi refused(session(), true);
    click(refused, "BTNSEC");
    EXPECT_FALSE(refused.chosen());
    EXPECT_EQ(messages().last(), QStringLiteral("Bu işlem için yetkiniz bulunmamaktadır."));
}

TEST_F(StockGroupScreens, LayoutIsStoredAndRestoredFromTheWorkingFolder)
{
    {
        TFSGrupListesi list(session());
        activate(list);
        QHeaderView* header = list.grid()->view()->horizontalHeader();
        // Hide, move, resize and sort, then save the layout through the menu action.
        list.grid()->setColumnShown("KULLANICI", false);
        header->moveSection(header->visualIndex(list.model()->columnOf("ACIKLAMA")), 0);
        header->resizeSection(list.model()->columnOf("KODU"), 77);
        list.grid()->view()->sortByColumn(list.model()->columnOf("ACIKLAMA"), Qt::DescendingOrder);
        trigger(list, "MNLISTEKAYDET");
    }
    // The layout file is named after the table and written to the working folder set in SetUp.
    ASSERT_TRUE(QFile::exists(home() + "/SGRUPListe.grid"));
    TFSGrupListesi again(session());
    activate(again);
    // KULLANICI stays hidden and ACIKLAMA comes first, as saved.
    EXPECT_EQ(again.grid()->visibleColumns(), (QStringList{"ACIKLAMA", "KODU", "SonTarihKullanici", "ID"}));
    EXPECT_EQ(again.grid()->view()->horizontalHeader()->sectionSize(again.model()->columnOf("KODU")), 77);
    // The stored descending description sort is restored too.
    EXPECT_EQ(gridCodes(again), (QStringList{"%", "SUT", "SEBZE", "O'K", "ET"}));
}

TEST_F(StockGroupScreens, EditorKeepsAUsedCodeAndSavesSilentlyWhenShown)
{
    // A stock card in group ET makes the group used, so its code is kept and its deletion refused.
    db().exec("INSERT INTO STOK (STOKKODU, GRUP) VALUES ('S1', 'ET')");
    const int id = db().scalar("SELECT ID FROM SGRUP WHERE KODU = 'ET'").toInt();
    TfSGrupIsl editor(session());
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Stok Grup Tanımlama İşlemleri"));
    ASSERT_TRUE(editor.showRecord(id));
    activate(editor);
    // Saving a shown, unchanged record gives no message.
    press(editor, Qt::Key_F5);
    EXPECT_TRUE(messages().log().empty()) << "saving a shown group says nothing";
    press(editor, Qt::Key_F8);
    type(editor, "TXTKODU", "ETX");
    type(editor, "TXTACIKLAMA", "Kırmızı et");
    // Only the description is stored; the code typed over a used group is put back to ET.
    press(editor, Qt::Key_F5);
    EXPECT_EQ(child<HeaderPanel>(editor, "PNLBASLIK")->title(), QStringLiteral("Göster"));
    EXPECT_EQ(child<QLineEdit>(editor, "TXTKODU")->text(), QStringLiteral("ET"));
    EXPECT_EQ(count("SGRUP", "KODU = 'ET' AND ACIKLAMA = 'Kırmızı et'"), 1);

    TFSGrupListesi list(session());
    for (int r = 0; r < list.model()->rowCount(); ++r)
        if (list.model()->value(r, "KODU").toString() == "ET")
            list.grid()->view()->setCurrentIndex(list.model()->index(r, 0));
    trigger(list, "MNSIL");
    // Deletion is refused with the movement warning and all five groups remain.
    EXPECT_EQ(messages().warnings(), QStringList{"- Kart Hareketi Var Hareketlerini Silin /"});
    EXPECT_EQ(count("SGRUP"), 5);
}
