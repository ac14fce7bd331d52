#include "reports/SnapshotTable.h"

#include "db/Database.h"

namespace zs {

SnapshotTable::SnapshotTable(Database& db, const QString& name, QList<ColumnDef> columns) : m_db(db)
{
    m_def.name = name;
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
    m_db.exec(QStringLiteral("INSERT INTO %1 (%2) %3").arg(table(), columnNames().join(QStringLiteral(", ")), select),
              params);
}

} // namespace zs
