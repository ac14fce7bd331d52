#include "reports/ReportList.h"

#include "records/ListModel.h"
#include "records/ListPrint.h"

namespace zs {

QStringList ReportList::columnNames() const
{
    QStringList names;
    for (const ListColumn& c : columns)
        names << c.column;
    return names;
}

QString ReportList::caption(const QString& column) const
{
    for (const ListColumn& c : columns)
        if (c.column.compare(column, Qt::CaseInsensitive) == 0 && !c.caption.isEmpty())
            return c.caption;
    return column;
}

ListQuery ReportList::emptyQuery() const
{
    ListQuery q(table, columnNames(), key);
    q.setNumeric(numeric);
    q.setDates(dates);
    q.setSort(sortChoices.value(0, key));
    q.setBase(QStringLiteral("1 = 0")); // nothing loaded yet
    return q;
}

ListColumn shownColumn(const char* column, const char* caption, int width, ListColumn::Footer footer, int decimals)
{
    return {QString::fromLatin1(column), QString::fromUtf8(caption), footer, width, false, decimals};
}

ListColumn hiddenColumn(const char* column, const char* caption)
{
    return {QString::fromLatin1(column), QString::fromUtf8(caption), ListColumn::Footer::None, 0, true};
}

QString DateRange::text() const
{
    return from.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") +
           to.toString(QStringLiteral("dd.MM.yyyy"));
}

ReportData reportListData(const ListModel& model, const ReportList& list, const QString& secenek,
                          const QString& secenek2)
{
    ReportData data = listReportData(model, list.alias, list.title);
    data.setHeading(secenek, secenek2);
    return data;
}

} // namespace zs
