// The stock card list and editor as the user drives them: Turkish search and the group-description
// sort, a new card built from the chosen group, copy, the code check on leaving the field, the
// unit list file, delete and print.
#include "records/ListModel.h"
#include "reports/ReportData.h"
#include "services/Permissions.h"
#include "stock/StockCardEditor.h"
#include "stock/StockCardKind.h"
#include "stock/StockCardList.h"
#include "stock/StockMovementScreen.h"
#include "widgets/DataGrid.h"
#include "widgets/HeaderPanel.h"
#include "widgets/InputLimits.h"
#include "widgets/OutputChoiceDialog.h"

#include "support/ScreenDriver.h"
#include "support/TestSession.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QToolTip>
#include <QUrl>

using namespace zs;
using namespace zs::test;

namespace {
// Collects STOKKODU for each model row, in the order the grid shows them.
QStringList gridCodes(const RecordListScreen& list)
{
    QStringList codes;
    for (int r = 0; r < list.model()->rowCount(); ++r)
        codes << list.model()->value(r, "STOKKODU").toString();
    return codes;
}

// Makes the row with the given code current in the grid; a code that is not present leaves the
// current row as it was.
void selectCode(RecordListScreen& list, const QString& code)
{
    for (int r = 0; r < list.model()->rowCount(); ++r)
        if (list.model()->value(r, "STOKKODU").toString() == code)
            list.grid()->view()->setCurrentIndex(list.model()->index(r, 0));
}

QString text(const QWidget& w, const QString& edit) { return child<QLineEdit>(w, edit)->text(); }

// Receives the definition file's URL instead of the desktop's editor.
class UnitListCatcher : public QObject {
    Q_OBJECT
public:
    // Each URL the handler received, in order.
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this slot by name once the object is set as the file handler, so it
    // must stay a slot of a Q_OBJECT class.
    void open(const QUrl& url) { urls << url; }
};
} // namespace

// Each test starts with three groups and five cards, all KİLO with AFIYAT 12.5. ET and KURU use
// numbers 01 and 02, and SUT uses 01.
class StockCardScreens : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        if (IsSkipped())
            return;
        // The working folder is saved before it changes, so TearDown can restore it.
        m_previous = QDir::currentPath();
        QDir::setCurrent(home()); // Stoklis.grid lives in the working folder
        for (const auto& [code, name] : QList<std::pair<QString, QString>>{
                 {"ET", "Et ürünleri"}, {"KURU", "Bakliyat ve kuru gıda"}, {"SUT", "Süt ürünleri"}})
            db().exec("INSERT INTO SGRUP (KODU, ACIKLAMA, MODU) VALUES (:k, :a, 0)", {{"k", code}, {"a", name}});
        for (const auto& [code, name, group, number] : QList<std::tuple<QString, QString, QString, QString>>{
                 {"ET01", "DANA KIYMA", "ET", "01"},
                 {"ET02", "Kuzu pirzola", "ET", "02"},
                 {"KR01", "ŞEKER", "KURU", "01"},
                 {"KR02", "Toz şeker", "KURU", "02"},
                 {"SUT01", "İnek sütü", "SUT", "01"}})
            db().exec("INSERT INTO STOK (STOKKODU, STOKADI, GRUP, SIRA, KDVORAN, BIRIM, TIPI, AFIYAT, SFIYAT, TARIH, MODU) "
                      "VALUES (:k, :a, :g, :s, 8, 'KİLO', 'S', 12.5, 0, :t, 0)",
                      {{"k", code}, {"a", name}, {"g", group}, {"s", number}, {"t", QDate(2025, 1, 6)}});
    }
    void TearDown() override
    {
        // An empty value means SetUp stopped before changing the folder, so there is nothing to
        // restore.
        if (!m_previous.isEmpty())
            QDir::setCurrent(m_previous);
        SessionTest::TearDown();
    }
    QString m_previous;
};

