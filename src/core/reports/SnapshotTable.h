#pragma once

#include "db/Schema.h"
#include "reports/ReportData.h"
#include "reports/ReportList.h"

#include <QStringList>
#include <QVariantMap>

namespace zs {

class Database;

// A report's rows worked out once per command and kept in a temporary table of the connection,
// so that its grid pages, filters, sorts and sums a few thousand rows instead of going back to the
// million movement lines behind them at every page and every footer figure. Each workstation has
// its own table, which goes with its connection.
class SnapshotTable {
public:
    // `columns` without the key: an ID column numbers the rows in the order they were filled.
    SnapshotTable(Database& db, const QString& name, QList<ColumnDef> columns);

    // The schema-qualified name to select from.
    QString table() const;
    QStringList columnNames() const;

    // Makes the table anew and empty.
    void clear();
    // Makes the table anew with the rows of `select`, whose result columns come in the declared
    // order, numbered in its order.
    void fill(const QString& select, const QVariantMap& params = {});
    // Makes the table anew with the rows of a report's dataset, matched by column name and
    // numbered in their order (a report worked out in C++ rather than in one SELECT).
    void fill(const ReportDataset& rows);

private:
    Database& m_db;
    TableDef m_def;
};

// The snapshot behind a report list (its `table`) with the list's columns: its numbers as decimals
// kept at four places, its dates as dates, the rest as text of up to `textSize` characters.
SnapshotTable listSnapshot(Database& db, const ReportList& list, int textSize = 150);
// The list, with its snapshot made anew and empty: what a report screen opens on.
const ReportList& withEmptySnapshot(Database& db, const ReportList& list);

} // namespace zs
