/*
 * Computes grouped counts and sums as a row source that reads the same on both engines. On
 * PostgreSQL, source() is a GROUP BY subquery and prepare() passes the parameters through for the
 * caller to bind there. On SQLite, prepare() must run first: it creates a temporary table, scans
 * the rows once through the raw handle, groups them in memory and writes one row per group, after
 * which source() names that table. KeyColumn numbers each key's distinct texts, and GroupIndex
 * turns the packed numbers into dense group numbers.
 */
#include "db/GroupedSums.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/NativeRows.h"
#include "db/RowScan.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zs {

namespace {

using Statement = SqliteStatement;

Statement prepareRaw(sqlite3* h, const QString& sql) { return prepareSqlite(h, sql); }

// Throws with SQLite's own message unless the statement finishes; the reset lets the same insert
// be bound and run again for the next group.
void step(sqlite3* h, sqlite3_stmt* stmt, const QString& sql)
{
    if (sqlite3_step(stmt) != SQLITE_DONE)
        throw DbError(QStringLiteral("SQL çalıştırılamadı."), sql, QString::fromUtf8(sqlite3_errmsg(h)));
    sqlite3_reset(stmt);
}

// The distinct values of one key column, each numbered once; NULL is number 0.
class KeyColumn {
public:
    // Numbers start at 1 in order of first sight, leaving 0 for NULL. Values are read as text, so
    // a numeric key reaches the TEXT key column as its text.
    quint32 number(sqlite3_stmt* row, int column)
    {
        if (sqlite3_column_type(row, column) == SQLITE_NULL)
            return 0;
        m_probe.assign(reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                       std::size_t(sqlite3_column_bytes(row, column)));
        // try_emplace offers the next number; when the text is already known, its existing number
        // comes back and nothing is added.
        auto [at, added] = m_numbers.try_emplace(m_probe, quint32(m_values.size() + 1));
        if (added)
            m_values.push_back(m_probe);
        return at->second;
    }
    // Number 0 gives no value, which the writer binds as NULL.
    const std::string* value(quint32 number) const { return number ? &m_values[number - 1] : nullptr; }

private:
    std::unordered_map<std::string, quint32> m_numbers;
    std::vector<std::string> m_values;
    std::string m_probe; // reused: a short code needs no allocation
};

// Groups by their key numbers packed into one word, open addressing: one probe per row, mostly,
// into a table that stays small beside the million rows.
class GroupIndex {
public:
    // The group of `key`, numbered in the order groups first appear.
    quint32 group(quint64 key)
    {
        // The table is kept at most half full, so every search ends at an empty slot. The first
        // call grows it from nothing to 1024 slots, and sizes stay powers of two so the mask wraps
        // the probe.
        if ((m_used + 1) * 2 > m_slots.size())
            grow();
        std::size_t at = slotOf(key);
        while (m_slots[at].group != empty) {
            if (m_slots[at].key == key)
                return m_slots[at].group;
            at = (at + 1) & (m_slots.size() - 1);
        }
        // Group numbers are positions in m_keys, so they run 0, 1, 2 without gaps; fillFromSqlite
        // relies on this to append a new group's cells.
        m_slots[at] = {key, quint32(m_keys.size())};
        ++m_used;
        m_keys.push_back(key);
        return m_slots[at].group;
    }
    const std::vector<quint64>& keys() const { return m_keys; }

private:
    static constexpr quint32 empty = 0xffffffffu;
    struct Slot {
        quint64 key = 0;
        quint32 group = empty;
    };
    std::size_t slotOf(quint64 key) const
    {
        return std::size_t((key * 0x9e3779b97f4a7c15ull) >> 20) & (m_slots.size() - 1);
    }
    void grow()
    {
        // Every used slot is placed again in the doubled table; group numbers and m_keys do not
        // change.
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(std::max<std::size_t>(1024, old.size() * 2), Slot{});
        for (const Slot& s : old)
            if (s.group != empty) {
                std::size_t at = slotOf(s.key);
                while (m_slots[at].group != empty)
                    at = (at + 1) & (m_slots.size() - 1);
                m_slots[at] = s;
            }
    }
    std::vector<Slot> m_slots;
    std::vector<quint64> m_keys;
    std::size_t m_used = 0;
};

} // namespace

GroupedSums::GroupedSums(QString table, QStringList keys, QList<Value> values, QString from)
    : m_table(std::move(table)), m_keys(std::move(keys)), m_values(std::move(values)), m_from(std::move(from))
{
}

QString GroupedSums::source(const Database& db) const
{
    if (db.dialect().isSqlite())
        return QStringLiteral("temp.") + m_table;
    // Keys {A,B} and one Sum value X named S give "(SELECT A, B, SUM(X) AS S FROM ... GROUP BY A,
    // B)", with m_from pasted in as it stands.
    QStringList aggregates = m_keys;
    for (const Value& v : m_values)
        aggregates << (v.kind == Value::Kind::Count ? QStringLiteral("COUNT(%1) AS %2") : QStringLiteral("SUM(%1) AS %2"))
                          .arg(v.expression, v.name);
    return QStringLiteral("(SELECT %1 %2 GROUP BY %3)")
        .arg(aggregates.join(QStringLiteral(", ")), m_from, m_keys.join(QStringLiteral(", ")));
}

