/*
 * Renders HTML templates with section tags over a generated warehouse list and checks the
 * page-based outputs against each other. ReportPages counts and paints the pages,
 * ReportPreviewWindow shows them and saves a PDF, and a QPrinter writing PDF gives a third count.
 * manyWarehouses builds the data every test uses: one DMQDEPO dataset plus a heading. The designer
 * and ReportActions are also checked with templates that are missing or do not parse; each such
 * failure goes to the session's messages instead of producing an output.
 */
#include "reports/ReportActions.h"
#include "reports/ReportDesignerWindow.h"
#include "reports/ReportPages.h"
#include "reports/ReportPreviewWindow.h"
#include "reports/TemplateStore.h"
#include "support/TestSession.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace zs;

namespace {

ReportData manyWarehouses(int rows)
{
    ReportDataset ds{QStringLiteral("DMQDEPO"), {QStringLiteral("KODU"), QStringLiteral("ADI")}, {}};
    // Codes are zero-padded to three digits, so row 7 gets 007. Names end in the row index, which
    // rowsOn and the last-row checks look for.
    for (int i = 0; i < rows; ++i)
        ds.rows << QVariantList{QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Şarküteri Çiğ Köfte %1").arg(i)};
    ReportData data;
    data.add(ds);
    data.setHeading(QStringLiteral("Depo Listesi"));
    return data;
}

const QString listTemplate = QStringLiteral(
    "<html><body><header><b>{{#DMTBLBASLIK}}{{secenek}}{{/DMTBLBASLIK}}</b></header>"
    "<table width=\"100%\">{{#DMQDEPO}}<tr><td>{{KODU}}</td><td>{{ADI}}</td></tr>{{/DMQDEPO}}</table>"
    "<footer>Sayfa {{SAYFA}} / {{SAYFASAYISI}}</footer></body></html>");

// A list with a closing line under its table, as the default templates end.
const QString closingTemplate =
    QStringLiteral("<html><body><header><b>Depo Listesi</b></header>"
                   "<table width=\"100%\">{{#DMQDEPO}}<tr><td>{{KODU}}</td><td>{{ADI}}</td></tr>{{/DMQDEPO}}</table>"
                   "<p>Toplam {{DMQDEPO_SAYI}} depo.</p>"
                   "<footer>Sayfa {{SAYFA}} / {{SAYFASAYISI}}</footer></body></html>");

int pdfPageCount(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    // Every "/Type /Pages" also matches "/Type /Page", so the page-tree entries are subtracted. A
    // file with 3 pages and one tree node has 4 matches less 1, giving 3. Returns -1 when the file
    // cannot be read.
    return int(pdf.count("/Type /Page") - pdf.count("/Type /Pages"));
}

int rowsOn(const QString& pageText)
{
    int rows = 0;
    for (const QString& line : pageText.split(u'\n'))
        rows += line.startsWith(QStringLiteral("Şarküteri Çiğ Köfte")) ? 1 : 0;
    return rows;
}

} // namespace

class ReportWindowsTest : public test::SessionTest {};

TEST_F(ReportWindowsTest, PreviewPrinterAndPdfCountTheSamePagesAndNoPageHoldsOnlyTheClosingLine)
{
    // Every length across two page breaks: the last page always holds the last rows with the
    // closing line, never the closing line alone.
    QList<int> atTheEdge; // lengths whose last rows went over to keep the closing line company
    for (int rows = 30; rows <= 140; ++rows) {
        const RenderedReport report = renderTemplate(closingTemplate, manyWarehouses(rows), {});
        const QStringList pages = ReportPages::pageTexts(report);
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_EQ(pages.size(), ReportPages::pageCount(report));
        const QStringList lastPage = pages.last().split(u'\n');
        EXPECT_TRUE(lastPage.contains(QStringLiteral("Toplam %1 depo.").arg(rows))) << rows;
        // The last row has index rows - 1; finding it on the last page shows the closing line is
        // not standing alone there.
        EXPECT_TRUE(lastPage.contains(QStringLiteral("Şarküteri Çiğ Köfte %1").arg(rows - 1)))
            << rows << " rows: the closing line stands alone on page " << pages.size();
        int total = 0;
        for (const QString& page : pages)
            total += rowsOn(page);
        EXPECT_EQ(total, rows) << "every row printed once";
        // A last page holding one or two rows marks a length where rows were carried over onto the
        // closing line's page.
        if (pages.size() > 1 && rowsOn(pages.last()) <= 2)
            atTheEdge << rows;
    }
    ASSERT_FALSE(atTheEdge.isEmpty()) << "the lengths tried reach no page boundary";

    // At those lengths the preview (a printer), a printer's PDF and the saved PDF agree.
    QTemporaryDir dir;
    for (int rows : atTheEdge) {
        const RenderedReport report = renderTemplate(closingTemplate, manyWarehouses(rows), {});
        ReportPreviewWindow preview(report, QStringLiteral("Depo Listesi"), messages());
        const QString saved = dir.filePath(QStringLiteral("kayit%1.pdf").arg(rows));
        ASSERT_TRUE(preview.savePdf(saved));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("yazici%1.pdf").arg(rows)));
        // The printer takes the report's page setup before painting, and paint returns the number
        // of pages it produced.
        ReportPages::setupPage(printer, report);
        const int printed = ReportPages::paint(printer, report);
        EXPECT_EQ(preview.pageCount(), ReportPages::pageCount(report)) << rows;
        EXPECT_EQ(pdfPageCount(saved), preview.pageCount()) << rows;
        EXPECT_EQ(printed, preview.pageCount()) << rows;
        EXPECT_EQ(pdfPageCount(printer.outputFileName()), preview.pageCount()) << rows;
    }
}

