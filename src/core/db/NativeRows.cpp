/*
 * Reads query rows through SQLite's statement API or libpq directly, behind a NativeRows front
 * that forwards each call to one Backend. The constructor picks SqliteBackend, which steps a
 * prepared statement kept in a per-connection cache, or PostgresResultBackend, which holds a whole
 * PQexecParams result in text form; stream() picks PostgresCopyBackend on PostgreSQL, which parses
 * COPY text one line at a time. Parameters go through isSqlNull, bindSqlite and textOf so they
 * match how Qt's drivers take them. Values come back as bytes and are turned into integers,
 * amounts and dates by the small text parsers here.
 */
#include "db/NativeRows.h"

#include "db/Database.h"
#include "db/DbError.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace zs {

// Keyed by the exact statement text, so a text that differs only in spacing is prepared again;
// statements are reset after use, not finalized.
struct NativeStatementCache {
    QHash<QString, sqlite3_stmt*> statements;
    ~NativeStatementCache()
    {
        // Finalizing here, when the cache itself goes, is the only place kept statements are
        // released.
        for (sqlite3_stmt* s : std::as_const(statements))
            sqlite3_finalize(s);
    }
};

NativeStatementCache& Database::nativeStatements() const
{
    // Made on first request, so a connection that never reads natively carries no cache.
    if (!m_native)
        m_native = std::make_shared<NativeStatementCache>();
    return *m_native;
}

namespace {

// The driver's handle, by the name its type is registered under.
template <typename Handle>
Handle handleOf(const Database& db, const char* typeName)
{
    // Qt hands the driver's handle as a QVariant; checking its type name makes a PostgreSQL
    // connection asked for a sqlite3* throw instead of reading the wrong pointer.
    const QVariant handle = db.handle().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), typeName) != 0)
        throw DbError(QStringLiteral("Veritabanı bağlantısı okunamadı."));
    // constData points at the stored handle pointer; a registered type holding a null pointer also
    // throws.
    Handle raw = *static_cast<Handle const*>(handle.constData());
    if (!raw)
        throw DbError(QStringLiteral("Veritabanı bağlantısı okunamadı."));
    return raw;
}

// The engine's error with the cause the rest of the program reads from Qt's errors.
[[noreturn]] void fail(const QString& sql, const QString& text, const QString& code)
{
    // The engine's message serves as both driver and database text; the code is SQLite's extended
    // code or PostgreSQL's SQLSTATE.
    const QSqlError error(text, text, QSqlError::StatementError, code);
    throw DbError(QStringLiteral("SQL çalıştırılamadı."), sql, error);
}

[[noreturn]] void failSqlite(sqlite3* h, const QString& sql)
{
    fail(sql, QString::fromUtf8(sqlite3_errmsg(h)), QString::number(sqlite3_extended_errcode(h)));
}

[[noreturn]] void failPostgres(pg_conn* conn, const PGresult* result, const QString& sql)
{
    // With no result (a failure of the connection itself) only the connection's message is known
    // and the state stays empty.
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char* text = result ? PQresultErrorMessage(result) : PQerrorMessage(conn);
    fail(sql, QString::fromUtf8(text).trimmed(), QString::fromLatin1(state ? state : ""));
}

// `?` marks become $1, $2 ... (the program's own statement texts hold no `?` in a literal).
QByteArray numberedParameters(const QString& sql)
{
    QByteArray out;
    const QByteArray in = sql.toUtf8();
    out.reserve(in.size() + 16);
    int n = 0;
    // Works on UTF-8 bytes: a multi-byte character never contains the '?' byte, so "a = ? AND b =
    // ?" becomes "a = $1 AND b = $2".
    for (char c : in) {
        if (c == '?')
            out += '$' + QByteArray::number(++n);
        else
            out += c;
    }
    return out;
}

QByteArray textOf(const QVariant& v)
{
    // Dates as "2025-03-01", times with milliseconds, booleans as "1"/"0", doubles with 17
    // significant digits so they read back unchanged.
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODateWithMs).toUtf8();
    case QMetaType::Bool:
        return v.toBool() ? "1" : "0";
    case QMetaType::Double:
        return QByteArray::number(v.toDouble(), 'g', 17);
    default:
        return v.toString().toUtf8();
    }
}

} // namespace

