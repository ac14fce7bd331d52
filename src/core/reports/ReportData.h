#pragma once

#include "reports/ChartSpec.h"

#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace zs {

// One dataset as a template sees it: its report alias (DMQDEPO, DMTBLBASLIK, ...), its columns
// and its rows, in the order the screen shows them.
struct ReportDataset {
    QString alias;
    QStringList columns;
    QList<QVariantList> rows;

    // A detail dataset (the receipt lines of each stock card): besides its own list at the top,
    // every row of the dataset `master` carries, under this alias, the rows whose `column` equals
    // that master row's `masterColumn`.
    struct Link {
        QString master;       // alias of the master dataset
        QString masterColumn; // its key column (STOKKODU)
        QString column;       // this dataset's column that names the master row
    };
    std::optional<Link> detailOf;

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
    // The same as a detail of the dataset `master` (see ReportDataset::Link).
    void addDetailQuery(const QString& alias, QSqlQuery& query, const ReportDataset::Link& link);
    void setHeading(const QString& secenek, const QString& secenek2 = {});
    // A chart printed as a picture: a one-row dataset under `alias` with its title (BASLIK), its
    // size on paper (GENISLIK, YUKSEKLIK) and the picture (RESIM, filled when the template is
    // rendered), so a template writes <img src="{{RESIM}}" width="{{GENISLIK}}"> in its section.
    void addChart(const QString& alias, const ChartSpec& chart);

    const QList<ReportDataset>& datasets() const { return m_datasets; }
    const ReportDataset* find(const QString& alias) const; // case-insensitive
    // Replaces the rows of a dataset that is there (a picture rendered, the rows a grid shows).
    void replaceRows(const QString& alias, QList<QVariantList> rows);

    struct Chart {
        QString alias;
        ChartSpec spec;
    };
    const QList<Chart>& charts() const { return m_charts; }

private:
    QList<ReportDataset> m_datasets;
    QList<Chart> m_charts;
};

// The columns of a chart's dataset.
namespace ChartColumns {
inline const QString title = QStringLiteral("BASLIK");
inline const QString picture = QStringLiteral("RESIM");
inline const QString width = QStringLiteral("GENISLIK");
inline const QString height = QStringLiteral("YUKSEKLIK");
} // namespace ChartColumns

} // namespace zs
