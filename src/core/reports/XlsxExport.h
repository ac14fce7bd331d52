#pragma once

#include "reports/ReportData.h"

namespace zs {

// Writes a dataset as a spreadsheet (.xlsx): a bold heading row with the column names, numbers
// as numbers, dates as dates shown "dd.mm.yyyy", everything else as text. Answers false with
// the reason in `error`.
bool writeXlsx(const ReportDataset& data, const QString& path, QString* error = nullptr);

} // namespace zs
