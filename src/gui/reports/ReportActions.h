#pragma once

#include "reports/ReportData.h"

#include <functional>

class QDialog;
class QWidget;

namespace zs {

class Session;

// What the output choice dialog does with a chosen template. `available()` is false until the
// report module provides the real output; the dialog then keeps these buttons disabled.
namespace ReportActions {
// Shows a modal dialog the actions open (printer choice, preview); tests replace it.
using DialogRunner = std::function<int(QDialog*)>;

bool available();
void preview(Session& session, int templateId, const ReportData& data, QWidget* parent);
void design(Session& session, int templateId, const ReportData& data, QWidget* parent);
// Straight to the printer this workstation keeps for the template ([Yazicilar] of its settings
// file). Without one, or when it is no longer installed, the printer choice asks, and offers the
// preview too (from there the report is printed or saved as a PDF file), so a computer without
// printers still gets its output. A printer is remembered only once a print went to it: a print
// that went nowhere leaves the settings file as it was.
void print(Session& session, int templateId, const ReportData& data, QWidget* parent);
void printWith(Session& session, int templateId, const ReportData& data, QWidget* parent, const DialogRunner& run);
// A voucher's print as the workstation chooses it: the output choice dialog of `reportName` when
// its settings file says "YaziciBul=1", otherwise the direct print of the report name's first template.
void printByWorkstation(Session& session, const QString& reportName, const ReportData& data, QWidget* parent,
                        const DialogRunner& run);
// "Tasarım Yap": the template list of a report name, whose designer previews `data`.
void templates(Session& session, const QString& reportName, const ReportData& data, QWidget* parent);
} // namespace ReportActions

} // namespace zs
