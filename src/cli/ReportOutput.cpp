/*
 * Picks the template a batch print uses and renders it into a PDF; ReportCommands calls
 * chooseTemplate first and hands the chosen entry to writeReportPdf.
 */
#include "cli/ReportOutput.h"

#include "charts/ChartBuilder.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "reports/ReportPages.h"
#include "reports/TemplateRenderer.h"
#include "services/Session.h"

#include <QTextStream>

namespace zs::cli {

TemplateEntry chooseTemplate(Database& period, const QString& name, const QString& requested)
{
    if (!requested.isEmpty()) {
        bool ok = false;
        // Text that is not a number, such as "abc", fails toInt and is reported the same way as an
        // unregistered number.
        const int id = requested.toInt(&ok);
        const auto entry = ok ? findTemplate(period, id) : std::nullopt;
        if (!entry)
            throw UserError(QStringLiteral("%1 numaralı şablon kayıtlı değil.").arg(requested));
        // The comparison ignores case, and a registered template of another report is refused.
        if (entry->reportName.compare(name, Qt::CaseInsensitive) != 0)
            throw UserError(QStringLiteral("%1 numaralı şablon \"%2\" raporunun şablonu, \"%3\" raporunun değil.")
                                .arg(requested, entry->reportName, name));
        return *entry;
    }
    const QList<TemplateEntry> active = activeTemplates(period, name);
    if (active.isEmpty())
        throw UserError(QStringLiteral("\"%1\" raporunun etkin şablonu yok.").arg(name));
    // Without a number, the first entry activeTemplates returns is used.
    return active.first();
}

void writeReportPdf(Session& session, const TemplateEntry& entry, const ReportData& data, const QString& pdf)
{
    const QString path = templatePath(session.folder(), entry.id);
    const std::optional<QString> text = readTemplateFile(path);
    if (!text)
        throw UserError(QStringLiteral("Rapor şablonu bulunamadı: %1").arg(path));
    RenderOptions options;
    options.reportName = entry.reportName;
    // The print time comes from the session's clock, not from the system time directly.
    options.printedAt = session.clock().now();
    options.chartPicture = charts::chartDataUrl;
    const RenderedReport rendered = renderTemplate(*text, data, options);
    if (rendered.error)
        throw UserError(QStringLiteral("Şablonda hata (%1): %2").arg(path, rendered.error->text()));
    // Missing names only raise a warning on stderr; the PDF is still written.
    if (!rendered.missing.isEmpty())
        QTextStream(stderr) << "Uyarı: şablonun istediği ama veride olmayan adlar: "
                            << rendered.missing.join(QStringLiteral(", ")) << '\n';
    QString error;
    if (!ReportPages::writePdf(rendered, pdf, &error))
        throw UserError(error);
}

} // namespace zs::cli
