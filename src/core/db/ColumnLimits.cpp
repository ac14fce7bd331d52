/*
 * Looks up the schema's declared period columns by table and column name, ignoring case, and turns
 * a text or whole number that its column could not keep into a Turkish message naming the field.
 * The lookup map is built once from Schema::periodTables() on first use, and both named-column
 * checks go through it. A table or column the schema does not name passes with no message.
 */
#include "db/ColumnLimits.h"

#include <QHash>

#include <limits>

namespace zs::columnlimits {

namespace {

const QHash<QString, ColumnDef>& periodColumns()
{
    // Built on the first call only. Keys are "TABLE.COLUMN" in upper case, so "stok.adi" and
    // "STOK.ADI" find the same entry; a key met twice keeps the later table's column.
    static const QHash<QString, ColumnDef> columns = [] {
        QHash<QString, ColumnDef> all;
        for (const TableDef& t : Schema::periodTables())
            for (const ColumnDef& c : t.columns)
                all.insert(t.name.toUpper() + u'.' + c.name.toUpper(), c);
        return all;
    }();
    return columns;
}

} // namespace

std::optional<ColumnDef> periodColumn(const QString& table, const QString& column)
{
    const auto it = periodColumns().constFind(table.toUpper() + u'.' + column.toUpper());
    if (it == periodColumns().cend())
        return std::nullopt;
    return *it;
}

QString textProblem(const QString& field, const QString& text, int width)
{
    if (text.contains(QChar(0)))
        return QStringLiteral("%1 metninde boş karakter (NUL) var; bu karakter saklanamaz.").arg(field);
    // A width of zero or less means no limit, leaving only the NUL check; lengths count UTF-16
    // units, so at width 150 a text of 151 is refused.
    if (width > 0 && text.size() > width)
        return QStringLiteral("%1 en çok %2 karakter olabilir; %3 karakter yazıldı.")
            .arg(field)
            .arg(width)
            .arg(text.size());
    return {};
}

QString textProblem(const QString& field, const QString& text, const QString& table, const QString& column)
{
    const std::optional<ColumnDef> c = periodColumn(table, column);
    // Only text columns carry a width: any other type, or an unknown column, passes 0 and gets the
    // NUL check alone.
    const bool sized = c && c->type == ColumnDef::Type::Text;
    return textProblem(field, text, sized ? c->size : 0);
}

QString wholeProblem(const QString& field, qint64 value, const QString& table, const QString& column)
{
    const std::optional<ColumnDef> c = periodColumn(table, column);
    if (!c)
        return {};
    qint64 low = 0, high = 0;
    switch (c->type) {
    case ColumnDef::Type::Int:
        low = std::numeric_limits<qint32>::min();
        high = std::numeric_limits<qint32>::max();
        break;
    case ColumnDef::Type::SmallInt:
        low = std::numeric_limits<qint16>::min();
        high = std::numeric_limits<qint16>::max();
        break;
    // Text, numeric and other column types get no range check here.
    default:
        return {};
    }
    if (value >= low && value <= high)
        return {};
    return QStringLiteral("%1 %2 ile %3 arasında olmalı.").arg(field).arg(low).arg(high);
}

} // namespace zs::columnlimits
