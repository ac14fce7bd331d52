#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zs {

class Database;

// Writes many rows of one table inside the caller's transaction, at the engine's own speed. SQLite
// has no trip to the server to save: a statement prepared once through the native handle runs
// once per row. PostgreSQL gets one statement per few thousand rows, each column bound whole as
// one array and unnested by the server, instead of a round trip per row. Either way the values
// are bound parameters.
//
// Values travel as QVariants: text, whole numbers, numbers already rounded to their column's
// scale (double or exact decimal text), dates; a null QVariant is NULL.
class BulkWriter {
public:
    enum class Type { Text, Number, Integer, Date };
    struct Column {
        QString name;
        Type type;
    };

    // INSERT INTO table (columns) VALUES ...
    static BulkWriter insert(Database& db, const QString& table, QList<Column> columns);
    // UPDATE table SET columns ... WHERE key = ... ; each row gives the key first.
    static BulkWriter update(Database& db, const QString& table, Column key, QList<Column> columns);
    // DELETE FROM table WHERE key = ... ; each row is the key alone.
    static BulkWriter remove(Database& db, const QString& table, Column key);

    ~BulkWriter() = default;
    BulkWriter(BulkWriter&&) = default;
    BulkWriter(const BulkWriter&) = delete;
    BulkWriter& operator=(const BulkWriter&) = delete;

    void add(const QVariantList& row);
    // Writes what is pending; call it before the transaction commits.
    void flush();
    qint64 rows() const { return m_rows; }
    // Rows the engine changed (a key without a row counts in rows() only).
    qint64 affected() const { return m_affected; }

private:
    BulkWriter(Database& db, QList<Column> columns, QString sqliteSql, QString postgresSql, int batch);
    void flushPostgres();

    Database* m_db;
    QList<Column> m_columns;
    QString m_sqliteSql;
    QString m_postgresSql;
    int m_batch;
    bool m_postgres;
    std::vector<QStringList> m_arrays; // PostgreSQL: the elements of each column's array
    sqlite3_stmt* m_statement = nullptr; // SQLite: kept by the connection
    sqlite3* m_handle = nullptr;
    qsizetype m_pending = 0;
    qint64 m_rows = 0;
    qint64 m_affected = 0;
};

// A text as an element of a PostgreSQL array literal or as a JSON string: quoted, with the quote and
// the backslash escaped (a JSON string also escapes control characters).
QString quotedText(const QString& text, bool json = false);

} // namespace zs
