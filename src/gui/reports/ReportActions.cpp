#include "reports/ReportActions.h"

namespace zs::ReportActions {

// Placeholder until template output is built: the output choice dialog disables its buttons.
bool available() { return false; }
void preview(Session&, int, const ReportData&, QWidget*) {}
void design(Session&, int, const ReportData&, QWidget*) {}
void print(Session&, int, const ReportData&, QWidget*) {}

} // namespace zs::ReportActions