TEST_F(StockCardScreens, ListSearchesTurkishTextAndSortsByTheGroupsDescription)
{
    TfStokKartLis list(session());
    activate(list);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Stok Kartları / Listesi"));
    EXPECT_EQ(list.grid()->visibleColumns(),
              (QStringList{"STOKKODU", "STOKADI", "GRUP", "GRUPADI", "SIRA", "KDVORAN", "BIRIM", "BARKOD", "AFIYAT",
                           "SFIYAT", "KULLANICI", "SonTarihKullanici"}));
    // Row 0 carries ET's description from SGRUP, looked up for the card's GRUP code.
    EXPECT_EQ(list.model()->value(0, "GRUPADI").toString(), QStringLiteral("Et ürünleri"));
    // The STOKKODU footer shows the row count, 5.
    EXPECT_EQ(list.grid()->footerText("STOKKODU"), QStringLiteral("5"));

    type(list, "TXTSTOKADIARA", "şeker");
    EXPECT_EQ(gridCodes(list), (QStringList{"KR01", "KR02"})) << "\"şeker\" finds \"ŞEKER\"";
    type(list, "TXTKODUARA", "2");
    EXPECT_EQ(gridCodes(list), (QStringList{"KR02"}));
    type(list, "TXTKODUARA", "");
    type(list, "TXTSTOKADIARA", "kı");
    EXPECT_EQ(gridCodes(list), (QStringList{"ET01"})) << "ı is not i";
    type(list, "TXTSTOKADIARA", "inek");
    EXPECT_EQ(gridCodes(list), (QStringList{"SUT01"})) << "\"inek\" finds \"İnek\"";
    type(list, "TXTSTOKADIARA", "");
    type(list, "FILTRE_GRUPADI", "ÜRÜN");
    // The grid filter on GRUPADI matches ürün in both the Et and Süt descriptions, ignoring case,
    // and leaves KURU out.
    EXPECT_EQ(gridCodes(list), (QStringList{"ET01", "ET02", "SUT01"}));
    type(list, "TXTSTOKADIARA", "y");
    // With that filter still on, y matches only DANA KIYMA among the three names.
    EXPECT_EQ(gridCodes(list), (QStringList{"ET01"})) << "search fields keep the grid's filter";
    click(list, "BTNTUMLISTE");
    EXPECT_EQ(list.model()->rowCount(), 5);

    // "Listeleme" offers the columns by their captions; the header's arrow follows the choice.
    auto* sort = child<QComboBox>(list, "CBLISTELEME");
    QStringList choices;
    for (int i = 0; i < sort->count(); ++i)
        choices << sort->itemText(i);
    EXPECT_EQ(choices, (QStringList{"Stok Kodu", "Stok Adı", "Grup Kodu", "Grup Adı", "KDV Oranı"}));
    sort->setCurrentText("Grup Adı");
    // By description, Bakliyat comes before Et and Süt, so KURU's cards lead. By group code, ET,
    // KURU and SUT keep the codes' order.
    EXPECT_EQ(gridCodes(list), (QStringList{"KR01", "KR02", "ET01", "ET02", "SUT01"}));
    EXPECT_EQ(list.grid()->view()->horizontalHeader()->sortIndicatorSection(), list.model()->columnOf("GRUPADI"));
    sort->setCurrentText("Grup Kodu");
    EXPECT_EQ(gridCodes(list), (QStringList{"ET01", "ET02", "KR01", "KR02", "SUT01"}));
    EXPECT_EQ(list.model()->headerData(list.model()->columnOf("AFIYAT"), Qt::Horizontal).toString(), "Alış Fiyatı");

    // Both entries lead somewhere now: the card's movements and the recipes it is used in.
    EXPECT_TRUE(child<QWidget>(list, "BTNHAREKETLERI")->isEnabled());
    EXPECT_TRUE(child<QWidget>(list, "BTNKULRECETE")->isEnabled());
    QStringList entries;
    // A disabled entry would show the suffix (-); the expected list has none, so every popup entry
    // must be enabled.
    for (QAction* a : list.popupMenu()->actions())
        entries << a->text() + (a->isEnabled() ? "" : " (-)");
    EXPECT_EQ(entries, (QStringList{"Yeni Kayıt", "Göster", "Hareketleri", "Kullanıldığı Reçeteler",
                                    "Stok Grup Listesi", "Seçili Kayıtı Sil", "Rapor Önizleme", "Liste > Ecxel Aktar",
                                    "Yardımcı İşlemler"}));
}

