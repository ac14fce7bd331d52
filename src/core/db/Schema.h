#pragma once

#include <QList>
#include <QString>

namespace zs {

class Database;

// One column of a table as the program declares it; the Dialect turns it into each engine's type.
struct ColumnDef {
    enum class Type { Id, Int, SmallInt, Text, Memo, Decimal, Float, Date, DateTime, Blob };
    QString name;
    Type type;
    int size = 0; // text length, or decimal scale
};

struct TableDef {
    QString name;
    QList<ColumnDef> columns;
};

struct IndexDef {
    QString name;
    QString table;
    QString columns; // comma separated
};

// The program creates and upgrades its own tables. A version row records what is installed;
// each upgrade step runs once, in its own transaction.
class Schema {
public:
    static constexpr int currentVersion = 15;

    static QList<TableDef> companyTables();
    static QList<TableDef> periodTables();
    static QList<IndexDef> periodIndexes();
    // Indexes that keep a value to one row, made where the stored rows allow it.
    static QList<IndexDef> uniqueIndexes();

    // Creates missing tables and runs pending upgrade steps. Safe to call on every start.
    static void ensureCompany(Database& db);
    static void ensurePeriod(Database& db);
    static int installedVersion(Database& db);

    // A temporary table lives in the connection's own schema until the connection ends.
    static QString createTableSql(const Database& db, const TableDef& table, bool temporary = false);
};

} // namespace zs
