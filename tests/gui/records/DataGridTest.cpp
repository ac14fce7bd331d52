// The grid itself: incremental search, navigator, hidden columns in the export, its contents.
#include "widgets/DataGrid.h"
#include "records/ListModel.h"

#include "support/ScreenDriver.h"
#include "support/TestSession.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>

using namespace zs;
using namespace zs::test;

// Fixture with five warehouses, no other data.
class DataGridTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        if (IsSkipped())
            return;
        // Each code is the row count before the insert plus one, zero-padded to two digits. The
        // first name gets 01 and the fifth gets 05, in the order listed.
        for (const char* name : {"Ana Depo", "Bar", "Soğuk Hava", "Şarküteri", "İçecek"})
            db().exec("INSERT INTO DEPO (KODU, ADI) VALUES (:k, :a)",
                      {{"k", QStringLiteral("%1").arg(count("DEPO") + 1, 2, 10, QChar('0'))}, {"a", QString::fromUtf8(name)}});
    }
};

namespace {
// The warehouses by code, in a grid on the screen.
struct WarehouseGrid {
    explicit WarehouseGrid(Database& db) : model(db, byCode())
    {
        grid.setModel(&model);
        activate(grid);
    }
    // Sorted by code: 01 Ana Depo, 02 Bar, 03 Soğuk Hava, 04 Şarküteri, 05 İçecek.
    static ListQuery byCode()
    {
        ListQuery q("DEPO", {"KODU", "ADI"});
        q.setSort("KODU");
        return q;
    }
    // Declared before the grid, so the model is built first and destroyed after the grid that
    // shows it.
    ListModel model;
    DataGrid grid;
};
} // namespace

TEST_F(DataGridTest, IncrementalSearchAndNavigatorMoveTheCurrentRow)
{
    WarehouseGrid shown(db());
    ListModel& model = shown.model;
    DataGrid& grid = shown.grid;
    grid.view()->setFocus();
    grid.view()->setCurrentIndex(model.index(0, 1));
    // "so", typed from the first row, finds Soğuk Hava.
    QTest::keyClicks(grid.view(), "so");
    EXPECT_EQ(grid.currentValue("ADI"), QStringLiteral("Soğuk Hava"));
    // Waiting longer than the keyboard input interval starts a new search, so "ş" alone finds
    // Şarküteri instead of extending "so". It is sent as text with Key_unknown.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::sendKeyEvent(QTest::Click, grid.view(), Qt::Key_unknown, QStringLiteral("ş"), Qt::NoModifier);
    EXPECT_EQ(grid.currentValue("ADI"), QStringLiteral("Şarküteri"));
    click(grid, "NAVFIRST");
    EXPECT_EQ(grid.currentValue("KODU"), QStringLiteral("01"));
    click(grid, "NAVNEXT");
    EXPECT_EQ(grid.currentValue("KODU"), QStringLiteral("02"));
    click(grid, "NAVLAST");
    EXPECT_EQ(grid.currentValue("KODU"), QStringLiteral("05"));
}

TEST_F(DataGridTest, FilterButtonsLeaveNoHiddenOrHalfClearedFilter)
{
    WarehouseGrid shown(db());
    ListModel& model = shown.model;
    DataGrid& grid = shown.grid;

    // "Filtreyi Temizle" empties the cells with their clear buttons.
    grid.setFilterText("ADI", "bar");
    // Only "Bar" matches "bar".
    EXPECT_EQ(model.rowCount(), 1);
    QLineEdit* cell = grid.filterEdit("ADI");
    auto* clearButton = cell->findChild<QToolButton*>();
    ASSERT_TRUE(clearButton);
    click(grid, "NAVCLEARFILTER");
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_TRUE(cell->text().isEmpty());
    // The clear button may fade out rather than hide, so the check waits up to 2 s for it to be
    // hidden or fully transparent.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !clearButton->isVisible() || clearButton->property("opacity").toReal() == 0; }, 2000))
        << "no clear icon stays behind an empty cell";

    // Hiding the filter row ends its filter: nothing filters the list out of sight.
    grid.setFilterText("ADI", "bar");
    click(grid, "NAVFILTER");
    EXPECT_FALSE(child<QWidget>(grid, "FILTERROW")->isVisible());
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_TRUE(grid.filterText().isEmpty());
}

TEST_F(DataGridTest, ExportWritesTheVisibleColumnsOfTheFilteredRows)
{
    if (QStandardPaths::findExecutable("unzip").isEmpty())
        GTEST_SKIP() << "unzip is needed to read the workbook";
    ListQuery q("DEPO", {"KODU", "ADI", "KULLANICI"});
    q.setSort("KODU");
    ListModel model(db(), q);
    DataGrid grid;
    grid.setModel(&model);
    grid.setColumnShown("KULLANICI", false);
    // Four names hold an "a"; İçecek has none.
    grid.setFilterText("ADI", "a");
    const QString file = home() + "/liste.xlsx";
    // An empty string from exportSpreadsheet means the workbook was written.
    ASSERT_EQ(grid.exportSpreadsheet(file), QString());
    QProcess unzip;
    unzip.start("unzip", {"-p", file, "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"});
    ASSERT_TRUE(unzip.waitForFinished());
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    for (const char* shown : {"KODU", "ADI", "Ana Depo", "Bar", "Soğuk Hava", "Şarküteri"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(shown))) << shown;
    EXPECT_FALSE(xml.contains("KULLANICI")) << "hidden columns stay out";
    EXPECT_FALSE(xml.contains(QString::fromUtf8("İçecek"))) << "filtered rows stay out";
}

TEST_F(DataGridTest, CaptionsAreNeverCutAndACutCellShowsItsTextOnHover)
{
    WarehouseGrid shown(db());
    DataGrid& grid = shown.grid;
    // Declared narrower than the caption ("Depo Kodu"), narrow enough to cut "Soğuk Hava".
    grid.setColumns({{"KODU", "Depo Kodu", ListColumn::Footer::None, 20}, {"ADI", "Adı", ListColumn::Footer::None, 30}});
    QHeaderView* header = grid.view()->horizontalHeader();
    EXPECT_GE(header->sectionSize(0), header->sectionSizeHint(0)) << "the caption and its sort arrow stay whole";

    // Sends a tooltip event to the centre of the row's ADI cell and returns the tooltip's text, or
    // an empty string when no tooltip shows.
    auto hover = [&](int row) {
        const QRect cell = grid.view()->visualRect(shown.model.index(row, 1));
        QHelpEvent help(QEvent::ToolTip, cell.center(), grid.view()->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid.view()->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    grid.view()->setColumnWidth(1, 300);
    EXPECT_EQ(hover(2), QString()) << "a cell shown whole needs no tooltip";
    grid.view()->setColumnWidth(1, 30);
    // Row 2 is Soğuk Hava in code order; at width 30 it is cut, so hovering shows its whole text.
    EXPECT_EQ(hover(2), QStringLiteral("Soğuk Hava"));
}