TEST_F(StockCardScreens, NewCardTakesItsCodeFromTheChosenGroupAndCopiesOn)
{
    TfStokKartLis list(session());
    bool ran = false;
    // The runner receives each dialog the list opens, and the test drives it in place of the user;
    // F2 below opens the editor for a new card.
    list.setDialogRunner([&](QDialog* d) {
        ran = true;
        auto* editor = qobject_cast<TfStokKartIsl*>(d);
        if (!editor) {
            ADD_FAILURE() << "not the stock card editor";
            return 0;
        }
        activate(*editor);
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Stok Tanımlama İşlemleri"));
        EXPECT_EQ(child<HeaderPanel>(*editor, "PNLBASLIK")->title(), QStringLiteral("Yeni Kayıt"));
        auto* unit = child<QComboBox>(*editor, "CBBIRIM");
        EXPECT_EQ(unit->currentText(), QStringLiteral("KİLO"));
        EXPECT_EQ(unit->count(), 4);
        EXPECT_EQ(text(*editor, "TXTTARIH"), QStringLiteral("15.03.2025"));

        // The chooser replaces the group list window and returns ET as if it had been picked
        // there.
        editor->setGroupChooser([] { return std::optional<std::pair<QString, QString>>({"ET", "Et ürünleri"}); });
        click(*editor, "BTNGRUPLISTESI");
        EXPECT_EQ(text(*editor, "TXTGRUP"), QStringLiteral("ET"));
        EXPECT_EQ(text(*editor, "TXTGRUPADI"), QStringLiteral("Et ürünleri"));
        EXPECT_EQ(text(*editor, "TXTSIRA"), QStringLiteral("03"));
        // ET already uses numbers 01 and 02, so the next is 03, and the code is the group code
        // followed by that number.
        EXPECT_EQ(text(*editor, "TXTSTOKKODU"), QStringLiteral("ET03"));
        EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(*editor, "TXTSTOKADI"));
        EXPECT_TRUE(child<QLineEdit>(*editor, "TXTGRUP")->isReadOnly()) << "the group comes from the list only";

        type(*editor, "TXTSTOKADI", "Kuzu kıyma");
        unit->setCurrentText("ADET");
        // The % is dropped because the field keeps digits only, as the 18 saved below shows.
        type(*editor, "TXTKDVORAN", "18%");
        press(*editor, Qt::Key_F5);
        EXPECT_EQ(child<HeaderPanel>(*editor, "PNLBASLIK")->title(), QStringLiteral("Göster"));
        EXPECT_EQ(text(*editor, "TXTGRUPADI"), QStringLiteral("Et ürünleri")) << "the description stays on screen";
        // The new card's AFIYAT shows as 0,00; saving switches the editor to showing the record,
        // with the unit disabled.
        EXPECT_EQ(child<QLabel>(*editor, "PNLAFIYAT")->text(), QStringLiteral("0,00"));
        EXPECT_FALSE(unit->isEnabled());

        // F10 copies the shown card into a new record: the code steps on to ET04 and the name is
        // emptied, while KDV stays 18 and the unit goes back to KİLO.
        press(*editor, Qt::Key_F10);
        EXPECT_EQ(child<HeaderPanel>(*editor, "PNLBASLIK")->title(), QStringLiteral("Yeni Kayıt"));
        EXPECT_EQ(text(*editor, "TXTSTOKKODU"), QStringLiteral("ET04"));
        EXPECT_EQ(text(*editor, "TXTSTOKADI"), QString());
        EXPECT_EQ(text(*editor, "TXTKDVORAN"), QStringLiteral("18"));
        EXPECT_EQ(unit->currentText(), QStringLiteral("KİLO"));
        EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(*editor, "TXTSTOKADI"));
        press(*editor, Qt::Key_Escape); // a copy nobody typed into closes without a question
        return 0;
    });
    activate(list);
    press(list, Qt::Key_F2);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(messages().log().empty()) << messages().last().toStdString();
    // Only the first card is saved, with its group, number and typed values, and with TIPI S and
    // MODU 0.
    EXPECT_EQ(count("STOK", "STOKKODU = 'ET03' AND STOKADI = 'Kuzu kıyma' AND BIRIM = 'ADET' AND KDVORAN = 18 "
                            "AND SIRA = '03' AND GRUP = 'ET' AND TIPI = 'S' AND MODU = 0"),
              1);
    EXPECT_EQ(count("STOK"), 6) << "the unsaved copy left nothing";
    EXPECT_EQ(list.grid()->currentValue("STOKKODU"), QStringLiteral("ET03"));
}

