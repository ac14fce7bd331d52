#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zs {

class Database;

// Sums of many rows per key, for the statement that reads them next. PostgreSQL groups with a
// hash table inside that statement (a temporary table of the sums would cost it more than the
// grouping). SQLite has no hash aggregate: its GROUP BY sorts every row it reads, and for a million
// movement lines into a hundred thousand keys that sort costs several times the read itself. There
// the rows are read once through the SQLite handle and summed in a hash table on this side, and
// the sums are written to a temporary table of the connection. Either way the reader sees what
// "SELECT keys, SUM(...), COUNT(...) ... GROUP BY keys" answers: a sum over no value is NULL, a
// count counts the values that are not NULL.
class GroupedSums {
public:
    struct Value {
        enum class Kind { Sum, Count };
        QString name;       // column of the table
        QString expression; // over one row of the source
        Kind kind = Kind::Sum;
    };

    // `keys`: text columns of `from`, the group's key. `from`: "FROM ... [WHERE ...]".
    GroupedSums(QString table, QStringList keys, QList<Value> values, QString from);

    // Gets the sums ready for the reading statement and answers the parameters that statement
    // binds: none on SQLite, where the table is filled here; `params` on PostgreSQL, where the
    // grouping runs inside it.
    [[nodiscard]] QVariantMap prepare(Database& db, const QVariantMap& params = {}) const;
    // What the reading statement selects from (give it an alias): the table on SQLite, the grouping
    // on PostgreSQL.
    QString source(const Database& db) const;

private:
    void fillFromSqlite(Database& db, const QVariantMap& params) const;
    QString m_table;
    QStringList m_keys;
    QList<Value> m_values;
    QString m_from;
};

// PostgreSQL hashes or sorts in 4 MB of memory by default: a hundred thousand keys overflow it and
// the server spills them to disk in batches. Lends the open transaction enough for such groupings
// and leaves out the compilation (JIT) that a single read of this size does not repay. Nothing to
// do on SQLite.
void allowLargeGroupings(Database& db);

} // namespace zs
