#pragma once

#include "records/RecordKind.h"
#include "reports/ReportData.h"

namespace zs {

class ListModel;

// What a list's print command hands to its templates: the rows the grid shows, filter and order
// included, under the list's report alias, and the heading record with the title and the filter
// under the columns' captions. Values are shown as the grid shows them (wholeNumbers).
ReportData listReportData(const ListModel& model, const QString& alias, const QString& title,
                          const QList<ListColumn>& columns = {});

// Columns the list shows without decimals (a VAT rate "20", not "20,00") print the same way:
// their values become whole numbers.
void wholeNumbers(ReportDataset& dataset, const QList<ListColumn>& columns);

} // namespace zs
