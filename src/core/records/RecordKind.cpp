/*
 * Builds list-grid columns from Latin-1 names and UTF-8 captions, each helper starting from
 * shownColumn and setting one more member, and looks up a kind's fields and captions by column
 * name, ignoring case.
 */
#include "records/RecordKind.h"

#include "records/ColumnCaptions.h"

namespace zs {

ListColumn shownColumn(const char* column, const char* caption, int width, ListColumn::Footer footer, int decimals)
{
    // The braces follow ListColumn's member order, so footer comes before width here although the
    // parameters list width first; tip stays empty.
    return {QString::fromLatin1(column), QString::fromUtf8(caption), footer, width, false, decimals};
}

ListColumn figureColumn(const char* column, const char* caption, Figure figure, int width, ListColumn::Footer footer)
{
    // The figure's largest decimal count fills decimals and its smallest fills minDecimals, so a
    // value with no fraction can show fewer digits.
    ListColumn c = shownColumn(column, caption, width, footer, maxDecimals(figure));
    c.minDecimals = minDecimals(figure);
    return c;
}

ListColumn hiddenColumn(const char* column, const char* caption, int width, int decimals)
{
    ListColumn c = shownColumn(column, caption, width, ListColumn::Footer::None, decimals);
    c.hidden = true;
    return c;
}

ListColumn dateColumn(const char* column, const char* caption, int width)
{
    ListColumn c = shownColumn(column, caption, width);
    c.date = true;
    return c;
}

ListColumn withTip(ListColumn column, const QString& tip)
{
    column.tip = tip;
    return column;
}

const FieldDef* RecordKind::field(const QString& column) const
{
    // Answers the first match, as a pointer into `fields` that is valid only while that list is
    // unchanged; nullptr when no column matches.
    for (const FieldDef& f : fields)
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QStringList RecordKind::listColumnNames() const
{
    QStringList names;
    for (const ListColumn& c : listColumns)
        names << c.column;
    return names;
}

QString RecordKind::caption(const QString& column) const
{
    for (const ListColumn& c : listColumns)
        if (c.column.compare(column, Qt::CaseInsensitive) == 0 && !c.caption.isEmpty())
            return c.caption;
    return commonCaption(column);
}

} // namespace zs