sqlite3* sqliteHandle(const Database& db) { return handleOf<sqlite3*>(db, "sqlite3*"); }
pg_conn* postgresHandle(const Database& db) { return handleOf<pg_conn*>(db, "pg_conn*"); }

bool isSqlNull(const QVariant& v)
{
    // An empty but non-null QString is not NULL; only a null string, byte array or an invalid date
    // counts.
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isNull();
    case QMetaType::QByteArray:
        return v.toByteArray().isNull();
    case QMetaType::QDate:
        return !v.toDate().isValid();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    default:
        return false;
    }
}

void bindSqlite(sqlite3_stmt* stmt, int index, const QVariant& v)
{
    if (isSqlNull(v)) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    // Every integer type and bool binds as int64, so true binds 1.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        sqlite3_bind_int64(stmt, index, v.toLongLong());
        return;
    case QMetaType::Double:
        sqlite3_bind_double(stmt, index, v.toDouble());
        return;
    default:
        break;
    }
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString();
        // UTF-16 is bound as is, two bytes per unit; SQLITE_TRANSIENT makes SQLite copy it because
        // `text` dies on return.
        sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
        return;
    }
    // Dates and the remaining types bind as text via textOf, so a date compares as its ISO text.
    const QByteArray utf8 = textOf(v);
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

sqlite3_stmt* cachedSqliteStatement(Database& db, const QString& sql)
{
    NativeStatementCache& cache = db.nativeStatements();
    // value() answers nullptr for a text not yet seen, which falls through to preparing it.
    if (sqlite3_stmt* kept = cache.statements.value(sql))
        return kept;
    sqlite3* h = sqliteHandle(db);
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v3(h, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
        SQLITE_OK)
        failSqlite(h, sql);
    cache.statements.insert(sql, stmt);
    return stmt;
}

void runSqlite(Database& db, sqlite3_stmt* stmt, const QVariantList& params, const QString& sql)
{
    for (int i = 0; i < params.size(); ++i)
        bindSqlite(stmt, i + 1, params.at(i));
    // Bindings are not cleared between runs, so every run binds all of its parameters again.
    const int rc = sqlite3_step(stmt);
    // Reset before checking, so the kept statement is idle for its next run whether or not this
    // step failed.
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        failSqlite(sqliteHandle(db), sql);
}

// Example: "-12.34567" gives whole 12, fraction 3456, and the fifth digit 7 sets roundUp, so raw
// is 12·scale + 3457, negated; "12.3" pads its fraction 3 to 3000.
Amount amountFromText(std::string_view t)
{
    size_t i = 0;
    const bool negative = !t.empty() && t[0] == '-';
    if (negative || (!t.empty() && t[0] == '+'))
        ++i;
    int64_t whole = 0;
    bool any = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, any = true)
        whole = whole * 10 + (t[i] - '0');
    int64_t fraction = 0;
    int places = 0;
    bool roundUp = false;
    if (i < t.size() && t[i] == '.') {
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, any = true) {
            // Only the fifth decimal decides rounding; later digits are skipped, so "0.00004999"
            // rounds down. The sign is applied last, so rounding is away from zero.
            if (places < 4) {
                fraction = fraction * 10 + (t[i] - '0');
                ++places;
            } else if (places == 4) {
                roundUp = t[i] >= '5';
                ++places;
            }
        }
    }
    // "1e5" stops at 'e' and "" or "-" has no digit; both go to strtod.
    if (i != t.size() || !any) {
        // Not plain decimal text (an exponent, a word): read it as the number it spells.
        const std::string copy(t);
        // strtod needs a terminated string, which a string_view does not promise.
        return Amount::fromDouble(std::strtod(copy.c_str(), nullptr));
    }
    for (int p = std::min(places, 4); p < 4; ++p)
        fraction *= 10;
    int64_t raw = whole * Amount::scale + fraction + (roundUp ? 1 : 0);
    return Amount::fromRaw(negative ? -raw : raw);
}

