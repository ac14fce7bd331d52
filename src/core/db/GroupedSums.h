#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zs {

class Database;

// Sums of many rows per key, kept in a temporary table of the connection for the statement that
// reads them next. PostgreSQL groups in the server with a hash table. SQLite has no hash
// aggregate: its GROUP BY sorts every row it reads, and for a million movement lines into a
// hundred thousand keys that sort costs several times the read itself. There the rows are read
// once through the SQLite handle and summed in a hash table on this side, and only the sums are
// written. Either way the table holds what "SELECT keys, SUM(...), COUNT(...) ... GROUP BY keys"
// would answer: a sum over no value is NULL, a count counts the values that are not NULL.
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

    // Makes the table anew with the sums of the rows `from` gives with `params` bound.
    void fill(Database& db, const QVariantMap& params = {}) const;
    // The schema-qualified name to select from.
    QString table(const Database& db) const;

private:
    void fillInServer(Database& db, const QVariantMap& params) const;
    void fillFromSqlite(Database& db, const QVariantMap& params) const;
    QString m_table;
    QStringList m_keys;
    QList<Value> m_values;
    QString m_from;
};

} // namespace zs