QVariantMap GroupedSums::prepare(Database& db, const QVariantMap& params) const
{
    // PostgreSQL groups inside source(), so the caller binds the parameters there. SQLite's table
    // is filled here and takes no parameters, hence the empty map.
    if (!db.dialect().isSqlite())
        return params;
    // Dropped first so a second run on the connection starts from an empty table.
    db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.") + m_table);
    QStringList columns;
    for (const QString& k : m_keys)
        columns << k + QStringLiteral(" TEXT");
    for (const Value& v : m_values)
        columns << v.name + (v.kind == Value::Kind::Count ? QStringLiteral(" INTEGER") : QStringLiteral(" REAL"));
    db.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 (%2)").arg(m_table, columns.join(QStringLiteral(", "))));
    fillFromSqlite(db, params);
    return {};
}

void GroupedSums::fillFromSqlite(Database& db, const QVariantMap& params) const
{
    sqlite3* h = sqliteHandle(db);
    QStringList selected = m_keys;
    for (const Value& v : m_values)
        selected << v.expression;
    const QString sql = QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) + u' ' + m_from;
    Statement read = prepareRaw(h, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        // Names match with or without a leading colon; a parameter the statement does not use has
        // index 0 and is skipped.
        const QByteArray name = (it.key().startsWith(u':') ? it.key() : u':' + it.key()).toUtf8();
        if (const int index = sqlite3_bind_parameter_index(read.get(), name.constData()))
            bindSqlite(read.get(), index, it.value());
    }

    // One pass over the rows. Each key column numbers its values; the numbers packed together
    // name the group, whose sums sit side by side in one array.
    const int keyCount = int(m_keys.size()), valueCount = int(m_values.size());
    // Each key gets an equal share of the 64-bit group word: one key 64 bits, two 32, three 21,
    // four 16. With four keys, each column holds at most 65535 distinct values plus NULL. With no
    // keys, every row falls into one group.
    const int bits = 64 / std::max(1, keyCount);
    std::vector<KeyColumn> keyColumns(static_cast<std::size_t>(keyCount));
    GroupIndex groups;
    std::vector<double> sums;
    std::vector<qint64> counts; // values seen (not NULL), per group and column
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
        quint64 key = 0;
        for (int k = 0; k < keyCount; ++k) {
            const quint32 number = keyColumns[std::size_t(k)].number(read.get(), k);
            // A number wider than its share would collide with another group's key, so the run
            // stops instead. At 32 bits or more, every quint32 fits.
            if (bits < 32 && number >> bits)
                throw DbError(QStringLiteral("Gruplanacak değer sayısı çok büyük."), sql);
            key = bits >= 64 ? number : (key << bits) | number;
        }
        const std::size_t base = std::size_t(groups.group(key)) * std::size_t(valueCount);
        // A new group always takes the next number, so its cells start exactly at the current end
        // of both arrays.
        if (base == sums.size()) {
            sums.resize(base + std::size_t(valueCount), 0.0);
            counts.resize(base + std::size_t(valueCount), 0);
        }
        for (int v = 0; v < valueCount; ++v) {
            const int column = keyCount + v;
            if (sqlite3_column_type(read.get(), column) == SQLITE_NULL)
                continue;
            // Sum values are counted too, so a sum over no values can be told apart from a sum of
            // zero.
            ++counts[base + std::size_t(v)];
            if (m_values.at(v).kind == Value::Kind::Sum)
                sums[base + std::size_t(v)] += sqlite3_column_double(read.get(), column);
        }
    }
    if (rc != SQLITE_DONE)
        throw DbError(QStringLiteral("SQL çalıştırılamadı."), sql, QString::fromUtf8(sqlite3_errmsg(h)));
    read.reset();

    QStringList marks;
    for (int i = 0; i < keyCount + valueCount; ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(source(db), marks.join(u','));
    // All group rows go in under one Transaction. Leaving scope without commit, as on an
    // exception, counts as a rollback.
    Transaction tx(db);
    Statement write = prepareRaw(h, insert);
    // Unpacking reverses the packing: with three keys, the first key sits at shift 42, the second
    // at 21 and the last at 0, each cut out by a 21-bit mask.
    const quint64 mask = bits < 64 ? (quint64(1) << bits) - 1 : ~quint64(0);
    for (std::size_t group = 0; group < groups.keys().size(); ++group) {
        const quint64 key = groups.keys()[group];
        for (int k = 0; k < keyCount; ++k) {
            const quint32 number = quint32((key >> (bits * (keyCount - 1 - k))) & mask);
            // SQLITE_STATIC binds the text without a copy; it lives in keyColumns until after the
            // step.
            if (const std::string* value = keyColumns[std::size_t(k)].value(number))
                sqlite3_bind_text(write.get(), k + 1, value->data(), int(value->size()), SQLITE_STATIC);
            else
                sqlite3_bind_null(write.get(), k + 1);
        }
        for (int v = 0; v < valueCount; ++v) {
            const int at = keyCount + v + 1;
            const std::size_t cell = group * std::size_t(valueCount) + std::size_t(v);
            if (m_values.at(v).kind == Value::Kind::Count)
                sqlite3_bind_int64(write.get(), at, counts[cell]);
            else if (counts[cell] == 0)
                sqlite3_bind_null(write.get(), at); // SUM over no value
            else
                sqlite3_bind_double(write.get(), at, sums[cell]);
        }
        step(h, write.get(), insert);
    }
    write.reset();
    tx.commit();
}

// SET LOCAL lasts only until the current transaction ends, so this belongs inside one, before the
// grouping statement runs. SQLite needs nothing.
void allowLargeGroupings(Database& db)
{
    if (!db.dialect().isPostgres())
        return;
    db.exec(QStringLiteral("SET LOCAL work_mem = '256MB'"));
    db.exec(QStringLiteral("SET LOCAL jit = off"));
}

} // namespace zs
