// The stock report screens, the code change dialog and the audit log viewer driven through their
// widgets: what each command loads, the header and strip texts, "Hareketleri", the choosers.
// With ZOLTAVIK_SCREENSHOTS set to a folder, each screen is saved there as the user sees it.
#include "records/ListModel.h"
#include "reports/AuditLogScreen.h"
#include "stock/ConsumptionLedgerScreen.h"
#include "stock/StockCodeChangeDialog.h"
#include "stock/StockCosting.h"
#include "stock/StockMovementScreen.h"
#include "stock/StockTotalsScreens.h"
#include "stock/WarehouseMovementScreen.h"
#include "widgets/DataGrid.h"
#include "widgets/OutputChoiceDialog.h"

#include "support/ScreenDriver.h"
#include "support/TestSession.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>

using namespace zs;
using namespace zs::test;

namespace {

// Reads one named column as text for every row in model order, so a test can compare a whole
// column with one QStringList. An empty model gives an empty list.
QStringList column(const ListModel& m, const QString& name)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.value(r, name).toString();
    return out;
}

// Walks every row and makes each match current in turn, so with duplicate values the last matching
// row ends up current. When nothing matches, the selection is left as it was.
void selectRow(ReportListScreen& s, const QString& columnName, const QString& value)
{
    for (int r = 0; r < s.model()->rowCount(); ++r)
        if (s.model()->value(r, columnName).toString() == value)
            s.grid()->view()->setCurrentIndex(s.model()->index(r, 0));
}

// Saves the window for the documentation when asked to.
void screenshot(QWidget& w, const char* name)
{
    // Nothing is saved unless the variable names a folder, and nothing is saved on a Postgres run.
    const QString folder = qEnvironmentVariable("ZOLTAVIK_SCREENSHOTS");
    if (folder.isEmpty() || usingPostgres())
        return;
    // List screens get one fixed 1280×560 size so their grids show a wide, even view. Other
    // widgets shrink or grow to their own content.
    if (qobject_cast<ReportListScreen*>(&w))
        w.resize(1280, 560);
    else
        w.adjustSize();
    activate(w);
    // The image is written as the given name plus ".png" inside the folder.
    w.grab().save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

} // namespace

// March of a small kitchen: flour bought into 01, some sent to 02 and used there; oil bought and
// used in 01; warehouse 03 never used.
class StockReportScreens : public SessionTest {
protected:
    void SetUp() override
    {
        // When the base class skips the test, the method returns before inserting anything into
        // the session's database.
        SessionTest::SetUp();
        if (IsSkipped())
            return;
        // Three warehouses, all with MODU 0. Warehouse 03 gets no lines below, so it shows how
        // each report treats an empty warehouse.
        for (const auto& [k, a] :
             QList<std::pair<QString, QString>>{{"01", "Ana Depo"}, {"02", "Mutfak"}, {"03", "Bar"}})
            db().exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES (:k, :a, 0)", {{"k", k}, {"a", a}});
        db().exec("INSERT INTO SGRUP (KODU, ACIKLAMA, MODU) VALUES ('KURU', 'Kuru gıda', 0)");
        // All three cards are in group KURU and use unit KİLO. UN-TAM has price 0 and no lines, so
        // it can act as the target of the code change test.
        for (const auto& [k, a, p] : QList<std::tuple<QString, QString, double>>{
                 {"UN", "Un", 12.5}, {"YAG", "Ayçiçek yağı", 40}, {"UN-TAM", "Tam buğday unu", 0}})
            db().exec("INSERT INTO STOK (STOKKODU, STOKADI, GRUP, BIRIM, SFIYAT, MODU) VALUES (:k, :a, 'KURU', 'KİLO', "
                      ":p, 0)",
                      {{"k", k}, {"a", a}, {"p", p}});
        // Balances these lines leave: UN in 01 is 10 + 10 − 5 = 15, UN in 02 is 5 − 2 = 3, and YAG
        // in 01 is 4 − 1 = 3.
        line(1, "2025-03-01", "UN", "01", "", 10, 10, "GIRIS", "ALIS");
        line(2, "2025-03-05", "UN", "01", "", 10, 14, "GIRIS", "ALIS");
        line(3, "2025-03-06", "YAG", "01", "", 4, 40, "GIRIS", "ALIS");
        // A transfer is one line with both warehouses set: received into 02 (GDEPO) and issued
        // from 01 (CDEPO).
        line(4, "2025-03-10", "UN", "02", "01", 5, 12, "CIKIS", "TRANSFER");
        line(5, "2025-03-12", "UN", "", "02", 2, 12, "CIKIS", "TUKETIM");
        line(6, "2025-03-15", "YAG", "", "01", 1, 40, "CIKIS", "TUKETIM");
        // This runs after every line is inserted, so the cost table covers all six lines of the
        // two cards that move.
        stock::costSavedLines(db(), {"UN", "YAG"}); // the cost table a saved voucher leaves
    }