TEST_F(StockCardScreens, NewCardStartsInItsNameAndItsFieldsSayTheirLimits)
{
    TfStokKartIsl editor(session());
    activate(editor);
    // newRecord must succeed before the focus and limits below can be checked.
    ASSERT_TRUE(editor.newRecord());
    auto* name = child<QLineEdit>(editor, "TXTSTOKADI");
    EXPECT_EQ(QApplication::focusWidget(), name) << "the name is typed first; the group makes code and number";

    // Nothing is cut or changed unseen: what a limit refuses is explained beside the field.
    QGuiApplication::clipboard()->setText(QString(150, u'ş'));
    name->paste();
    // 150 characters are pasted and 50 are kept; the tooltip shows the limit text at once.
    EXPECT_EQ(name->text().size(), 50);
    EXPECT_EQ(QToolTip::text(), lengthLimit(50));
    EXPECT_EQ(name->toolTip(), lengthLimit(50)) << "the limit is there to read before it is hit";
    type(editor, "TXTKDVORAN", "-5");
    // The minus sign is refused, so only 5 remains, and the tooltip gives the allowed range.
    EXPECT_EQ(text(editor, "TXTKDVORAN"), QStringLiteral("5"));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Yalnız 0 ile 99 arasında bir tam sayı yazılabilir."));
}

TEST_F(StockCardScreens, ShownCardIsEditedWithTheCodeCheckedOnLeavingTheField)
{
    TfStokKartLis list(session());
    // ET02 is made current before F6 opens it, so the editor shows that card.
    selectCode(list, "ET02");
    bool ran = false;
    list.setDialogRunner([&](QDialog* d) {
        ran = true;
        auto* editor = static_cast<TfStokKartIsl*>(d);
        activate(*editor);
        EXPECT_EQ(text(*editor, "TXTGRUPADI"), QStringLiteral("Et ürünleri")) << "handed over by the list";
        EXPECT_EQ(child<QLabel>(*editor, "PNLAFIYAT")->text(), QStringLiteral("12,50"));
        EXPECT_EQ(text(*editor, "TXTTARIH"), QStringLiteral("06.01.2025"));
        // While a card is shown, the group button and the unit list are disabled.
        EXPECT_FALSE(child<QWidget>(*editor, "BTNGRUPLISTESI")->isEnabled());
        EXPECT_FALSE(child<QWidget>(*editor, "CBBIRIM")->isEnabled());

        // F8 starts editing with the focus on the code.
        press(*editor, Qt::Key_F8);
        EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(*editor, "TXTSTOKKODU"));
        type(*editor, "TXTSTOKKODU", "ET01");
        press(*editor, Qt::Key_Return);
        QApplication::processEvents();
        // ET01 already exists, so leaving the field with Return gives the duplicate-code warning
        // and keeps the focus there.
        EXPECT_EQ(messages().warnings(), QStringList{RecordTexts::duplicateCode});
        EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(*editor, "TXTSTOKKODU"));
        type(*editor, "TXTSTOKKODU", "ET09");
        press(*editor, Qt::Key_Return);
        QApplication::processEvents();
        // ET09 is free: no further warning appears, and the focus moves on to TXTSIRA.
        EXPECT_EQ(messages().warnings().size(), 1);
        EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(*editor, "TXTSIRA"));

        editor->setGroupChooser([] { return std::optional<std::pair<QString, QString>>({"SUT", "Süt ürünleri"}); });
        click(*editor, "BTNGRUPLISTESI");
        EXPECT_EQ(text(*editor, "TXTSTOKKODU"), QStringLiteral("ET09")) << "typed text survives the group choice";
        // SUT only uses 01, so the number becomes 02 while the typed code ET09 is kept.
        EXPECT_EQ(text(*editor, "TXTSIRA"), QStringLiteral("02"));
        press(*editor, Qt::Key_F5);
        EXPECT_EQ(child<HeaderPanel>(*editor, "PNLBASLIK")->title(), QStringLiteral("Göster"));
        return 0;
    });
    activate(list);
    press(list, Qt::Key_F6);
    ASSERT_TRUE(ran);
    // The original card's AFIYAT of 12.5 is kept on the saved record.
    EXPECT_EQ(count("STOK", "STOKKODU = 'ET09' AND GRUP = 'SUT' AND SIRA = '02' AND AFIYAT = 12.5"), 1);
}

TEST_F(StockCardScreens, UnitButtonOpensTheUnitListFile)
{
    TfStokKartIsl editor(session());
    UnitListCatcher catcher;
    // File URLs go to the catcher's open slot until the handler is unset, so the test records the
    // path instead of launching an editor.
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    click(editor, "BTNBIRIMLISTE");
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(catcher.urls.size(), 1);
    // The unit list is expected under the session home, in Tanim/StokBirim.txt.
    EXPECT_EQ(catcher.urls.first().toLocalFile(), QDir(home()).filePath("Tanim/StokBirim.txt"));
}