QDate dateFromText(std::string_view t)
{
    // Answers -1 when any of the `count` characters is missing or not a digit.
    auto digits = [&](size_t from, size_t count) {
        int v = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (i >= t.size() || t[i] < '0' || t[i] > '9')
                return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    // Only the first ten characters are read, so a time after the date is ignored; "2025-3-01"
    // fails the length or dash check.
    if (t.size() < 10 || t[4] != '-' || t[7] != '-')
        return {};
    const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    if (y < 0 || m < 0 || d < 0)
        return {};
    // An impossible month or day, such as 13, yields an invalid QDate.
    return QDate(y, m, d);
}

// Each engine supplies next, isNull and bytes; integer and amount parse the text by default, and
// SqliteBackend overrides both with typed column reads.
class NativeRows::Backend {
public:
    virtual ~Backend() = default;
    virtual bool next() = 0;
    virtual bool isNull(int column) const = 0;
    virtual std::string_view bytes(int column) const = 0;
    virtual qint64 integer(int column) const
    {
        // "-5" gives -5, "12.0000" gives 12, and an empty or NULL value gives 0.
        const std::string_view b = bytes(column);
        qint64 v = 0;
        bool negative = false;
        for (size_t i = 0; i < b.size(); ++i) {
            if (i == 0 && b[i] == '-')
                negative = true;
            else if (b[i] >= '0' && b[i] <= '9')
                v = v * 10 + (b[i] - '0');
            else
                break; // "12.0000" of a NUMERIC column reads as 12
        }
        return negative ? -v : v;
    }
    virtual Amount amount(int column) const { return isNull(column) ? Amount() : amountFromText(bytes(column)); }
};

namespace {

class SqliteBackend final : public NativeRows::Backend {
public:
    // Binds once here; the statement is shared through the connection's cache.
    SqliteBackend(Database& db, const QString& sql, const QVariantList& params)
        : m_db(db), m_sql(sql), m_stmt(cachedSqliteStatement(db, sql))
    {
        for (int i = 0; i < params.size(); ++i)
            bindSqlite(m_stmt, i + 1, params.at(i));
    }
    ~SqliteBackend() override
    {
        // Reset and cleared bindings leave the cached statement idle, with no values left over for
        // its next borrower.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    bool next() override
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE) {
            // The handle is fetched before the reset so failSqlite can read the error the failed
            // step left.
            sqlite3* h = sqliteHandle(m_db);
            sqlite3_reset(m_stmt);
            failSqlite(h, m_sql);
        }
        return false;
    }
    bool isNull(int c) const override { return sqlite3_column_type(m_stmt, c) == SQLITE_NULL; }
    std::string_view bytes(int c) const override
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c));
        // A NULL column yields an empty view.
        return text ? std::string_view(text, size_t(sqlite3_column_bytes(m_stmt, c))) : std::string_view();
    }
    qint64 integer(int c) const override { return sqlite3_column_int64(m_stmt, c); }
    Amount amount(int c) const override
    {
        // An INTEGER column holds whole units and is scaled up; REAL is rounded by fromDouble;
        // text is parsed exactly.
        switch (sqlite3_column_type(m_stmt, c)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return Amount::fromRaw(sqlite3_column_int64(m_stmt, c) * Amount::scale);
        case SQLITE_FLOAT:
            return Amount::fromDouble(sqlite3_column_double(m_stmt, c));
        default:
            return amountFromText(bytes(c));
        }
    }

private:
    Database& m_db;
    QString m_sql;
    sqlite3_stmt* m_stmt;
};