    // The voucher number is used as both FISID and FISNO. TUTAR is qty × price, for example 5 × 12
    // = 60. An empty warehouse code is stored as NULL rather than an empty string.
    void line(int voucher, const char* date, const char* code, const char* in, const char* out, double qty,
              double price, const char* state, const char* kind)
    {
        db().exec("INSERT INTO STOKHAREKET (FISID, FISNO, TARIH, STOKKODU, GDEPO, CDEPO, BIRIM, ADET, FIYAT, TUTAR, "
                  "DURUM, ISLEM) VALUES (:f, :f, :t, :s, :g, :c, 'KİLO', :a, :p, :tu, :d, :i)",
                  {{"f", voucher},
                   {"t", QDate::fromString(QString::fromLatin1(date), Qt::ISODate)},
                   {"s", QString::fromLatin1(code)},
                   {"g", *in ? QVariant(QString::fromLatin1(in)) : QVariant()},
                   {"c", *out ? QVariant(QString::fromLatin1(out)) : QVariant()},
                   {"a", qty},
                   {"p", price},
                   {"tu", qty * price},
                   {"d", QString::fromLatin1(state)},
                   {"i", QString::fromLatin1(kind)}});
    }
};

TEST_F(StockReportScreens, StockValueListsTheDayAndOpensACardsMovements)
{
    StockValueScreen screen(session());
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Stok Değer Raporu"));
    EXPECT_EQ(screen.model()->rowCount(), 0) << "nothing before Listele";
    child<QDateEdit>(screen, "DTTARIH")->setDate(QDate(2025, 3, 14));
    click(screen, "BTNLISTELE");
    // 03 has no stock and stays hidden by the grid's filter.
    EXPECT_EQ(column(*screen.model(), "DEPOKODU"), (QStringList{"01", "01", "02"}));
    EXPECT_EQ(column(*screen.model(), "StokAdedi"), (QStringList{"15", "4", "3"}));
    QApplication::processEvents(); // the footer figures follow the rows
    // The total agrees with the card prices times the quantities: 15 × 12,5 + 4 × 40 + 3 × 12,5 =
    // 385.
    EXPECT_EQ(screen.grid()->footerText("SonFiyatTutar"), QStringLiteral("385,00"));
    screenshot(screen, "stock-value");

    // The card's movements: every line of it, the dates showing the days they span (not today's),
    // each line's movement in words with the card's stock after it, receipts and issues summed apart.
    std::vector<std::pair<QString, QStringList>> opened;
    // The runner stands in for exec(). Any dialog other than the movement screen is rejected
    // unseen.
    screen.setDialogRunner([&](QDialog* d) {
        auto* movements = qobject_cast<StockMovementScreen*>(d);
        if (!movements)
            return int(QDialog::Rejected);
        activate(*movements);
        // Each row becomes "FISNO HAREKET KALAN start-date". KALAN is read through data(), so the
        // text is the cell's display, and the start date is read from the screen's own field.
        const auto shown = [&] {
            QStringList rows;
            const ListModel& m = *movements->model();
            for (int r = 0; r < m.rowCount(); ++r)
                rows << QStringLiteral("%1 %2 %3 %4").arg(m.value(r, "FISNO").toString(), m.value(r, "HAREKET").toString(),
                                                           m.data(m.index(r, m.columnOf("KALAN"))).toString(),
                                                           child<QDateEdit>(*movements, "DTBAS")->date().toString("dd.MM"));
            return rows;
        };
        // The first snapshot is taken as the screen opens, before any filtering.
        opened.push_back({movements->headerText(), shown()});
        // The end date is the card's last line, 15 March, not the day the list was drawn up to.
        EXPECT_EQ(child<QDateEdit>(*movements, "DTBIT")->date(), QDate(2025, 3, 15));
        auto* filter = child<QPushButton>(*movements, "BTNTARIHFILTRELE");
        // The button gets focus and Space is pressed on it, so it is triggered through the
        // keyboard.
        filter->setFocus();
        QTest::keyClick(filter, Qt::Key_Space); // "Tarih Filtrele" on the dates as they stand
        opened.push_back({movements->headerText(), shown()});
        QApplication::processEvents(); // the footer figures follow the rows
        EXPECT_EQ(movements->grid()->footerText("GIREN"), QStringLiteral("4,00"));
        EXPECT_EQ(movements->grid()->footerText("CIKAN"), QStringLiteral("1,00"));
        return int(QDialog::Rejected);
    });
    // The list holds a single YAG row, the one in 01.
    selectRow(screen, "STOKKODU", "YAG");
    click(screen, "BTNHAREKETLERI");
    // Two snapshots mean the runner ran once, for the one movement screen opened.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].first, QStringLiteral("YAG: Ayçiçek yağı"));
    // KALAN falls from 4 to 3 after the consumption. The start date is the card's first line, 6
    // March.
    EXPECT_EQ(opened[0].second, (QStringList{"3 Alış 4 06.03", "6 Tüketim 3 06.03"}));
    EXPECT_EQ(opened[1].first, QStringLiteral("YAG : Ayçiçek yağı Tarih Aralığı 06.03.2025 - 15.03.2025"));
    EXPECT_EQ(opened[1].second, opened[0].second) << "the range shown is the range listed";

    // Without the right to print, nothing but the refusal.
    grant("Stok", {"RAPOR"});
    relogin();
    StockValueScreen refused(session());
    // Messages are cleared first so that the only message left is the refusal.
    messages().clear();
    click(refused, "BTNYAZDIR");
    EXPECT_EQ(messages().texts(), QStringList{"Bu işlem için yetkiniz bulunmamaktadır."});
}

