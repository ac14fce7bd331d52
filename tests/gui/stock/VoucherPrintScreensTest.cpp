// A voucher's F12 on a workstation that prints directly (no "YaziciBul=1") but has no printer
// chosen: the printer choice offers the preview, from which the voucher is saved as a PDF, and a
// print that went nowhere writes nothing into the workstation's settings file.
#include "reports/PrinterChoiceDialog.h"
#include "reports/ReportPreviewWindow.h"
#include "reports/TemplateStore.h"
#include "stock/StockVoucherEditor.h"
#include "stock/VoucherSave.h"

#include "support/ScreenDriver.h"
#include "support/TestSession.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>

using namespace zs;
using namespace zs::test;

class VoucherPrintScreens : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // When the base setup marks the test as skipped, the fixture returns before anything is
        // inserted.
        if (IsSkipped())
            return;
        db().exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES ('01', 'Ana Depo', 0)");
        db().exec("INSERT INTO SATICI (KODU, UNVANI, MODU) VALUES ('S01', 'Ege Gıda', 0)");
        db().exec("INSERT INTO STOK (STOKKODU, STOKADI, KDVORAN, BIRIM, MODU) VALUES ('UN', 'Un', 1, 'KİLO', 0)");
        stock::VoucherSaveRequest r;
        // The header names the warehouse '01' and the vendor 'S01' inserted just above, so those
        // inserts must come before the voucher is saved.
        r.voucher.header = {QDate(2025, 3, 14), stock::nextVoucherNumber(db()), {}, "ALIS", "01", {}, "S01", {}, {}, {},
                            {}};
        // The line's stock code and unit match the 'UN' row in STOK.
        r.voucher.lines << stock::VoucherLine{
            "UN", {}, "KİLO", Amount::fromDouble(1), Amount::fromDouble(12.5), Amount::fromDouble(225.5), {}, {}};
        voucher = stock::saveVoucher(session(), r).id;
        // The report row's ID 41 is the same number the template file is stored under below, which
        // ties the 'ALIS' report to that file.
        db().exec("INSERT INTO RAPOR (ID, FISID, RAPORADI, RAPORICERIK, AKTIF, SIRA, MODUL) "
                  "VALUES (41, 41, 'ALIS', 'Alış Fişi', 1, 1, 'S')");
        writeTemplateFile(templatePath(session().folder(), 41),
                          "<html><body><p>{{#DMQSTOKFIS}}{{FISNO}}{{/DMQSTOKFIS}}</p><table>{{#DMQStFsHareket}}"
                          "<tr><td>{{STOKKODU}}</td><td>{{KDVTUTAR}}</td><td>{{TUTAR}}</td></tr>"
                          "{{/DMQStFsHareket}}</table></body></html>");
    }
    // An unreadable or absent settings file reads as "(none)", so a file missing both before and
    // after still compares equal.
    QByteArray workstationFile()
    {
        QFile f(session().workstation().path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    int voucher = 0;
};

TEST_F(VoucherPrintScreens, WithoutAPrinterF12OffersThePreviewAndWritesNothing)
{
    const QByteArray before = workstationFile();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fis.pdf"));
    // The runner captures this by reference, so changing it before the second F12 changes which
    // button the printer choice gets.
    QString answer = QStringLiteral("BTNONIZLEME");
    QStringList seen;
    TfStokFisIsl editor(session());
    editor.setDialogRunner([&](QDialog* d) {
        if (auto* choice = qobject_cast<PrinterChoiceDialog*>(d)) {
            seen << QStringLiteral("printer choice");
            EXPECT_TRUE(child<QPushButton>(*choice, "BTNONIZLEME")->isEnabled());
            // The no-printer label and the disabled print button are checked only when the machine
            // lists no printers at all.
            if (QPrinterInfo::availablePrinterNames().isEmpty()) { // says why it cannot print
                EXPECT_FALSE(child<QLabel>(*choice, "LBLYAZICIYOK")->isHidden());
                EXPECT_FALSE(child<QPushButton>(*choice, "BTNYAZDIR")->isEnabled());
            }
            click(*choice, answer);
            // Returning the dialog's result after the click lets the editor act on the choice as
            // if the dialog had run.
            return choice->result();
        }
        if (auto* preview = qobject_cast<ReportPreviewWindow*>(d)) {
            seen << QStringLiteral("preview");
            EXPECT_TRUE(preview->savePdf(pdf));
            return 0;
        }
        ADD_FAILURE() << "unexpected dialog " << d->objectName().toStdString();
        return 0;
    });
    ASSERT_TRUE(editor.showRecord(voucher));
    activate(editor);
    press(editor, Qt::Key_F12);
    // The order shows the preview came from the printer choice, and no other dialog opened in
    // between.
    EXPECT_EQ(seen, (QStringList{"printer choice", "preview"}));
    // More than 1000 bytes means a real document was written, not an empty file.
    EXPECT_GT(QFileInfo(pdf).size(), 1000) << "the voucher saved as a PDF";

    answer = QStringLiteral("BTNKAPAT"); // asked again, nothing chosen: nothing printed, nothing kept
    press(editor, Qt::Key_F12);
    // The second F12 adds only the printer choice, because closing it opens no preview.
    EXPECT_EQ(seen.size(), 3);
    EXPECT_EQ(workstationFile(), before) << "no [Yazicilar] key of a print that went nowhere";
    EXPECT_TRUE(messages().warnings().isEmpty()) << messages().warnings().join(" | ").toStdString();
}
