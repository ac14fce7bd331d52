#include "reports/DatasetModel.h"

#include "records/ColumnCaptions.h"
#include "reports/ReportFormat.h"

namespace zs {

void DatasetModel::setDataset(ReportDataset dataset)
{
    beginResetModel();
    m_data = std::move(dataset);
    endResetModel();
}

int DatasetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_data.rows.size()); }

int DatasetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_data.columns.size()); }

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_data.rows.size())
        return {};
    const QVariant v = m_data.rows.at(index.row()).value(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return formatReportValue(v);
    case Qt::TextAlignmentRole:
        return isReportNumber(v) || m_rightAligned.value(index.column()) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                          : QVariant();
    case Qt::UserRole:
        return v;
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole)
        return m_data.columns.value(section); // the name the query gave, for whoever writes one
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return commonCaption(m_data.columns.value(section));
    return section + 1;
}

} // namespace zs
