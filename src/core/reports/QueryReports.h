#pragma once

#include "reports/ReportData.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace zs {

class Database;
class ProgramFolder;
class Session;

// The users' own query reports: one SQL text per file "OzelRapor/<name>.SQL" in the program
// folder. They run as written, but only ever read: the run is read-only on both engines.
namespace queryreports {

inline constexpr const char* alias = "DMQSorgu";

// Names of the query files (file name up to its first "."), sorted; subfolders are not
// searched. Creates the folder when missing.
QStringList names(const ProgramFolder& folder);
QString filePath(const ProgramFolder& folder, const QString& name);
// The SQL text of a query file; nullopt when the file is missing. A file above
// filelimits::queryReport is refused with a UserError.
std::optional<QString> readSql(const ProgramFolder& folder, const QString& name);

// An optional date range over the result's TARIH column (both ends included).
struct DateRange {
    QDate from;
    QDate to;
};

// Runs a query text read-only and answers its result under the alias DMQSorgu: on PostgreSQL on
// the session's reader login, on SQLite on its connection under a read-only authorizer
// (ReportReader.h). Parameters written ":name" get no value (NULL). A text that tries to change
// data, open another file or change a setting is refused by the database; that, and a text
// holding several statements, throw UserError with a Turkish message and change nothing. Other
// SQL errors throw DbError.
ReportDataset run(Session& session, const QString& sql, const std::optional<DateRange>& range = std::nullopt);

// The name of the result's date column (TARIH in any case), or empty.
QString dateColumn(const ReportDataset& result);
// The first and the last day in the result's date column; nullopt without one or without dates.
std::optional<DateRange> dateSpan(const ReportDataset& result);

// Message shown when a query file tried to write.
QString refusedMessage();
// Message shown when a query file tried anything but reading on SQLite (ATTACH, VACUUM INTO ...).
QString notReadingMessage();

} // namespace queryreports
} // namespace zs