TEST_F(StockCardScreens, DeleteRefusesAUsedCardAndPrintCarriesTheFilter)
{
    // A movement and a recipe line for KR01 make it a used card.
    db().exec("INSERT INTO STOKHAREKET (STOKKODU) VALUES ('KR01')");
    db().exec("INSERT INTO RECETE (STOKKODU) VALUES ('KR01')");
    TfStokKartLis list(session());
    activate(list);
    selectCode(list, "KR01");
    trigger(list, "MNSIL");
    // Both blocking reasons are listed in one warning, and KR01 stays.
    EXPECT_EQ(messages().warnings(),
              QStringList{"-Stok Fişi Hareketi Var Hareketlerini Silin /-Reçetesi Hareketi Var Silinemez /  "});
    selectCode(list, "KR02");
    // KR02 is unused, so answering Yes to the question deletes it from the grid.
    messages().answerNext(true);
    trigger(list, "MNSIL");
    EXPECT_EQ(gridCodes(list), (QStringList{"ET01", "ET02", "KR01", "SUT01"}));

    // With KR02 gone, e matches ŞEKER and İnek sütü, so the print data carries KR01 and SUT01.
    type(list, "FILTRE_STOKADI", "e");
    bool shown = false;
    list.setDialogRunner([&](QDialog* d) {
        shown = true;
        auto* dialog = qobject_cast<OutputChoiceDialog*>(d);
        EXPECT_TRUE(dialog);
        if (!dialog)
            return 0;
        const ReportDataset* rows = dialog->data().find("DMQSTOK");
        EXPECT_TRUE(rows && rows->rows.size() == 2);
        // Sorted by group description, Bakliyat's card KR01 comes first in the printed rows.
        EXPECT_EQ(rows ? rows->value(0, "GRUPADI").toString() : QString(), QStringLiteral("Bakliyat ve kuru gıda"));
        // The heading dataset describes the active filter in words.
        EXPECT_EQ(dialog->data().find("DMTBLBASLIK")->value(0, "secenek").toString(),
                  QStringLiteral("Stok Adı içinde \"e\""));
        EXPECT_EQ(child<QLabel>(*dialog, "LBLRAPORADI")->text(), QStringLiteral("Stok Listesi"));
        return 0;
    });
    child<QComboBox>(list, "CBLISTELEME")->setCurrentText("Grup Adı");
    // F12 opens the output choice with the data as the grid shows it.
    press(list, Qt::Key_F12);
    EXPECT_TRUE(shown);
}

TEST_F(StockCardScreens, MovementsShowTheCurrentCardsLinesUnderItsName)
{
    // The later day is inserted first. Because the screen's first row is the earlier day, the
    // screen orders by date, not by insertion.
    for (const QDate& day : {QDate(2025, 3, 2), QDate(2025, 3, 1)})
        db().exec("INSERT INTO STOKHAREKET (STOKKODU, TARIH, ADET) VALUES ('KR01', :t, 1)", {{"t", day}});
    TfStokKartLis list(session());
    QStringList seen;
    list.setDialogRunner([&](QDialog* d) {
        auto* screen = qobject_cast<StockMovementScreen*>(d);
        EXPECT_TRUE(screen);
        if (screen)
            seen << screen->windowTitle() << screen->headerText() << screen->model()->value(0, "TARIH").toString().left(10)
                 << QString::number(screen->model()->rowCount());
        return 0;
    });
    selectCode(list, "KR01");
    click(list, "BTNHAREKETLERI");
    // The title is the card's name, the header joins code and name, and both inserted lines are
    // listed.
    EXPECT_EQ(seen, (QStringList{"ŞEKER", "KR01: ŞEKER", "2025-03-01", "2"}));

    // With LISTE only, the movements menu entry gives the common permission refusal instead of
    // opening the screen.
    grant("Stok", {"LISTE"});
    relogin();
    TfStokKartLis refused(session());
    selectCode(refused, "KR01");
    trigger(refused, "MNHAREKETLERI");
    EXPECT_EQ(messages().warnings(), QStringList{QString::fromUtf8(Permissions::refusal)});
}

#include "StockCardScreensTest.moc"
