#pragma once

#include "reports/ReportData.h"

class QWidget;

namespace zs {

class Session;

// What the output choice dialog does with a chosen template. `available()` is false until the
// report module provides the real output; the dialog then keeps these buttons disabled.
namespace ReportActions {
bool available();
void preview(Session& session, int templateId, const ReportData& data, QWidget* parent);
void design(Session& session, int templateId, const ReportData& data, QWidget* parent);
void print(Session& session, int templateId, const ReportData& data, QWidget* parent);
// "Tasarım Yap": the template list of a report name, whose designer previews `data`.
void templates(Session& session, const QString& reportName, const ReportData& data, QWidget* parent);
} // namespace ReportActions

} // namespace zs
