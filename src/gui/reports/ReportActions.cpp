/*
 * Turns a report template and a screen's data into output. Each action reads the template file
 * through renderFile, which fills it with the data and with the session's print time, chart drawer
 * and report name, and warns and stops when the file is missing or broken. The filled report then
 * goes to the preview window or to a printer; the designer instead gets the same options
 * unrendered. printWith keeps a printer per workstation under the template's file name and asks
 * for one only when none is kept or the kept one is gone. printByWorkstation chooses between the
 * output choice dialog and the first active template.
 */
#include "reports/ReportActions.h"

#include "charts/ChartBuilder.h"
#include "reports/PrinterChoiceDialog.h"
#include "reports/ReportDesignerWindow.h"
#include "reports/ReportPages.h"
#include "reports/ReportPreviewWindow.h"
#include "reports/ReportRegistryScreens.h"
#include "reports/TemplateRenderer.h"
#include "reports/TemplateStore.h"
#include "services/Session.h"
#include "widgets/OutputChoiceDialog.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace zs::ReportActions {

namespace {

// Builds the options shared by preview, print and designer. The print time comes from the session
// clock and charts are drawn by charts::chartDataUrl. The report name is set only when the
// template id is found in the database; otherwise it keeps RenderOptions' default.
RenderOptions optionsFor(Session& session, int templateId)
{
    RenderOptions options;
    options.printedAt = session.clock().now();
    options.chartPicture = charts::chartDataUrl;
    if (const auto entry = findTemplate(session.db(), templateId))
        options.reportName = entry->reportName;
    return options;
}

QString missingMessage(const QString& path)
{
    return QStringLiteral("Rapor şablonu bulunamadı: %1\n\"Rapor Düzenle\" ile yeni bir şablon tasarlayabilirsiniz.").arg(path);
}

// The filled template, or nullopt after telling the user why there is none.
std::optional<RenderedReport> renderFile(Session& session, int templateId, const ReportData& data)
{
    const QString path = templatePath(session.folder(), templateId);
    const std::optional<QString> text = readTemplateFile(path);
    if (!text) {
        session.messages().warning(missingMessage(path));
        return std::nullopt;
    }
    RenderedReport report = renderTemplate(*text, data, optionsFor(session, templateId));
    if (report.error) {
        session.messages().warning(
            QStringLiteral("Rapor şablonunda hata var: %1\n%2").arg(path, report.error->text()));
        return std::nullopt;
    }
    return report;
}

} // namespace

// Returns true in this code, so callers that check it offer the template actions.
bool available() { return true; }

// Needs the Rapor/SEC right before anything is rendered. The window title falls back to the
// template's file name when the id has no database entry.
void preview(Session& session, int templateId, const ReportData& data, QWidget* parent)
{
    if (!session.permit(QStringLiteral("Rapor"), QStringLiteral("SEC")))
        return;
    const auto report = renderFile(session, templateId, data);
    if (!report)
        return;
    const auto entry = findTemplate(session.db(), templateId);
    ReportPreviewWindow window(*report, entry ? entry->title : templateFileName(templateId), session.messages(), parent);
    window.exec();
}

void design(Session& session, int templateId, const ReportData& data, QWidget* parent)
{
    // Editing a template needs the add right; a refusal is silent here, as in the template list.
    if (!session.permissions().allowed(QStringLiteral("Rapor"), QStringLiteral("EKLE")))
        return;
    ReportDesignerWindow window(templatePath(session.folder(), templateId), data, optionsFor(session, templateId),
                                session.messages(), parent);
    window.exec();
}

void print(Session& session, int templateId, const ReportData& data, QWidget* parent)
{
    printWith(session, templateId, data, parent, {});
}

// Rendering comes first, so a missing or broken template stops before any printer is asked for.
// Example: the workstation keeps "X" for this file name but X is uninstalled. The user is warned,
// the choice dialog opens, and if "Y" is picked and paint returns more than 0, Y is stored for the
// key.
void printWith(Session& session, int templateId, const ReportData& data, QWidget* parent, const DialogRunner& run)
{
    const auto report = renderFile(session, templateId, data);
    if (!report)
        return;
    // Runs dialogs through the test runner when one is given, otherwise modally with exec().
    const auto show = [&run](QDialog* d) { return run ? run(d) : d->exec(); };
    const QString key = templateFileName(templateId);
    QString printer = rememberedPrinter(session.workstation(), key);
    if (!printer.isEmpty() && QPrinterInfo::printerInfo(printer).isNull()) {
        // The remembered printer was removed from this computer: ask once more.
        session.messages().warning(
            QStringLiteral("Bu rapor için seçilmiş \"%1\" yazıcısı artık kurulu değil; yeni bir yazıcı seçiniz.").arg(printer));
        printer.clear();
    }
    const bool chosenNow = printer.isEmpty();
    if (chosenNow) {
        const PrinterChoiceDialog::Choice choice = PrinterChoiceDialog::ask(parent, show);
        // Preview shows the filled report and returns without remembering a printer. Any other
        // kind than Printer, or a Printer choice with no name, is treated as a cancel.
        if (choice.kind == PrinterChoiceDialog::Choice::Kind::Preview) {
            const auto entry = findTemplate(session.db(), templateId);
            ReportPreviewWindow window(*report, entry ? entry->title : key, session.messages(), parent);
            show(&window);
            return;
        }
        if (choice.kind != PrinterChoiceDialog::Choice::Kind::Printer || choice.printer.isEmpty())
            return;
        printer = choice.printer;
    }
    QPrinter device(QPrinterInfo::printerInfo(printer), QPrinter::HighResolution);
    ReportPages::setupPage(device, *report);
    // A paint result of 0 counts as a failed print, so the printer is not remembered.
    if (ReportPages::paint(device, *report) == 0) {
        session.messages().warning(QStringLiteral("Rapor yazıcıya gönderilemedi: %1").arg(printer));
        return;
    }
    if (chosenNow)
        rememberPrinter(session.workstation(), key, printer);
}

void printByWorkstation(Session& session, const QString& reportName, const ReportData& data, QWidget* parent,
                        const DialogRunner& run)
{
    const auto show = [&run](QDialog* d) { return run ? run(d) : d->exec(); };
    if (printsThroughChoice(session.workstation())) {
        OutputChoiceDialog dialog(session, reportName, data, parent);
        show(&dialog);
        return;
    }
    // Only the first active template of the report name is printed; when there are none, the user
    // gets a warning and no output.
    const QList<TemplateEntry> templates = activeTemplates(session.db(), reportName);
    if (templates.isEmpty()) {
        session.messages().warning(QStringLiteral("\"%1\" fişleri için etkin bir rapor şablonu yok.").arg(reportName));
        return;
    }
    printWith(session, templates.first().id, data, parent, run);
}

void templates(Session& session, const QString& reportName, const ReportData& data, QWidget* parent)
{
    openReportRegistry(session, reportName, data, parent);
}

} // namespace zs::ReportActions
