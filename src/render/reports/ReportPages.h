#pragma once

#include "reports/TemplateRenderer.h"

class QPagedPaintDevice;

namespace zs {

// Lays a rendered report out on A4 pages (portrait or landscape as the template asks), with its
// header and footer on every page and the page tokens replaced by "page / pages". The pages are
// found once, on a fixed layout resolution, so preview, printer and PDF break them alike; a
// closing line never stands alone on the last page (the last table rows go over with it).
class ReportPages {
public:
    // Sets the device's page size, orientation and margins from the report.
    static void setupPage(QPagedPaintDevice& device, const RenderedReport& report);
    // Paints every page; answers the page count (0 when the device could not be painted on).
    static int paint(QPagedPaintDevice& device, const RenderedReport& report);
    // The pages without painting: their count, and the body's text on each (for checks).
    static int pageCount(const RenderedReport& report);
    static QStringList pageTexts(const RenderedReport& report);
    // Writes a PDF file, checking every write and the close (a full disk is an error, not a short
    // file); answers false with a message naming the file in `error`. A regular file left half
    // written is removed.
    static bool writePdf(const RenderedReport& report, const QString& path, QString* error = nullptr);

private:
    struct Layout;
};

} // namespace zs