TEST_F(ReportWindowsTest, DesignerStartsMissingFilesAndRefusesToSaveBrokenTemplates)
{
    const QString path = templatePath(session().folder(), 7);
    ReportDesignerWindow designer(path, manyWarehouses(3), {QStringLiteral("DepoListesi"), clock().now()}, messages());
    // No file exists yet at template 7's path, so the designer starts as a new file whose default
    // text holds the DMQDEPO section.
    EXPECT_TRUE(designer.isNewFile());
    EXPECT_TRUE(designer.templateText().contains(QStringLiteral("{{#DMQDEPO}}")));
    EXPECT_TRUE(designer.errorText().isEmpty());

    designer.setTemplateText(QStringLiteral("<p>\n{{#DMQDEPO}}{{KODU}}"));
    EXPECT_TRUE(designer.errorText().startsWith(QStringLiteral("Satır 2, sütun 1")));
    EXPECT_FALSE(designer.save());
    // A refused save writes no file at all.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(messages().last().contains(QStringLiteral("Satır 2, sütun 1")));

    designer.setTemplateText(listTemplate);
    EXPECT_TRUE(designer.save());
    EXPECT_EQ(readTemplateFile(path), listTemplate);

    // A later broken edit keeps the last good file.
    designer.setTemplateText(QStringLiteral("{{/DMQDEPO}}"));
    EXPECT_FALSE(designer.save());
    EXPECT_EQ(readTemplateFile(path), listTemplate);
}

TEST_F(ReportWindowsTest, PreviewPagesLongListsAndSavesAReadablePdf)
{
    const RenderedReport report = renderTemplate(listTemplate, manyWarehouses(150), {});
    ReportPreviewWindow preview(report, QStringLiteral("Depo Listesi"), messages());
    // 150 rows are expected to need at least three pages.
    EXPECT_GE(preview.pageCount(), 3);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("depo.pdf"));
    ASSERT_TRUE(preview.savePdf(pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(4) == "%PDF");
    f.close();

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The text check needs the external pdftotext tool; without it the test ends as skipped after
    // the PDF header check.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess p;
    p.start(pdftotext, {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Şarküteri Çiğ Köfte 0")));
    EXPECT_TRUE(text.contains(QStringLiteral("Şarküteri Çiğ Köfte 149")));
    // Both the first and the last page footer show the total, so the page count was filled in on
    // each of them.
    EXPECT_TRUE(text.contains(QStringLiteral("Sayfa 1 / %1").arg(preview.pageCount())));
    EXPECT_TRUE(text.contains(QStringLiteral("Sayfa %1 / %1").arg(preview.pageCount())));
    // No raw page-number marker may remain in the text.
    EXPECT_FALSE(text.contains(QStringLiteral("##SAYFA")));
}

TEST_F(ReportWindowsTest, MissingOrBrokenTemplatesAreReportedNotShown)
{
    // Template 99 is never written, so both preview and print report it as missing.
    ReportActions::preview(session(), 99, manyWarehouses(1), nullptr);
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("Rapor şablonu bulunamadı")));
    ReportActions::print(session(), 99, manyWarehouses(1), nullptr);
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("Rapor şablonu bulunamadı")));

    ASSERT_TRUE(writeTemplateFile(templatePath(session().folder(), 98), QStringLiteral("{{#DMQDEPO}}")));
    ReportActions::preview(session(), 98, manyWarehouses(1), nullptr);
    EXPECT_TRUE(messages().last().contains(QStringLiteral("Satır 1, sütun 1")));

    // Rapor is granted no rights and the session logs in again, so the only warning is the
    // refusal, not the missing template.
    grant(QStringLiteral("Rapor"), {});
    relogin();
    messages().clear();
    ReportActions::preview(session(), 99, manyWarehouses(1), nullptr);
    EXPECT_EQ(messages().warnings(), QStringList{QStringLiteral("Bu işlem için yetkiniz bulunmamaktadır.")});
}