// A whole result of PQexecParams, in text form.
class PostgresResultBackend final : public NativeRows::Backend {
public:
    PostgresResultBackend(Database& db, const QString& sql, const QVariantList& params)
    {
        pg_conn* conn = postgresHandle(db);
        const QByteArray text = numberedParameters(sql);
        std::vector<QByteArray> values;
        values.reserve(size_t(params.size()));
        std::vector<const char*> pointers;
        for (const QVariant& p : params)
            values.push_back(isSqlNull(p) ? QByteArray() : textOf(p));
        for (size_t i = 0; i < values.size(); ++i)
            pointers.push_back(isSqlNull(params.at(qsizetype(i))) ? nullptr : values[i].constData());
        // No parameter types (the server infers them) and result format 0, so every value arrives
        // as text.
        m_result = PQexecParams(conn, text.constData(), int(params.size()), nullptr, pointers.data(), nullptr,
                                nullptr, 0);
        // Anything but a row result, including a command that returns none, is treated as failure.
        if (PQresultStatus(m_result) != PGRES_TUPLES_OK) {
            // The constructor is about to throw, so the destructor will not run; the failed result
            // is cleared in the catch instead.
            PGresult* failed = m_result;
            m_result = nullptr;
            try {
                failPostgres(conn, failed, sql);
            } catch (...) {
                PQclear(failed);
                throw;
            }
        }
        m_rows = PQntuples(m_result);
    }
    ~PostgresResultBackend() override { PQclear(m_result); }
    // m_row starts at -1, so the first next() moves to row 0.
    bool next() override { return ++m_row < m_rows; }
    bool isNull(int c) const override { return PQgetisnull(m_result, m_row, c); }
    std::string_view bytes(int c) const override
    {
        return std::string_view(PQgetvalue(m_result, m_row, c), size_t(PQgetlength(m_result, m_row, c)));
    }

private:
    PGresult* m_result = nullptr;
    int m_rows = 0;
    int m_row = -1;
};

// COPY (...) TO STDOUT in text form: a row per line, tab-separated, \N for NULL, backslash escapes.
class PostgresCopyBackend final : public NativeRows::Backend {
public:
    PostgresCopyBackend(Database& db, const QString& sql) : m_conn(postgresHandle(db)), m_sql(sql)
    {
        // The statement is wrapped whole, which is why stream() takes no parameters.
        const QByteArray copy = "COPY (" + sql.toUtf8() + ") TO STDOUT";
        PGresult* r = PQexec(m_conn, copy.constData());
        const bool ok = PQresultStatus(r) == PGRES_COPY_OUT;
        if (!ok) {
            try {
                failPostgres(m_conn, r, sql);
            } catch (...) {
                PQclear(r);
                throw;
            }
        }
        PQclear(r);
        m_open = true;
    }
    ~PostgresCopyBackend() override
    {
        // Frees any line still held before draining.
        release();
        // A read left half-way: drain it, so the connection can run the next statement.
        while (m_open) {
            char* buffer = nullptr;
            // Blocking read (async flag 0); -1 ends the copy, -2 is an error, and both close it
            // through finishCopy without throwing, as a destructor must not.
            const int n = PQgetCopyData(m_conn, &buffer, 0);
            if (buffer)
                PQfreemem(buffer);
            if (n < 0)
                finishCopy(false);
        }
    }
    bool next() override
    {
        // Freeing the previous line here is what ends the validity of views from bytes().
        release();
        if (!m_open)
            return false;
        const int n = PQgetCopyData(m_conn, &m_line, 0);
        // End of data: finishCopy(true) reads the COPY's final result and throws if the server
        // reported a failure.
        if (n == -1) {
            finishCopy(true);
            return false;
        }
        // A read error: the copy is closed without checking, then the connection's message is
        // thrown.
        if (n < 0) {
            finishCopy(false);
            failPostgres(m_conn, nullptr, m_sql);
        }
        split(std::string_view(m_line, size_t(n)));
        return true;
    }
    bool isNull(int c) const override { return m_fields[size_t(c)].null; }
    std::string_view bytes(int c) const override { return m_fields[size_t(c)].text; }

private:
    struct Field {
        std::string_view text;
        bool null = false;
    };

    void release()
    {
        if (m_line) {
            PQfreemem(m_line);
            m_line = nullptr;
        }
    }

