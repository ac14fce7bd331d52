// The template list and editor driven through their widgets, and the query window's print.
#include "../../core/reports/ReportDataFixture.h"
#include "records/ListModel.h"
#include "reports/QueryReportWindow.h"
#include "reports/ReportRegistryScreens.h"
#include "widgets/DataGrid.h"
#include "widgets/OutputChoiceDialog.h"

#include "support/ScreenDriver.h"
#include "support/TestSession.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

using namespace zs;
using namespace zs::test;

namespace {
// Collects the FISID of each row in the list's model, in grid order, so tests can compare what the
// list shows.
QStringList numbers(const RecordListScreen& list)
{
    QStringList ids;
    for (int r = 0; r < list.model()->rowCount(); ++r)
        ids << list.model()->value(r, "FISID").toString();
    return ids;
}

class ReportRegistry : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // Three templates share the name DepoListesi, one of them with AKTIF 0, and one belongs to
        // StokGrup. A list opened for DepoListesi is expected to show only 7 and 9.
        db().exec("INSERT INTO RAPOR (ID, FISID, RAPORADI, RAPORICERIK, AKTIF, SIRA, MODUL, MODU) VALUES "
                  "(7, 7, 'DepoListesi', 'Liste', 1, 2, 'S', 0), (8, 8, 'DepoListesi', 'Kapalı', 0, 1, 'S', 0), "
                  "(9, 9, 'DepoListesi', 'Özet', 1, 1, 'S', 0), (10, 10, 'StokGrup', 'Grup', 1, 0, 'S', 0)");
    }
};
} // namespace

TEST_F(ReportRegistry, ListOfAReportNameAddsATemplateUnderThatName)
{
    TFRaporListesi list(session(), "DepoListesi", {});
    EXPECT_EQ(list.objectName(), QStringLiteral("TFRaporListesi"));
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Rapor  Listesi - DepoListesi"));
    EXPECT_EQ(numbers(list), (QStringList{"7", "9"})) << "the report name's active templates";
    EXPECT_EQ(child<QPushButton>(list, "BTNRAPORDUZENLE")->text(), QStringLiteral("Rapor Düzenle"));

    bool edited = false;
    // The runner receives the dialog the list opens, so the test drives the editor in place of a
    // user; returning 0 ends it.
    list.setDialogRunner([&](QDialog* d) {
        auto* editor = qobject_cast<TfRaporIsl*>(d);
        EXPECT_TRUE(editor);
        if (!editor)
            return 0;
        edited = true;
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Rapor Tanımlama İşlemleri"));
        // The seeded FISIDs end at 10, and the new template is offered 11.
        EXPECT_EQ(child<QLineEdit>(*editor, "TXTFISID")->text(), QStringLiteral("11"));
        EXPECT_EQ(child<QLineEdit>(*editor, "TXTRAPORADI")->text(), QStringLiteral("DepoListesi"));
        EXPECT_TRUE(editor->activeBox()->isChecked());
        EXPECT_TRUE(editor->activeBox()->isEnabled());
        activate(*editor);
        // The x is dropped, leaving 12, which is the number saved below as both ID and FISID.
        type(*editor, "TXTFISID", "1x2"); // the number takes digits only
        EXPECT_EQ(child<QLineEdit>(*editor, "TXTFISID")->text(), QStringLiteral("12"));
        type(*editor, "TXTRAPORICERIK", "Kısa liste");
        press(*editor, Qt::Key_F5);
        EXPECT_EQ(editor->engine().mode(), RecordEngine::Show);
        EXPECT_FALSE(editor->activeBox()->isEnabled()) << "a saved record is shown read-only";
        return 0;
    });
    activate(list);
    press(list, Qt::Key_F2);
    ASSERT_TRUE(edited);
    EXPECT_TRUE(messages().warnings().isEmpty()) << messages().last().toStdString();
    EXPECT_EQ(count("RAPOR", "ID = 12 AND FISID = 12 AND RAPORADI = 'DepoListesi' AND AKTIF = 1"), 1);
    // The saved template joins the list and becomes its current row.
    EXPECT_EQ(numbers(list), (QStringList{"7", "9", "12"}));
    EXPECT_EQ(list.grid()->currentKey(), QStringLiteral("12"));

    click(list, "BTNTUMLISTE");
    // The full list adds the inactive template 8 and the StokGrup template 10 to 7, 9 and 12.
    EXPECT_EQ(numbers(list).size(), 5);
}

