/*
 * Writes many rows with one INSERT, UPDATE or DELETE form per table, taking the path that matches
 * the connection's dialect. On SQLite, add binds each row into a cached prepared statement and
 * steps it at once. On PostgreSQL, add appends each value as text to that column's array, and
 * flushPostgres sends the batch as one statement that unnests the arrays. A batch is sent when it
 * reaches 2000 rows for inserts or 5000 for updates and deletes, and flush sends whatever is left.
 * m_affected adds up the changed rows from either path.
 */
#include "db/BulkWriter.h"

#include "db/Database.h"
#include "db/NativeRows.h"

#include <QDateTime>
#include <QSqlQuery>

#include <sqlite3.h>

namespace zs {

namespace {

QString pgType(BulkWriter::Type t)
{
    switch (t) {
    case BulkWriter::Type::Text:
        return QStringLiteral("text[]");
    case BulkWriter::Type::Number:
        return QStringLiteral("numeric[]");
    case BulkWriter::Type::Integer:
        return QStringLiteral("bigint[]");
    case BulkWriter::Type::Date:
        return QStringLiteral("date[]");
    }
    return {};
}

// An array element for one value; NULL unquoted.
QString elementOf(const QVariant& v, BulkWriter::Type t)
{
    if (isSqlNull(v))
        return QStringLiteral("NULL");
    switch (t) {
    case BulkWriter::Type::Text:
        return quotedText(v.toString());
    case BulkWriter::Type::Number:
        if (v.typeId() == QMetaType::Double) {
            // Already rounded to the column's scale: four places say it exactly.
            QString text = QString::number(v.toDouble(), 'f', 4);
            while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
                text.chop(1);
            return text;
        }
        return v.toString();
    case BulkWriter::Type::Integer:
        return QString::number(v.toLongLong());
    case BulkWriter::Type::Date:
        return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date().toString(Qt::ISODate)
                                                  : v.toDate().toString(Qt::ISODate);
    }
    return {};
}

// Emits one CAST placeholder per column. For example, a Text column followed by an Integer column
// gives unnest(CAST(? AS text[]), CAST(? AS bigint[])).
QString unnestOf(const QList<BulkWriter::Column>& columns)
{
    QStringList arrays;
    for (const BulkWriter::Column& c : columns)
        arrays << QStringLiteral("CAST(? AS %1)").arg(pgType(c.type));
    return QStringLiteral("unnest(%1)").arg(arrays.join(QStringLiteral(", ")));
}

QStringList namesOf(const QList<BulkWriter::Column>& columns)
{
    QStringList names;
    for (const BulkWriter::Column& c : columns)
        names << c.name;
    return names;
}

} // namespace

QString quotedText(const QString& text, bool json)
{
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += u'"';
    for (QChar c : text) {
        if (c == u'"' || c == u'\\')
            quoted += u'\\';
        if (json && c.unicode() < 0x20) {
            quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
            continue;
        }
        quoted += c;
    }
    return quoted + u'"';
}

// The dialect is fixed at construction, and m_arrays holds one text list per column, in column
// order.
BulkWriter::BulkWriter(Database& db, QList<Column> columns, QString sqliteSql, QString postgresSql, int batch)
    : m_db(&db), m_columns(std::move(columns)), m_sqliteSql(std::move(sqliteSql)), m_postgresSql(std::move(postgresSql)),
      m_batch(batch), m_postgres(db.dialect().isPostgres()), m_arrays(size_t(m_columns.size()))
{
}

// For columns A and B, SQLite gets INSERT INTO T (A, B) VALUES (?, ?), one row per step.
// PostgreSQL selects all rows of a batch from the unnested arrays.
BulkWriter BulkWriter::insert(Database& db, const QString& table, QList<Column> columns)
{
    const QStringList names = namesOf(columns);
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString sqlite = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    const QString postgres = QStringLiteral("INSERT INTO %1 (%2) SELECT * FROM %3")
                                 .arg(table, names.join(QStringLiteral(", ")), unnestOf(columns));
    return BulkWriter(db, std::move(columns), sqlite, postgres, 2000);
}

// The key is put first in the writer's columns, so every row passed to add starts with the key.
// For key ID and columns X and Y, PostgreSQL gets UPDATE T SET X = v.c0, Y = v.c1 FROM unnest(...)
// AS v(k, c0, c1) WHERE T.ID = v.k.
BulkWriter BulkWriter::update(Database& db, const QString& table, Column key, QList<Column> columns)
{
    QStringList sqliteSets, postgresSets, names{QStringLiteral("k")};
    for (int i = 0; i < columns.size(); ++i) {
        sqliteSets << columns[i].name + QStringLiteral(" = ?");
        postgresSets << QStringLiteral("%1 = v.c%2").arg(columns[i].name).arg(i);
        names << QStringLiteral("c%1").arg(i);
    }
    // SQLite binds the key last, after the values it sets.
    const QString sqlite = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                               .arg(table, sqliteSets.join(QStringLiteral(", ")), key.name);
    QList<Column> all{key};
    all += columns;
    const QString postgres = QStringLiteral("UPDATE %1 SET %2 FROM %3 AS v(%4) WHERE %1.%5 = v.k")
                                 .arg(table, postgresSets.join(QStringLiteral(", ")), unnestOf(all),
                                      names.join(QStringLiteral(", ")), key.name);
    return BulkWriter(db, std::move(all), sqlite, postgres, 5000);
}

BulkWriter BulkWriter::remove(Database& db, const QString& table, Column key)
{
    const QString sqlite = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, key.name);
    // PostgreSQL deletes a whole batch by matching the key against one bound array.
    const QString postgres =
        QStringLiteral("DELETE FROM %1 WHERE %2 = ANY(CAST(? AS %3))").arg(table, key.name, pgType(key.type));
    return BulkWriter(db, {key}, sqlite, postgres, 5000);
}

