/*
 * Keeps a report's rows in a temporary table of the connection: every fill first drops and
 * recreates the table through clear, then inserts either the result of one SELECT or a dataset's
 * rows. The ID key is always the first column definition and columnNames leaves it out, so each
 * insert names only the data columns and the table numbers the rows itself. listSnapshot derives
 * the column types from a report list.
 */
#include "reports/SnapshotTable.h"

#include "db/Database.h"

#include <QSqlQuery>

namespace zs {

SnapshotTable::SnapshotTable(Database& db, const QString& name, QList<ColumnDef> columns) : m_db(db)
{
    m_def.name = name;
    // ID goes first so that mid(1) in columnNames skips exactly it.
    m_def.columns << ColumnDef{QStringLiteral("ID"), ColumnDef::Type::Id};
    m_def.columns << columns;
}

QString SnapshotTable::table() const
{
    return m_db.dialect().temporarySchema() + u'.' + m_def.name;
}

QStringList SnapshotTable::columnNames() const
{
    QStringList names;
    for (const ColumnDef& c : m_def.columns.mid(1))
        names << c.name;
    return names;
}

void SnapshotTable::clear()
{
    // Dropped rather than emptied: PostgreSQL never vacuums a temporary table, so rows deleted at
    // every reload would pile up for as long as the screen stays open.
    m_db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + table());
    m_db.exec(Schema::createTableSql(m_db, m_def, true));
}

void SnapshotTable::fill(const QString& select, const QVariantMap& params)
{
    clear();
    // The SELECT's result columns are matched to the listed names by position, not by name.
    m_db.exec(QStringLiteral("INSERT INTO %1 (%2) %3").arg(table(), columnNames().join(QStringLiteral(", ")), select),
              params);
}

void SnapshotTable::fill(const ReportDataset& rows)
{
    clear();
    const QStringList names = columnNames();
    QStringList holders;
    for (int i = 0; i < names.size(); ++i)
        holders << QStringLiteral(":v%1").arg(i);
    // All rows go in under one transaction, committed only after the last insert.
    Transaction tx(m_db);
    QSqlQuery q = m_db.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table(), names.join(u','), holders.join(u',')));
    // Index of each table column in the dataset, -1 when the dataset lacks it; such a column is
    // bound as null on every row, as is a value past the end of a short row.
    QList<int> source;
    for (const QString& name : names)
        source << rows.columnIndex(name);
    for (const QVariantList& row : rows.rows) {
        for (int i = 0; i < names.size(); ++i)
            q.bindValue(holders[i], source[i] < 0 ? QVariant() : row.value(source[i]));
        m_db.execPrepared(q);
    }
    tx.commit();
}

SnapshotTable listSnapshot(Database& db, const ReportList& list, int textSize)
{
    using T = ColumnDef::Type;
    QList<ColumnDef> columns;
    for (const ListColumn& c : list.columns) {
        // Numeric is tested first, so a column listed as both numeric and date is kept as a
        // decimal.
        if (list.numeric.contains(c.column))
            columns.append({c.column, T::Decimal, 4});
        else if (list.dates.contains(c.column) || c.date)
            columns.append({c.column, T::Date});
        else
            columns.append({c.column, T::Text, textSize});
    }
    // The table name is the list's FROM: the screen's grid reads what the command wrote.
    return SnapshotTable(db, list.table, columns);
}

const ReportList& withEmptySnapshot(Database& db, const ReportList& list)
{
    // The snapshot object goes away at once; only the recreated, empty table remains.
    listSnapshot(db, list).clear();
    return list;
}

} // namespace zs
