/*
 * Derives the names, captions and empty starting query of a report screen's list from its
 * ReportList description, and builds the data its print command hands to templates. reportListData
 * takes the grid's rows through listReportData, rounds them to each column's decimals and adds the
 * heading record.
 */
#include "reports/ReportList.h"

#include "records/ListModel.h"
#include "records/ListPrint.h"

#include <cmath>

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
    // Matches case-insensitively and takes the first entry with a caption; with none the given
    // name comes back as written.
    for (const ListColumn& c : columns)
        if (c.column.compare(column, Qt::CaseInsensitive) == 0 && !c.caption.isEmpty())
            return c.caption;
    return column;
}

QStringList ReportList::captions() const
{
    QStringList out;
    for (const ListColumn& c : columns)
        out << caption(c.column);
    return out;
}

ListQuery ReportList::emptyQuery() const
{
    ListQuery q(table, columnNames(), key);
    q.setNumeric(numeric);
    q.setDates(dates);
    q.setCodeColumns(codeColumns);
    q.setComputed(computed);
    // The first sort choice, or the key when there are none.
    q.setSort(sortChoices.value(0, key));
    q.setCondition(QStringLiteral("1 = 0")); // nothing loaded yet
    return q;
}

QString DateRange::text() const
{
    return from.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") +
           to.toString(QStringLiteral("dd.MM.yyyy"));
}

ReportData reportListData(const ListModel& model, const ReportList& list, const QString& secenek,
                          const QString& secenek2)
{
    ReportData data = listReportData(model, list.alias, list.title, list.columns);
    // Sums are kept finer than they are shown: the paper shows what the grid shows.
    ReportDataset rows = *data.find(list.alias);
    for (const ListColumn& c : list.columns) {
        const int i = c.decimals > 0 ? rows.columnIndex(c.column) : -1;
        for (QVariantList& row : rows.rows)
            if (i >= 0 && !row[i].isNull())
                row[i] = std::round(row[i].toDouble() * std::pow(10.0, c.decimals)) / std::pow(10.0, c.decimals);
    }
    data.add(std::move(rows));
    data.setHeading(secenek, secenek2);
    return data;
}

} // namespace zs