TEST_F(StockReportScreens, InOutRemainingAllDatesAndARange)
{
    InOutRemainingScreen screen(session());
    EXPECT_EQ(screen.model()->rowCount(), 0);
    // Unlike the stock value screen, this lists 03 with a remaining quantity of 0.
    click(screen, "BTNTUMLISTE");
    EXPECT_EQ(screen.stripText(), QStringLiteral("Tüm Liste"));
    EXPECT_EQ(column(*screen.model(), "DEPOKODU"), (QStringList{"01", "01", "02", "03"}));
    // The remaining figures are UN 15 in 01, YAG 3 in 01, UN 3 in 02, and nothing in 03.
    EXPECT_EQ(column(*screen.model(), "KALANADET"), (QStringList{"15", "3", "3", "0"}));
    screenshot(screen, "in-out-remaining");

    child<QDateEdit>(screen, "DTBAS")->setDate(QDate(2025, 3, 6));
    child<QDateEdit>(screen, "DTBIT")->setDate(QDate(2025, 3, 12));
    child<QComboBox>(screen, "CBLISTELEME")->setCurrentIndex(1); // by stock code
    click(screen, "BTNTARIHFILTRELE");
    EXPECT_EQ(screen.stripText(), QStringLiteral("Tarih Aralığı 06.03.2025 - 12.03.2025"));
    EXPECT_EQ(column(*screen.model(), "STOKKODU"), (QStringList{"UN", "UN", "YAG"}));
    // QList::value() gives a default when the row or cell is absent. A missing heading row then
    // fails the comparison instead of crashing.
    EXPECT_EQ(screen.printData().find("DMTBLBASLIK")->rows.value(0).value(1).toString(), screen.stripText());
}

