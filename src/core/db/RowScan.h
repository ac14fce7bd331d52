#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace zs {

class Database;

// A statement prepared on SQLite's own handle (`sqliteHandle`, NativeRows.h), finalized when dropped.
using SqliteStatement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
SqliteStatement prepareSqlite(sqlite3* handle, const QString& sql);

// Reads every row of one SELECT once, front to back: through the SQLite handle on SQLite, through
// Qt SQL on PostgreSQL. For whole-table passes that sum or compare in memory.
class RowScan {
public:
    RowScan(Database& db, const QString& sql, const QVariantMap& params = {});
    ~RowScan();
    RowScan(const RowScan&) = delete;
    RowScan& operator=(const RowScan&) = delete;

    bool next();
    bool isNull(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;

private:
    struct Engine;
    std::unique_ptr<Engine> m_engine;
};

} // namespace zs
