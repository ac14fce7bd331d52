#pragma once

#include "records/RecordKind.h"
#include "reports/ReportData.h"

#include <QString>

#include <optional>

namespace zs {

class Database;
class ProgramFolder;
class Session;

// What a list prints when no screen is there to hand over its rows (batch output, nightly
// jobs): the list's query, the alias its templates bind it under, and its heading.
struct ListReport {
    QString reportName;        // RAPORADI, "DepoListesi"
    QString alias;             // "DMQDEPO"
    QString sql;               // the list's full, unfiltered query
    QString heading;           // DMTBLBASLIK.secenek
    QList<ListColumn> columns; // the list screen's columns: whole numbers print as the grid shows them
    QString formKey{};         // the list screen's form key: its print (YAZDIR) and export (RAPOR) rights
};

// The lists known so far; later lists add themselves to the table in ListReports.cpp.
const QList<ListReport>& listReports();
std::optional<ListReport> findListReport(const QString& reportName);

// Runs the list's query and answers the data its templates see (dataset and heading).
ReportData listReportData(Database& period, const ListReport& list);

// The data of a report name without its screen: a known list, or else a query report of the
// OzelRapor folder (run read-only). nullopt when the name is neither.
std::optional<ReportData> reportDataByName(Session& session, const QString& name);

} // namespace zs