TEST_F(StockReportScreens, MovementScreenFromTheMainWindowStartsEmpty)
{
    // Opened with empty arguments, the screen loads nothing until a command is given.
    StockMovementScreen screen(session(), {}, {}, {});
    EXPECT_EQ(screen.headerText(), QStringLiteral("Stok Hareketleri"));
    EXPECT_EQ(screen.model()->rowCount(), 0);
    click(screen, "BTNTUMLISTE");
    EXPECT_EQ(screen.headerText(), QStringLiteral(" Tüm liste "));
    EXPECT_EQ(screen.model()->rowCount(), 6);
    child<QDateEdit>(screen, "DTBAS")->setDate(QDate(2025, 3, 5));
    child<QDateEdit>(screen, "DTBIT")->setDate(QDate(2025, 3, 10));
    click(screen, "BTNTARIHFILTRELE");
    EXPECT_EQ(screen.headerText(), QStringLiteral("Tarih Aralığı 05.03.2025 - 10.03.2025"));
    EXPECT_EQ(column(*screen.model(), "FISNO"), (QStringList{"2", "3", "4"}));
    QApplication::processEvents(); // the footer figures follow the rows
    EXPECT_EQ(screen.grid()->footerText("GIREN"), QStringLiteral("19,00")) << "receipts and issues apart";
    EXPECT_EQ(screen.grid()->footerText("CIKAN"), QStringLiteral("5,00"));
    // The range mixes two cards, so no running balance would be meaningful and KALAN stays empty.
    EXPECT_EQ(column(*screen.model(), "KALAN"), (QStringList{"", "", ""})) << "no running stock over every card";
    screenshot(screen, "stock-movements");
}

TEST_F(StockReportScreens, WarehouseTabsListTheMonth)
{
    WarehouseMovementScreen screen(session());
    QStringList tabs;
    // The tab texts are "Hepsi (Tüm Liste)" followed by one "code:name" tab per warehouse,
    // including the unused 03.
    for (int i = 0; i < screen.tabs()->count(); ++i)
        tabs << screen.tabs()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Hepsi (Tüm Liste)", "01:Ana Depo", "02:Mutfak", "03:Bar"}));
    EXPECT_EQ(child<QDateEdit>(screen, "DTBAS")->date(), QDate(2025, 3, 1));
    EXPECT_EQ(child<QDateEdit>(screen, "DTBIT")->date(), QDate(2025, 3, 31));
    // The fields open on a whole month, 1 to 31 March here, which holds all six lines.
    EXPECT_EQ(screen.model()->rowCount(), 6) << "the month the date fields show";
    screen.tabs()->setCurrentIndex(2);
    EXPECT_EQ(column(*screen.model(), "STOKADI"), (QStringList{"Un", "Un"}));
    screenshot(screen, "warehouse-movements");
    // The narrow button filters the loaded rows to the dates.
    child<QDateEdit>(screen, "DTBAS")->setDate(QDate(2025, 3, 12));
    // This copies the start date into the end date, giving the one-day range 12 to 12 March.
    click(screen, "BTNTARIHKOPYALA");
    EXPECT_EQ(child<QDateEdit>(screen, "DTBIT")->date(), QDate(2025, 3, 12));
    click(screen, "BTNTARIHSUZ");
    EXPECT_EQ(column(*screen.model(), "FISNO"), QStringList{"5"});
}

TEST_F(StockReportScreens, LedgerShowsTheChosenCardsAndPrintsTheirLines)
{
    ConsumptionLedgerScreen screen(session());
    click(screen, "BTNGOSTER");
    EXPECT_EQ(screen.model()->rowCount(), 0) << "no warehouse and no group chosen";
    // Both choices are made by text: warehouse 02 and group KURU.
    child<QComboBox>(screen, "CBDEPO")->setCurrentText("02");
    child<QComboBox>(screen, "CBHESAP")->setCurrentText("KURU");
    child<QDateEdit>(screen, "DTBAS")->setDate(QDate(2025, 3, 1));
    click(screen, "BTNGOSTER");
    // UN is the only card with lines touching 02.
    EXPECT_EQ(column(*screen.model(), "STOKKODU"), QStringList{"UN"});
    // The print data carries separate receipt and issue tables beside the listed cards.
    const ReportData data = screen.printData();
    EXPECT_EQ(data.find("DMQGIRIS")->rows.size(), 2);
    EXPECT_EQ(data.find("DMQCIKIS")->rows.size(), 2);
    // The whole list shows UN and YAG. UN-TAM, which has no lines, is not among them.
    click(screen, "BTNTUMLISTE");
    EXPECT_EQ(column(*screen.model(), "STOKKODU"), (QStringList{"UN", "YAG"}));
    screenshot(screen, "consumption-ledger");
}

