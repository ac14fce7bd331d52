#pragma once

#include "reports/ReportData.h"

#include <QAbstractTableModel>
#include <QHash>

namespace zs {

// A read-only table over a report dataset, values shown the way reports print them.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setDataset(ReportDataset dataset);
    const ReportDataset& dataset() const { return m_data; }
    // Columns shown right-aligned whatever their values (the footer's totals are text).
    void setRightAligned(QList<bool> columns) { m_rightAligned = std::move(columns); }
    // A screen's own caption of a column, and the tooltip that says what its figure is; columns
    // without one are headed by their common caption.
    void setCaption(const QString& column, const QString& caption, const QString& tip = {});

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    ReportDataset m_data;
    QList<bool> m_rightAligned;
    QHash<QString, std::pair<QString, QString>> m_captions; // by upper-case column: caption, tip
};

} // namespace zs