TEST_F(ReportRegistry, DesignWithoutTheAddRightIsRefusedSilently)
{
    // Only LISTE and SEC remain for Rapor, so neither the design button nor the MNRAPOR menu entry
    // may open the editor or show a message.
    revokeAll();
    grant("Rapor", {"LISTE", "SEC"});
    TFRaporListesi list(session(), {}, {});
    bool opened = false;
    list.setDialogRunner([&](QDialog*) {
        opened = true;
        return 0;
    });
    click(list, "BTNRAPORDUZENLE");
    trigger(list, "MNRAPOR");
    EXPECT_FALSE(opened);
    EXPECT_TRUE(messages().log().empty());
}

TEST_F(ReportRegistry, QueryWindowPrintsThroughTheOutputChoiceOfItsName)
{
    // The query file and one RAPOR row both use the name Depolar, which is how the print dialog
    // finds its template.
    test::insertReportRows(db());
    QDir().mkpath(session().folder().queryReports());
    QFile f(session().folder().queryReports() + QStringLiteral("/Depolar.SQL"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("SELECT KODU, ADI FROM DEPO ORDER BY KODU");
    f.close();
    db().exec("INSERT INTO RAPOR (ID, FISID, RAPORADI, RAPORICERIK, AKTIF, SIRA, MODUL) VALUES "
              "(20, 20, 'Depolar', 'Depolar', 1, 1, 'S')");

    QueryReportWindow w(session());
    ASSERT_TRUE(w.runReport("Depolar"));
    // The search leaves one DEPO row, and the print data is expected to carry just that row in
    // DMQSorgu.
    w.findChild<QLineEdit*>("TXTARA")->setText("bar");
    int shown = 0;
    w.setDialogRunner([&](QDialog* d) {
        auto* dialog = qobject_cast<OutputChoiceDialog*>(d);
        EXPECT_TRUE(dialog);
        if (!dialog)
            return 0;
        ++shown;
        EXPECT_EQ(child<QLabel>(*dialog, "LBLRAPORADI")->text(), QStringLiteral("Depolar"));
        EXPECT_EQ(dialog->templates()->count(), 1);
        // Template 20 is the only RAPOR row named Depolar, so it is the one chosen.
        EXPECT_EQ(dialog->chosenTemplateId(), 20);
        EXPECT_EQ(dialog->data().find("DMQSorgu")->rows.size(), 1) << "the rows the grid shows";
        return 0;
    });
    click(w, "BTNYAZDIR");
    EXPECT_EQ(shown, 1);

    // A query without templates opens the dialog empty; its template list stays reachable.
    db().exec("DELETE FROM RAPOR");
    // With RAPOR emptied, the same window prints again: preview is disabled while design stays
    // enabled.
    w.setDialogRunner([&](QDialog* d) {
        auto* dialog = qobject_cast<OutputChoiceDialog*>(d);
        ++shown;
        EXPECT_EQ(dialog->templates()->count(), 0);
        EXPECT_FALSE(child<QWidget>(*dialog, "BTNONIZLEME")->isEnabled());
        EXPECT_TRUE(child<QWidget>(*dialog, "BTNTASARIM")->isEnabled());
        return 0;
    });
    click(w, "BTNYAZDIR");
    EXPECT_EQ(shown, 2);
}

TEST_F(ReportRegistry, OutputChoiceOpensTheTemplateListOnlyWithTheEditRight)
{
    revokeAll();
    // SEC and YAZDIR are granted without the edit right, so the design button only warns with the
    // refusal text.
    grant("Rapor", {"SEC", "YAZDIR"});
    OutputChoiceDialog dialog(session(), "DepoListesi", {});
    click(dialog, "BTNTASARIM");
    EXPECT_EQ(messages().warnings(), (QStringList{"Bu işlem için yetkiniz bulunmamaktadır."}));
}
