#pragma once

#include "reports/ReportList.h"

#include <functional>

namespace zs {

class Session;

// What a report screen's commands choose, typed on the command line instead.
struct ReportRequest {
    QDate date;                     // --date: the day of the stock value
    std::optional<DateRange> range; // --from / --to
    QString stock;                  // --stock
    QString depo;                   // --depo
    QString group;                  // --group
    QString table;                  // --table (audit log)
    QString user;                   // --log-user (audit log)
    QString text;                   // --text (audit log)
};

// A report screen that batch output runs without the screen: its list, the options it takes and
// how the rows come about from them, as its commands would load them.
struct BatchReport {
    const ReportList* list;
    QStringList options; // the options it takes, with their dashes: "--date"
    std::function<ReportData(Session&, const ReportRequest&)> data;
};

const QList<BatchReport>& batchReports();
// The report of that name (RAPORADI, case-insensitive), or nullptr.
const BatchReport* findBatchReport(const QString& reportName);

} // namespace zs