    void finishCopy(bool check)
    {
        // Cleared first, so the destructor's drain loop stops even if this throws.
        m_open = false;
        PGresult* r = PQgetResult(m_conn);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok && check) {
            try {
                failPostgres(m_conn, r, m_sql);
            } catch (...) {
                PQclear(r);
                // Every remaining result is read until none is left, so the connection is idle for
                // the next statement.
                while (PGresult* more = PQgetResult(m_conn))
                    PQclear(more);
                throw;
            }
        }
        PQclear(r);
        while (PGresult* more = PQgetResult(m_conn))
            PQclear(more);
    }

    void split(std::string_view line)
    {
        // Each COPY line ends in a newline, which would otherwise join the last field.
        if (!line.empty() && line.back() == '\n')
            line.remove_suffix(1);
        m_fields.clear();
        m_unescaped.clear();
        size_t start = 0;
        for (;;) {
            // "5\t\N\tab" splits into "5", NULL and "ab"; an empty line gives one empty field.
            const size_t tab = line.find('\t', start);
            const std::string_view f = line.substr(start, tab == std::string_view::npos ? line.size() - start : tab - start);
            // Only the exact two characters mean NULL; an escaped backslash before N contains
            // another backslash and is unescaped to the text "\N".
            if (f == "\\N")
                m_fields.push_back({{}, true});
            else if (f.find('\\') == std::string_view::npos)
                m_fields.push_back({f, false});
            else
                m_fields.push_back({unescape(f), false});
            if (tab == std::string_view::npos)
                break;
            start = tab + 1;
        }
    }

    // COPY's text escapes; the unescaped text lives until the next row.
    std::string_view unescape(std::string_view f)
    {
        std::string& out = m_unescaped.emplace_back();
        for (size_t i = 0; i < f.size(); ++i) {
            // A lone backslash at the end of a field is kept as it stands.
            if (f[i] != '\\' || i + 1 == f.size()) {
                out += f[i];
                continue;
            }
            const char c = f[++i];
            switch (c) {
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'v': out += '\v'; break;
            // Up to two hex digits follow, so "\x7e" gives the byte 0x7e.
            case 'x': {
                int v = 0, digits = 0;
                while (digits < 2 && i + 1 < f.size() && std::isxdigit(static_cast<unsigned char>(f[i + 1]))) {
                    const char h = f[++i];
                    // OR-ing 0x20 lowercases a hex letter before it is counted from 'a'.
                    v = v * 16 + (h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
                    ++digits;
                }
                out += char(v);
                break;
            }
            default:
                // Up to three octal digits, so "\101" gives the byte 65.
                if (c >= '0' && c <= '7') {
                    int v = c - '0', digits = 1;
                    while (digits < 3 && i + 1 < f.size() && f[i + 1] >= '0' && f[i + 1] <= '7') {
                        v = v * 8 + (f[++i] - '0');
                        ++digits;
                    }
                    out += char(v);
                } else {
                    // Any other escaped character stands for itself, so a doubled backslash gives
                    // one.
                    out += c;
                }
            }
        }
        return out;
    }

    pg_conn* m_conn;
    QString m_sql;
    bool m_open = false;
    char* m_line = nullptr;
    std::vector<Field> m_fields;
    std::vector<std::string> m_unescaped;
};

} // namespace

NativeRows::NativeRows(std::unique_ptr<Backend> backend) : m(std::move(backend)) {}

NativeRows::NativeRows(Database& db, const QString& sql, const QVariantList& params)
{
    // The dialect alone decides the engine; PostgreSQL here holds the whole result in memory.
    if (db.dialect().isSqlite())
        m = std::make_unique<SqliteBackend>(db, sql, params);
    else
        m = std::make_unique<PostgresResultBackend>(db, sql, params);
}

NativeRows NativeRows::stream(Database& db, const QString& sql)
{
    // SQLite already reads row by row, so streaming is the ordinary statement read.
    if (db.dialect().isSqlite())
        return NativeRows(db, sql);
    return NativeRows(std::make_unique<PostgresCopyBackend>(db, sql));
}

// Defined here, where Backend is complete, as unique_ptr requires to destroy it.
NativeRows::~NativeRows() = default;
NativeRows::NativeRows(NativeRows&&) noexcept = default;

bool NativeRows::next() { return m->next(); }
bool NativeRows::isNull(int column) const { return m->isNull(column); }
qint64 NativeRows::integer(int column) const { return m->integer(column); }
Amount NativeRows::amount(int column) const { return m->amount(column); }
std::string_view NativeRows::bytes(int column) const { return m->bytes(column); }
// A NULL column reads as an invalid QDate, not the parse of empty text.
QDate NativeRows::date(int column) const { return isNull(column) ? QDate() : dateFromText(m->bytes(column)); }

} // namespace zs
