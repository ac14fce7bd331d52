// Revenue and sign groups typed straight into their grids: typing is an edit with its checks,
// leaving the row posts it, a refused row keeps the user there.
#include "parties/GroupScreens.h"
#include "widgets/OutputChoiceDialog.h"

#include "support/ScreenDriver.h"
#include "support/TestSession.h"

#include <QLabel>
#include <QTableWidget>

using namespace zs;
using namespace zs::test;

namespace {
int rowOf(QTableWidget* grid, int column, const QString& text)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, column) && grid->item(r, column)->text() == text)
            return r;
    return -1;
}

// Types into a cell as the user does: the cell goes into edit, the text is committed.
void typeCell(QTableWidget* grid, int row, int column, const QString& text)
{
    grid->setCurrentCell(row, column);
    grid->item(row, column)->setText(text); // what the delegate commits when the cell is left
    QApplication::processEvents();
}

void leaveRow(QTableWidget* grid, int row)
{
    grid->setCurrentCell(row, 0);
    QApplication::processEvents(); // the post waits for the move to settle
}
} // namespace

class GroupScreens : public SessionTest {};

TEST_F(GroupScreens, RevenueGroupTypedOverKeepsItsUsedCode)
{
    db().exec("INSERT INTO GELIRGRUP (KODU, ADI, KDV) VALUES ('YY', 'Yiyecek', 10), ('IC', 'İçecek', 20)");
    db().exec("INSERT INTO URUN (KODU, GGRUP) VALUES ('U1', 'YY')");
    TfGelirGrup window(session());
    activate(window);
    QTableWidget* grid = window.grid();
    EXPECT_EQ(grid->rowCount(), 3) << "two groups and the row that appends";
    const int row = rowOf(grid, 0, "YY");
    typeCell(grid, row, 0, "YENI");
    typeCell(grid, row, 1, "Yemek");
    EXPECT_EQ(window.table().frozenCode(), QStringLiteral("YY"));
    leaveRow(grid, rowOf(grid, 0, "IC"));
    EXPECT_EQ(db().scalar("SELECT ADI FROM GELIRGRUP WHERE KODU = 'YY'").toString(), QStringLiteral("Yemek"));
    EXPECT_EQ(count("GELIRGRUP", "KODU = 'YENI'"), 0);
    EXPECT_NE(rowOf(grid, 0, "YY"), -1) << "the grid shows the code as stored";

    // A new group typed into the last row; a taken code keeps the user on the row.
    const int last = grid->rowCount() - 1;
    typeCell(grid, last, 0, "IC");
    leaveRow(grid, 0);
    EXPECT_EQ(messages().warnings(),
              QStringList{"İşlem Onaylanmadı Nedeni ?\r\nNo Kullanılmış!\r\nYeni Kodu giriniz!"});
    EXPECT_EQ(grid->currentRow(), last);
    typeCell(grid, last, 0, "TT");
    typeCell(grid, last, 2, "8");
    EXPECT_TRUE(window.postRow());
    EXPECT_EQ(db().scalar("SELECT KDV FROM GELIRGRUP WHERE KODU = 'TT'").toInt(), 8);

    // Deleting a group closes the window.
    grid->setCurrentCell(rowOf(grid, 0, "TT"), 0);
    messages().answerNext(true);
    EXPECT_TRUE(window.deleteRow());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(count("GELIRGRUP"), 2);
}

TEST_F(GroupScreens, SignGroupsShowTheirStateAndPrintTheFilteredRows)
{
    db().exec(
        "INSERT INTO TABELAGRUP (ACIKLAMA, SABAH, OGLEN, AKSAM) VALUES ('Kahvaltı', 1.5, 0, 0), ('Akşam', 0, 0, 3)");
    db().exec("INSERT INTO TABELAKISI (ACIKLAMA) VALUES ('Kahvaltı')");
    TfTabelaGrup window(session());
    activate(window);
    QTableWidget* grid = window.grid();
    const int breakfast = rowOf(grid, 1, "Kahvaltı");
    ASSERT_GE(breakfast, 0);
    EXPECT_EQ(grid->item(breakfast, 2)->text(), QStringLiteral("1,50"));
    grid->setCurrentCell(breakfast, 1);
    click(window, "BTNDUZELT");
    EXPECT_EQ(child<QLabel>(window, "PNLDURUM")->text(), QStringLiteral("Düzeltme"));
    typeCell(grid, breakfast, 1, "Sabah");
    typeCell(grid, breakfast, 3, "2,25");
    click(window, "BTNKAYDET");
    EXPECT_EQ(child<QLabel>(window, "PNLDURUM")->text(), QString());
    EXPECT_EQ(count("TABELAGRUP", "ACIKLAMA = 'Kahvaltı'"), 1) << "the sign table still finds its group";
    EXPECT_DOUBLE_EQ(db().scalar("SELECT OGLEN FROM TABELAGRUP WHERE ACIKLAMA = 'Kahvaltı'").toDouble(), 2.25);

    click(window, "BTNYENI");
    EXPECT_EQ(child<QLabel>(window, "PNLDURUM")->text(), QStringLiteral("Yeni"));
    messages().answerNext(true);
    click(window, "BTNIPTAL");
    EXPECT_EQ(child<QLabel>(window, "PNLDURUM")->text(), QString());

    child<QLineEdit>(window, "FILTRE")->setText("kahv");
    OutputChoiceDialog* printed = nullptr;
    window.setDialogRunner([&](QDialog* d) {
        printed = qobject_cast<OutputChoiceDialog*>(d);
        EXPECT_TRUE(printed);
        if (printed) {
            const ReportDataset* rows = printed->data().find("DMTabelaGrup");
            EXPECT_EQ(rows->rows.size(), 1);
            EXPECT_EQ(rows->value(0, "ACIKLAMA").toString(), QStringLiteral("Kahvaltı"));
        }
        return 0;
    });
    click(window, "BTNYAZDIR");
    EXPECT_TRUE(printed);
    EXPECT_FALSE(messages().unexpectedQuestion());
}
