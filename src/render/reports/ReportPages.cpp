#include "reports/ReportPages.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <memory>

namespace zs {

namespace {

constexpr double marginMm = 12.0;
constexpr double gapMm = 3.0;

std::unique_ptr<QTextDocument> makeDocument(const QString& html, QPagedPaintDevice& device, double width)
{
    auto doc = std::make_unique<QTextDocument>();
    // Lay out in the device's own units, or text on a high-resolution writer comes out tiny.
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

} // namespace

void ReportPages::setupPage(QPagedPaintDevice& device, const RenderedReport& report)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter));
}

int ReportPages::paint(QPagedPaintDevice& device, const RenderedReport& report)
{
    const QRectF area = device.pageLayout().paintRectPixels(device.logicalDpiY());
    const double width = area.width();
    const double gap = gapMm / 25.4 * device.logicalDpiY();

    // Measure header and footer with wide sample numbers so the body never overlaps them.
    const auto header = makeDocument(withPage(report.header, 888, 888), device, width);
    const auto footer = makeDocument(withPage(report.footer, 888, 888), device, width);
    const double headerHeight = report.header.isEmpty() ? 0 : header->size().height() + gap;
    const double footerHeight = report.footer.isEmpty() ? 0 : footer->size().height() + gap;
    const double bodyHeight = std::max(area.height() - headerHeight - footerHeight, area.height() / 4);

    const auto body = makeDocument(withPage(report.body, 0, 0), device, width);
    body->setPageSize(QSizeF(width, bodyHeight));
    const int pages = std::max(1, body->pageCount());

    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            device.newPage();
        if (!report.header.isEmpty()) {
            const auto h = makeDocument(withPage(report.header, page + 1, pages), device, width);
            h->drawContents(&painter);
        }
        painter.save();
        painter.translate(0, headerHeight);
        const QRectF clip(0, page * bodyHeight, width, bodyHeight);
        painter.translate(0, -clip.top());
        body->drawContents(&painter, clip);
        painter.restore();
        if (!report.footer.isEmpty()) {
            const auto f = makeDocument(withPage(report.footer, page + 1, pages), device, width);
            painter.save();
            painter.translate(0, area.height() - f->size().height());
            f->drawContents(&painter);
            painter.restore();
        }
    }
    painter.end();
    return pages;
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
