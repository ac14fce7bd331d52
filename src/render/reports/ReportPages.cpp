#include "reports/ReportPages.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <memory>

namespace zs {

namespace {

constexpr double marginMm = 12.0;
constexpr double gapMm = 3.0;
// Every report is laid out at this resolution, whatever it is printed on; each device then paints
// the same pages at its own scale. Laying out on the device itself gave the preview (a printer)
// and the saved PDF different line heights, and so different page counts.
constexpr int layoutDpi = 1200;
// Rows of the last table that go over with a closing line that would stand alone on a page.
constexpr int rowsKeptWithClosing = 2;

QPageLayout pageLayoutFor(const RenderedReport& report)
{
    return QPageLayout(QPageSize(QPageSize::A4), report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
}

// The device the layout measures text on: a PDF writer that never writes.
class LayoutDevice {
public:
    explicit LayoutDevice(const RenderedReport& report) : m_writer(&m_buffer)
    {
        m_writer.setResolution(layoutDpi);
        m_writer.setPageLayout(pageLayoutFor(report));
    }
    QPagedPaintDevice& device() { return m_writer; }

private:
    QBuffer m_buffer;
    QPdfWriter m_writer;
};

std::unique_ptr<QTextDocument> makeDocument(const QString& html, QPaintDevice& device, double width)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(&device);
    doc->setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    doc->setDocumentMargin(0);
    doc->setHtml(html);
    doc->setTextWidth(width);
    return doc;
}

QString withPage(QString html, int page, int pages)
{
    return html.replace(QLatin1String(pageToken), QString::number(page))
        .replace(QLatin1String(pageCountToken), QString::number(pages));
}

QTextTable* lastTable(QTextDocument& doc)
{
    QTextTable* last = nullptr;
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            last = table;
    return last;
}

// True when some text follows the table in the document.
bool textAfter(QTextDocument& doc, QTextTable* table)
{
    for (QTextBlock b = doc.findBlock(table->lastPosition() + 1); b.isValid(); b = b.next())
        if (!b.text().trimmed().isEmpty())
            return true;
    return false;
}

int pageOf(double y, double pageHeight)
{
    return int(std::max(0.0, y - 1) / pageHeight);
}

// The pages of a body whose last table ended on an earlier page: a page holding only the
// closing line ("Toplam 134 satır.") takes the table's last rows with it, and a page holding
// nothing is not counted.
int closingPages(QTextDocument& body, double pageHeight)
{
    int pages = std::max(1, body.pageCount());
    QTextTable* table = lastTable(body);
    if (!table || pages < 2)
        return pages;
    const int tableEnd = pageOf(body.documentLayout()->frameBoundingRect(table).bottom(), pageHeight);
    if (tableEnd >= pages - 1)
        return pages;
    if (!textAfter(body, table))
        return tableEnd + 1; // only empty lines spilled over
    const int bodyRows = table->rows() - table->format().headerRowCount();
    const int moved = std::min(rowsKeptWithClosing, bodyRows - 1);
    if (moved < 1)
        return pages;
    // Every cell of the first moved row starts on a new page, so the row and those after it go over.
    const int row = table->rows() - moved;
    for (int c = 0; c < table->columns(); ++c) {
        QTextCursor cursor = table->cellAt(row, c).firstCursorPosition();
        QTextBlockFormat format = cursor.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setBlockFormat(format);
    }
    return std::max(1, body.pageCount());
}

} // namespace

struct ReportPages::Layout {
    LayoutDevice device;
    QRectF area; // the printable area, in layout units
    double headerHeight = 0;
    double bodyHeight = 0;
    std::unique_ptr<QTextDocument> body;
    int pages = 1;

    explicit Layout(const RenderedReport& report) : device(report)
    {
        QPagedPaintDevice& d = device.device();
        area = d.pageLayout().paintRectPixels(layoutDpi);
        const double width = area.width();
        const double gap = gapMm / 25.4 * layoutDpi;
        // Measured with wide sample numbers so the body never overlaps them.
        const auto header = makeDocument(withPage(report.header, 888, 888), d, width);
        const auto footer = makeDocument(withPage(report.footer, 888, 888), d, width);
        headerHeight = report.header.isEmpty() ? 0 : header->size().height() + gap;
        const double footerHeight = report.footer.isEmpty() ? 0 : footer->size().height() + gap;
        bodyHeight = std::max(area.height() - headerHeight - footerHeight, area.height() / 4);
        body = makeDocument(withPage(report.body, 0, 0), d, width);
        body->setPageSize(QSizeF(width, bodyHeight));
        pages = closingPages(*body, bodyHeight);
    }
};

void ReportPages::setupPage(QPagedPaintDevice& device, const RenderedReport& report)
{
    device.setPageLayout(pageLayoutFor(report));
}

int ReportPages::pageCount(const RenderedReport& report)
{
    return Layout(report).pages;
}

QStringList ReportPages::pageTexts(const RenderedReport& report)
{
    const Layout layout(report);
    QStringList texts(layout.pages);
    QAbstractTextDocumentLayout* flow = layout.body->documentLayout();
    for (QTextBlock b = layout.body->begin(); b.isValid(); b = b.next()) {
        if (b.text().trimmed().isEmpty())
            continue;
        const int page = pageOf(flow->blockBoundingRect(b).top() + 2, layout.bodyHeight);
        if (page < texts.size())
            texts[page] += b.text() + u'\n';
    }
    return texts;
}

int ReportPages::paint(QPagedPaintDevice& device, const RenderedReport& report)
{
    const Layout layout(report);
    const double width = layout.area.width();
    QPagedPaintDevice& layoutDevice = const_cast<LayoutDevice&>(layout.device).device();

    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    painter.scale(device.logicalDpiX() / double(layoutDpi), device.logicalDpiY() / double(layoutDpi));
    for (int page = 0; page < layout.pages; ++page) {
        if (page > 0)
            device.newPage();
        if (!report.header.isEmpty())
            makeDocument(withPage(report.header, page + 1, layout.pages), layoutDevice, width)->drawContents(&painter);
        painter.save();
        const QRectF clip(0, page * layout.bodyHeight, width, layout.bodyHeight);
        painter.translate(0, layout.headerHeight - clip.top());
        layout.body->drawContents(&painter, clip);
        painter.restore();
        if (!report.footer.isEmpty()) {
            const auto f = makeDocument(withPage(report.footer, page + 1, layout.pages), layoutDevice, width);
            painter.save();
            painter.translate(0, layout.area.height() - f->size().height());
            f->drawContents(&painter);
            painter.restore();
        }
    }
    painter.end();
    return layout.pages;
}

bool ReportPages::writePdf(const RenderedReport& report, const QString& path, QString* error)
{
    // Only a file this call made or replaces is removed on failure, never a device such as /dev/full.
    const QFileInfo before(path);
    const bool removable = !before.exists() || before.isFile();
    QFile file(path);
    auto fail = [&](const QString& reason) {
        if (file.isOpen())
            file.close();
        if (removable)
            QFile::remove(path);
        if (error)
            *error = QStringLiteral("PDF dosyası yazılamadı: %1 (%2)").arg(path, reason);
        return false;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(file.errorString());
    int pages = 0;
    {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Zoltavik Stok"));
        setupPage(writer, report);
        pages = paint(writer, report);
    } // the writer finishes the document here
    if (pages == 0)
        return fail(QStringLiteral("sayfa çizilemedi"));
    // QFile buffers: a full disk shows at the flush, or at the close.
    if (file.error() != QFileDevice::NoError || !file.flush())
        return fail(file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    return true;
}

} // namespace zs
