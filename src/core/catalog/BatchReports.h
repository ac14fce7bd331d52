#pragma once

#include "reports/ReportList.h"
#include "services/Amount.h"

#include <functional>
#include <optional>

namespace zs {

class Session;

// What a report screen's commands choose, typed on the command line instead.
struct ReportRequest {
    QDate date;                      // --date: the day of the stock value
    std::optional<DateRange> range;  // --from / --to
    QString stock;                   // --stock
    QString depo;                    // --depo
    QString group;                   // --group
    QString table;                   // --table (audit log)
    QString user;                    // --log-user (audit log)
    QString text;                    // --text (audit log)
    QString dept;                    // --dept: a selling department
    std::optional<Amount> minChange; // --min-change: percent, either way
    int days = 0;                    // --days: 0 when not given
};

// A report screen that batch output runs without the screen: its list, the options it takes and
// how the rows come about from them, as its commands would load them.
struct BatchReport {
    const ReportList* list;
    QStringList options; // the options it takes, with their dashes: "--date"
    std::function<ReportData(Session&, const ReportRequest&)> data;
    QStringList together; // options it takes only as a pair ("--depo", "--group")
};

const QList<BatchReport>& batchReports();
// The report of that name (RAPORADI, case-insensitive), or nullptr.
const BatchReport* findBatchReport(const QString& reportName);

} // namespace zs
