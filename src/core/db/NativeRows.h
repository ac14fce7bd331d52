#pragma once

#include "services/Amount.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <memory>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;

namespace zs {

class Database;

// Rows read through the engine's own client interface instead of Qt's per-value layer: SQLite's
// statement API through the connection's handle, libpq on PostgreSQL. Qt turns every value of
// every row into a QVariant; for the costing's reads of up to millions of lines that costs several
// times the engine's own read. Values are still bound parameters, never pasted into the text.
//
// `sql` marks its parameters with `?` (numbered $1, $2 ... for PostgreSQL here). The rows are read
// inside whatever transaction the connection has open. Read to the end or destroy the object
// before the connection runs anything else: on SQLite an open statement keeps its snapshot.
class NativeRows {
public:
    NativeRows(Database& db, const QString& sql, const QVariantList& params = {});
    // A long read of many rows without parameters: PostgreSQL streams it with COPY ... TO STDOUT
    // instead of holding the whole result in memory; SQLite reads as above.
    static NativeRows stream(Database& db, const QString& sql);
    ~NativeRows();
    NativeRows(NativeRows&&) noexcept;
    NativeRows& operator=(NativeRows&&) = delete;

    bool next();

    bool isNull(int column) const;
    qint64 integer(int column) const;
    // Exact on PostgreSQL (the decimal text), rounded from the double on SQLite as Qt's reader
    // does; NULL reads as 0.
    Amount amount(int column) const;
    QDate date(int column) const;
    // The value as UTF-8 text, valid until next().
    std::string_view bytes(int column) const;
    QString text(int column) const { const std::string_view b = bytes(column); return QString::fromUtf8(b.data(), qsizetype(b.size())); }

    class Backend;

private:
    explicit NativeRows(std::unique_ptr<Backend> backend);
    std::unique_ptr<Backend> m;
};

// The connection's SQLite or libpq handle; throws when the connection is of the other engine.
sqlite3* sqliteHandle(const Database& db);
pg_conn* postgresHandle(const Database& db);

// NULL as Qt's drivers take it: an empty variant, or a null text, date or byte array.
bool isSqlNull(const QVariant& value);
// Binds `value` as Qt's SQLite driver binds it, so that a date or a number compares the same way.
void bindSqlite(sqlite3_stmt* statement, int index, const QVariant& value);

// A prepared SQLite statement kept by the connection for repeated runs, reset after each use.
sqlite3_stmt* cachedSqliteStatement(Database& db, const QString& sql);
// Runs a kept SQLite statement that returns no rows, with its parameters bound in order.
void runSqlite(Database& db, sqlite3_stmt* statement, const QVariantList& params, const QString& sql);

// An amount from its decimal text ("-12.3450"), rounded half away from zero to four places.
Amount amountFromText(std::string_view text);
// A date from ISO text ("2025-03-01", or with a time after it).
QDate dateFromText(std::string_view text);

} // namespace zs
