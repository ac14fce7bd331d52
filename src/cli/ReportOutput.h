#pragma once

#include "reports/ReportData.h"
#include "reports/TemplateStore.h"

namespace zs {
class Database;
class Session;
} // namespace zs

namespace zs::cli {

// The template a batch print uses: the one asked for by number (it must belong to the report
// name), or the first active one of the report name. Throws UserError otherwise.
TemplateEntry chooseTemplate(Database& period, const QString& reportName, const QString& requested);

// Renders the template's file with `data` into a PDF; warns on stderr about names the template
// asks for that the data does not hold. Throws UserError when the file or the template is bad.
void writeReportPdf(Session& session, const TemplateEntry& entry, const ReportData& data, const QString& pdf);

} // namespace zs::cli
