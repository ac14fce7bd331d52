/*
 * Runs one SELECT and hands out its rows one at a time. On PostgreSQL it goes through a Qt SQL
 * query; otherwise it uses a statement prepared on the raw SQLite handle. The constructor picks
 * the path once by filling either Engine's query or its statement. Each reader method then answers
 * from the query if it is set, else from the statement's current row, which is valid only after
 * next() returned true.
 */
#include "db/RowScan.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/NativeRows.h"

#include <QSqlQuery>

#include <sqlite3.h>

#include <optional>

namespace zs {

SqliteStatement prepareSqlite(sqlite3* h, const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        throw DbError(QStringLiteral("SQL hazırlanamadı."), sql, QString::fromUtf8(sqlite3_errmsg(h)));
    return SqliteStatement(stmt, &sqlite3_finalize);
}

struct RowScan::Engine {
    QString sql;
    sqlite3* handle = nullptr;
    // Starts empty with the same deleter type, so the prepared statement can be move-assigned into
    // it.
    SqliteStatement statement{nullptr, &sqlite3_finalize};
    std::optional<QSqlQuery> query;
};

RowScan::RowScan(Database& db, const QString& sql, const QVariantMap& params) : m_engine(std::make_unique<Engine>())
{
    m_engine->sql = sql;
    if (db.dialect().isPostgres()) {
        m_engine->query.emplace(db.exec(sql, params));
        return;
    }
    m_engine->handle = sqliteHandle(db);
    m_engine->statement = prepareSqlite(m_engine->handle, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        // Map keys carry no colon, so key "v" looks up ":v". Index 0 means the SQL never names it,
        // and that entry is skipped instead of failing.
        const QByteArray name = (u':' + it.key()).toUtf8();
        const int index = sqlite3_bind_parameter_index(m_engine->statement.get(), name.constData());
        if (index != 0)
            bindSqlite(m_engine->statement.get(), index, it.value());
    }
}

RowScan::~RowScan() = default;

bool RowScan::next()
{
    if (m_engine->query)
        return m_engine->query->next();
    const int rc = sqlite3_step(m_engine->statement.get());
    if (rc == SQLITE_ROW)
        return true;
    // Any result besides a row or SQLITE_DONE throws, carrying the SQL and SQLite's own message.
    if (rc != SQLITE_DONE)
        throw DbError(QStringLiteral("SQL çalıştırılamadı."), m_engine->sql,
                      QString::fromUtf8(sqlite3_errmsg(m_engine->handle)));
    return false;
}

bool RowScan::isNull(int c) const
{
    if (m_engine->query)
        return m_engine->query->isNull(c);
    return sqlite3_column_type(m_engine->statement.get(), c) == SQLITE_NULL;
}

qint64 RowScan::integer(int c) const
{
    if (m_engine->query)
        return m_engine->query->value(c).toLongLong();
    return sqlite3_column_int64(m_engine->statement.get(), c);
}

double RowScan::real(int c) const
{
    if (m_engine->query)
        return m_engine->query->value(c).toDouble();
    return sqlite3_column_double(m_engine->statement.get(), c);
}

QString RowScan::text(int c) const
{
    if (m_engine->query)
        return m_engine->query->value(c).toString();
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_engine->statement.get(), c));
    // A NULL column gives a null text pointer and so an empty QString. Passing the byte count
    // keeps text that holds zero bytes whole.
    return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(m_engine->statement.get(), c)) : QString();
}

} // namespace zs
