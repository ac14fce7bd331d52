#pragma once

#include "db/BulkWriter.h"
#include "services/Amount.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

#include <functional>
#include <vector>

namespace zs {
class Database;
}

namespace zs::stock {

// Writes numeric columns (and a few text columns) of many rows by key inside the caller's
// transaction: one UPDATE per few thousand rows (PostgreSQL unnests arrays, SQLite reads a JSON
// array). Values must already be rounded to their columns' scale. Call flush() before the
// transaction commits. The statement is kept by the connection, so writing a few rows again and
// again costs one trip each.
class BatchUpdate {
public:
    BatchUpdate(Database& db, QString table, QString key, QStringList columns, int batchSize = 5000,
                QStringList textColumns = {});
    ~BatchUpdate() = default;
    BatchUpdate(const BatchUpdate&) = delete;
    BatchUpdate& operator=(const BatchUpdate&) = delete;

    void add(int key, const std::vector<Amount>& values, const QStringList& texts = {});
    void flush();
    qint64 written() const { return m_written; }
    // Rows the server found and updated (a key without a row counts in written() only).
    qint64 affected() const { return m_affected; }
    // Called after each batch reaches the server, with the rows written so far.
    void onWritten(std::function<void(qint64)> callback) { m_onWritten = std::move(callback); }

private:
    Database& m_db;
    QString m_table;
    QString m_key;
    QStringList m_columns;
    QStringList m_textColumns;
    int m_batchSize;
    QString statement() const;
    bool m_postgres;
    QString m_sql; // run as the connection's cached statement
    std::function<void(qint64)> m_onWritten;
    std::vector<int> m_keys;
    std::vector<std::vector<Amount>> m_values; // per column
    std::vector<QStringList> m_texts;          // per text column
    qint64 m_written = 0;
    qint64 m_affected = 0;
};

struct Repriced;
// The repriced movement lines' FIYAT, TUTAR, KDVTUTAR and KDVDahilTutar, by key.
BulkWriter repricedLineWriter(Database& db);
void addRepriced(BulkWriter& writer, const Repriced& line);

// Exact decimal text of an amount ("-12.3456"), for array literals.
QString decimalText(Amount value);

// The cards' "Son Alış" (STOK.AFIYAT) of these stock codes, written only where they differ.
void writeCardsLastPurchase(Database& db, const QHash<QString, Amount>& prices);

// A condition "`column` is one of `count` texts" whose list is bound whole as parameter `param`
// (a PostgreSQL array, a JSON array on SQLite), and the value that parameter takes.
QString oneOfTexts(const Database& db, const QString& column, const QString& param, qsizetype count);
QVariant textList(const Database& db, const QStringList& texts);

} // namespace zs::stock
