/*
 * Drives the query report window over SQL files that SetUp writes into the session's query-report
 * folder, with rows from the shared report fixture. The rows and files must exist before a window
 * is built, since the tree TVRAPORLAR is expected to list all three files as soon as the window is
 * constructed. The first test follows one result through the date strip, the search box, showAll
 * and export. The second checks that a write statement and an unknown name are refused with a
 * message and leave the data and the window as they were.
 */
#include "../../core/reports/ReportDataFixture.h"
#include "reports/QueryReportWindow.h"
#include "support/ScreenDriver.h"
#include "support/TestSession.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace zs;

namespace {

class QueryReportWindowTest : public test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // When the base SetUp has marked the test skipped, nothing is inserted or written.
        if (IsSkipped())
            return;
        test::insertReportRows(db());
        // Only this query has a Tarih column; the test expects the date strip PNLTARIH for it and
        // a hidden strip for Depolar.
        writeQuery(QStringLiteral("Fisler"), "SELECT FISNO, ACIKLAMA, GTOPLAM, TARIH AS Tarih FROM STOKFIS ORDER BY FISNO");
        writeQuery(QStringLiteral("Depolar"), "SELECT KODU, ADI FROM DEPO ORDER BY KODU");
        // A DELETE saved as a report, used to check that running it is refused and that DEPO keeps
        // its 4 rows.
        writeQuery(QStringLiteral("Sil"), "DELETE FROM DEPO");
    }
    void writeQuery(const QString& name, const char* sql)
    {
        QDir().mkpath(session().folder().queryReports());
        QFile f(session().folder().queryReports() + u'/' + name + QStringLiteral(".SQL"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sql);
    }
    QWidget* child(QWidget& w, const char* name) { return w.findChild<QWidget*>(QString::fromLatin1(name)); }
    QString footerText(QueryReportWindow& w, int column)
    {
        auto* footer = w.findChild<QTableView*>(QStringLiteral("GRIDALTBILGI"));
        // The footer grid holds one row. Column 0 carries the record count and column 2 a total
        // that follows the rows shown: 1.485,16 for all three rows and 250,60 for the two in the
        // filtered span.
        return footer->model()->index(0, column).data().toString();
    }
};

} // namespace

TEST_F(QueryReportWindowTest, RunsAQueryWithFooterDateStripAndSearch)
{
    QueryReportWindow w(session());
    auto* tree = w.findChild<QTreeWidget*>(QStringLiteral("TVRAPORLAR"));
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Ozel raporlar"));
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 3);

    ASSERT_TRUE(w.runReport(QStringLiteral("Fisler")));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("LBLBASLIK"))->text(), QStringLiteral("Fisler"));
    EXPECT_FALSE(child(w, "PNLTARIH")->isHidden());
    EXPECT_EQ(footerText(w, 0), QStringLiteral("Kayıt: 3"));
    EXPECT_EQ(footerText(w, 2), QStringLiteral("1.485,16"));
    // The whole result is listed, and the date fields say so: the days it spans, not today's.
    auto* from = w.findChild<QDateEdit*>(QStringLiteral("TXTBASTARIH"));
    auto* to = w.findChild<QDateEdit*>(QStringLiteral("TXTBITTARIH"));
    EXPECT_EQ(from->date(), QDate(2025, 3, 3));
    EXPECT_EQ(to->date(), QDate(2025, 3, 15));
    test::activate(w);
    auto* apply = w.findChild<QPushButton*>(QStringLiteral("BTNUYGULA"));
    apply->setFocus();
    QTest::keyClick(apply, Qt::Key_Space); // "Uygula" on the dates as they stand lists the same rows
    // Applying the span unchanged keeps all 3 rows, because the span was set from the result's
    // first and last dates.
    EXPECT_EQ(w.printData().datasets().value(0).rows.size(), 3);
    EXPECT_EQ(from->date(), QDate(2025, 3, 3)) << "a filter keeps the dates it was given";

    w.applyDateFilter(QDate(2025, 3, 10), QDate(2025, 3, 15));
    EXPECT_EQ(w.printData().datasets().value(0).rows.size(), 2);
    EXPECT_EQ(footerText(w, 2), QStringLiteral("250,60"));
    EXPECT_EQ(w.printData().find(QStringLiteral("DMTBLBASLIK"))->value(0, QStringLiteral("secenek2")).toString(),
              QStringLiteral("Tarih: 10.03.2025 - 15.03.2025"));

    w.findChild<QLineEdit*>(QStringLiteral("TXTARA"))->setText(QStringLiteral("ıspanak"));
    // The search narrows the two date-filtered rows to one, and the footer total follows.
    EXPECT_EQ(w.printData().datasets().value(0).rows.size(), 1);
    EXPECT_EQ(footerText(w, 2), QStringLiteral("0,10"));

    w.showAll(); // ends the date filter; the search box keeps its own
    EXPECT_EQ(w.printData().datasets().value(0).rows.size(), 1);
    w.findChild<QLineEdit*>(QStringLiteral("TXTARA"))->clear();
    // With the search cleared and no date filter left, all 3 rows come back.
    EXPECT_EQ(w.printData().datasets().value(0).rows.size(), 3);

    QTemporaryDir dir;
    EXPECT_TRUE(w.exportTo(dir.filePath(QStringLiteral("fisler.xlsx"))));
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("fisler.xlsx"))).size(), 1000);

    ASSERT_TRUE(w.runReport(QStringLiteral("Depolar")));
    EXPECT_TRUE(child(w, "PNLTARIH")->isHidden());
    EXPECT_TRUE(messages().warnings().isEmpty());
}

TEST_F(QueryReportWindowTest, RefusedWritesAndMissingFilesAreSaidAndChangeNothing)
{
    QueryReportWindow w(session());
    ASSERT_TRUE(w.runReport(QStringLiteral("Depolar")));
    EXPECT_FALSE(w.runReport(QStringLiteral("Sil")));
    EXPECT_EQ(messages().last(), queryreports::refusedMessage());
    // DEPO still holds its 4 fixture rows, so the refused statement changed nothing.
    EXPECT_EQ(count(QStringLiteral("DEPO")), 4);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(w.printData().datasets().value(0).rows.isEmpty());

    EXPECT_FALSE(w.runReport(QStringLiteral("Yok")));
    EXPECT_EQ(messages().last(), QStringLiteral("Yok isimli rapor bulunamadi"));
}
