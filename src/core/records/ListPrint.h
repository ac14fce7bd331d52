#pragma once

#include "reports/ReportData.h"

namespace zs {

class ListModel;

// What a list's print command hands to its templates: the rows the grid shows, filter and order
// included, under the list's report alias, and the heading record with the title and the filter.
ReportData listReportData(const ListModel& model, const QString& alias, const QString& title);

} // namespace zs