void BulkWriter::add(const QVariantList& row)
{
    ++m_rows;
    if (!m_postgres) {
        // The statement and connection handle are fetched on the first row only and reused for
        // every later row.
        if (!m_statement) {
            m_statement = cachedSqliteStatement(*m_db, m_sqliteSql);
            m_handle = sqliteHandle(*m_db);
        }
        // UPDATE: the key comes first in the row and last in the statement.
        const bool keyLast = m_sqliteSql.startsWith(QLatin1String("UPDATE"));
        const int n = int(row.size());
        for (int i = 0; i < n; ++i) {
            const QVariant& v = row.at(i);
            // A number given as exact decimal text is stored as the REAL the column holds.
            const bool decimalText = m_columns.value(i).type == Type::Number && v.typeId() == QMetaType::QString;
            // The key goes to the last slot and the other values shift down by one. With n = 3
            // (ID, X, Y), ID binds to 3, X to 1 and Y to 2, matching SET X = ?, Y = ? WHERE ID =
            // ?. Inserts and deletes bind value i to slot i + 1.
            bindSqlite(m_statement, keyLast ? (i == 0 ? n : i) : i + 1,
                       decimalText ? QVariant(amountFromText(v.toString().toStdString()).toDouble()) : v);
        }
        const int rc = sqlite3_step(m_statement);
        // The reset comes right after the step, so the cached statement can be reused whether or
        // not the step succeeded.
        sqlite3_reset(m_statement);
        if (rc != SQLITE_DONE)
            runSqlite(*m_db, m_statement, {}, m_sqliteSql); // reports the engine's error
        // sqlite3_changes counts the rows changed by the most recent statement on this connection,
        // which is the step just made.
        m_affected += sqlite3_changes(m_handle);
        return;
    }
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        m_arrays[size_t(i)] << elementOf(row.value(i), m_columns[i].type);
    // m_pending counts the rows held since the last flush.
    if (++m_pending >= m_batch)
        flushPostgres();
}

void BulkWriter::flush()
{
    if (m_postgres)
        flushPostgres();
}

void BulkWriter::flushPostgres()
{
    if (m_pending == 0)
        return;
    QSqlQuery& q = m_db->cached(m_postgresSql);
    for (size_t i = 0; i < m_arrays.size(); ++i) {
        // Each column binds as one array literal, such as {"a","b"}, and its list is emptied for
        // the next batch.
        q.bindValue(int(i), QString(u'{' + m_arrays[i].join(u',') + u'}'));
        m_arrays[i].clear();
    }
    m_db->execPrepared(q);
    // A negative row count adds nothing.
    m_affected += qMax(0, q.numRowsAffected());
    m_pending = 0;
}

} // namespace zs
