#pragma once

#include "services/Amount.h"

#include <QSqlQuery>
#include <QStringList>

#include <vector>

namespace zs {
class Database;
}

namespace zs::stock {

// Writes numeric columns of many rows by key inside the caller's transaction. PostgreSQL gets one
// UPDATE per few thousand rows (arrays unnested on the server), SQLite one prepared UPDATE per
// row, which is cheapest there. Values must already be rounded to their columns' scale.
class BatchUpdate {
public:
    BatchUpdate(Database& db, QString table, QString key, QStringList columns, int batchSize = 5000);
    ~BatchUpdate() = default;
    BatchUpdate(const BatchUpdate&) = delete;
    BatchUpdate& operator=(const BatchUpdate&) = delete;

    void add(int key, const std::vector<Amount>& values);
    void flush();
    qint64 written() const { return m_written; }

private:
    Database& m_db;
    QString m_table;
    QString m_key;
    QStringList m_columns;
    int m_batchSize;
    bool m_arrays;
    QSqlQuery m_query;
    bool m_prepared = false;
    std::vector<int> m_keys;
    std::vector<std::vector<Amount>> m_values; // per column
    qint64 m_written = 0;
};

// Exact decimal text of an amount ("-12.3456"), for array literals.
QString decimalText(Amount value);

} // namespace zs::stock