TEST_F(StockReportScreens, CodeChangeReloadsItsLists)
{
    StockCodeChangeDialog dialog(session());
    // The item data is read rather than the shown text, so the list is compared by stock code.
    auto codes = [&dialog] {
        QStringList out;
        for (int i = 0; i < dialog.oldCode()->count(); ++i)
            out << dialog.oldCode()->itemData(i).toString();
        return out;
    };
    // An empty first entry leads the list, followed by the codes.
    EXPECT_EQ(codes(), (QStringList{"", "UN", "UN-TAM", "YAG"}));
    // With neither code chosen, the dialog refuses to start.
    click(dialog, "BTNBASLA");
    EXPECT_EQ(messages().last(), QStringLiteral("İki stokta seçili olmalıdır."));
    dialog.oldCode()->setCurrentIndex(dialog.oldCode()->findData("UN"));
    dialog.newCode()->setCurrentIndex(dialog.newCode()->findData("UN-TAM"));
    screenshot(dialog, "stock-code-change");
    // The confirmation question is answered yes.
    messages().answerNext(true);
    click(dialog, "BTNBASLA");
    EXPECT_EQ(messages().last(), QStringLiteral("Kod değiştirme işlemi başarıyla tamamlandı."));
    EXPECT_EQ(codes(), (QStringList{"", "UN-TAM", "YAG"})) << "the old code is gone from the lists";
    // UN's four lines (1, 2, 4 and 5) now carry the new code.
    EXPECT_EQ(count("STOKHAREKET", "STOKKODU = 'UN-TAM'"), 4);
    // The same card in both lists is refused.
    dialog.newCode()->setCurrentIndex(dialog.newCode()->findData("UN-TAM"));
    click(dialog, "BTNBASLA");
    // Asking for the same card on both sides leaves the cards as they were and asks no
    // confirmation.
    EXPECT_EQ(count("STOK", "STOKKODU = 'UN-TAM'"), 1);
    EXPECT_FALSE(messages().unexpectedQuestion());
}

TEST_F(StockReportScreens, AuditLogOpensEmptyAndSearchesWhileTyping)
{
    // Three change rows. Only the second has "KODU" in its change text, and two of them belong to
    // STOK.
    for (const auto& [table, change] : QList<std::pair<QString, QString>>{{"DEPO", "ADI: Ana --> Ana Depo/ "},
                                                                          {"STOK", "STOKKODU: UN --> UN-TAM/ "},
                                                                          {"STOK", "SFIYAT: 12 --> 12,5/ "}})
        db().exec("INSERT INTO \"LOG\" (TARIH, SAAT, KULLANICI, ISLEM, TABLO, KAYITNO, DEGISIKLIK) "
                  "VALUES (:t, '10:00:00', 'ADM: Yönetici', 'DUZENLE', :tb, '1', :d)",
                  {{"t", QDate(2025, 3, 15)}, {"tb", table}, {"d", change}});
    AuditLogScreen screen(session());
    EXPECT_EQ(screen.model()->rowCount(), 0);
    // The search runs on typing, with no button press. "KODU" matches only "STOKKODU: …".
    type(screen, "EDICINDE", "KODU");
    EXPECT_EQ(screen.model()->rowCount(), 1);
    screen.grid()->view()->setCurrentIndex(screen.model()->index(0, 0));
    // The text panel follows the selected row's DEGISIKLIK.
    EXPECT_EQ(screen.changeText()->toPlainText(), QStringLiteral("STOKKODU: UN --> UN-TAM/ "));
    type(screen, "EDICINDE", "");
    // The first filter is emptied first. Lower-case "stok" still finds both STOK rows.
    type(screen, "EDTABLO", "stok");
    EXPECT_EQ(screen.model()->rowCount(), 2);
    click(screen, "BTNTUMLISTE");
    EXPECT_EQ(screen.model()->rowCount(), 3);
    EXPECT_TRUE(screen.findChild<QAction*>("MNLISTEKAYDET"));
    // The action text is compared with its double space as it stands.
    EXPECT_EQ(screen.findChild<QAction*>("MNLISTEKAYDET")->text(), QStringLiteral("Listeyi  Kaydet"));
    screenshot(screen, "audit-log");
}
