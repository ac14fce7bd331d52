/*
 * Collects the datasets a print command hands to templates, each under an alias that is unique
 * regardless of case. add is the one place that stores a dataset: the query, detail, heading and
 * chart adders build one and go through it, so a second dataset under the same alias replaces the
 * first in its place. Charts are also listed separately, replaced by alias the same way.
 */
#include "reports/ReportData.h"

#include <QSqlRecord>

namespace zs {

int ReportDataset::columnIndex(const QString& column) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ReportDataset::value(int row, const QString& column) const
{
    const int c = columnIndex(column);
    if (c < 0 || row < 0 || row >= rows.size())
        return {};
    return rows.at(row).value(c);
}

void ReportData::add(ReportDataset dataset)
{
    for (ReportDataset& d : m_datasets)
        if (d.alias.compare(dataset.alias, Qt::CaseInsensitive) == 0) {
            d = std::move(dataset);
            return;
        }
    m_datasets.append(std::move(dataset));
}

void ReportData::addQuery(const QString& alias, QSqlQuery& query)
{
    ReportDataset d;
    d.alias = alias;
    const QSqlRecord rec = query.record();
    for (int i = 0; i < rec.count(); ++i)
        d.columns << rec.fieldName(i).toUpper();
    // Reads from the query's current position: rows already stepped past are not included, and the
    // query is left past its last row.
    while (query.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << query.value(i);
        d.rows << row;
    }
    add(std::move(d));
}

void ReportData::addDetailQuery(const QString& alias, QSqlQuery& query, const ReportDataset::Link& link)
{
    addQuery(alias, query);
    // Set after addQuery because add replaces the whole dataset, so a link set earlier would be
    // lost.
    for (ReportDataset& d : m_datasets)
        if (d.alias.compare(alias, Qt::CaseInsensitive) == 0)
            d.detailOf = link;
}

void ReportData::setHeading(const QString& secenek, const QString& secenek2)
{
    add({QStringLiteral("DMTBLBASLIK"),
         {QStringLiteral("secenek"), QStringLiteral("secenek2")},
         {{secenek, secenek2}}});
}

void ReportData::addChart(const QString& alias, const ChartSpec& chart)
{
    add({alias,
         {ChartColumns::title, ChartColumns::picture, ChartColumns::width, ChartColumns::height},
         {{chart.title, QString(), chart.width, chart.height}},
         std::nullopt});
    for (Chart& c : m_charts)
        if (c.alias.compare(alias, Qt::CaseInsensitive) == 0) {
            c.spec = chart;
            return;
        }
    m_charts.append({alias, chart});
}

void ReportData::replaceRows(const QString& alias, QList<QVariantList> rows)
{
    // A missing alias changes nothing.
    for (ReportDataset& d : m_datasets)
        if (d.alias.compare(alias, Qt::CaseInsensitive) == 0)
            d.rows = std::move(rows);
}

// The pointer points into m_datasets; a later add may append and move the list's storage, so it is
// not to be kept across one.
const ReportDataset* ReportData::find(const QString& alias) const
{
    for (const ReportDataset& d : m_datasets)
        if (d.alias.compare(alias, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

} // namespace zs
