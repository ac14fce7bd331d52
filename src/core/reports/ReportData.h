#pragma once

#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace zs {

// One dataset as a template sees it: its report alias (DMQDEPO, DMTBLBASLIK, ...), its columns
// and its rows, in the order the screen shows them.
struct ReportDataset {
    QString alias;
    QStringList columns;
    QList<QVariantList> rows;

    int columnIndex(const QString& column) const; // case-insensitive, -1 when missing
    QVariant value(int row, const QString& column) const;
};

// Everything a print command hands to the templates: the screen's datasets and the report
// heading record (alias DMTBLBASLIK, columns secenek and secenek2).
class ReportData {
public:
    void add(ReportDataset dataset);
    // Reads every row of an executed query into a dataset under `alias`.
    void addQuery(const QString& alias, QSqlQuery& query);
    void setHeading(const QString& secenek, const QString& secenek2 = {});

    const QList<ReportDataset>& datasets() const { return m_datasets; }
    const ReportDataset* find(const QString& alias) const; // case-insensitive

private:
    QList<ReportDataset> m_datasets;
};

} // namespace zs
