/*
 * Serves a report dataset to Qt views as a flat, read-only table. Display text goes through the
 * report formatter and the raw value through Qt::UserRole. Headers come from per-screen captions
 * keyed by upper-case column name, falling back to the common caption. setDataset resets the
 * model, so views drop every cached row.
 */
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
    // For a row shorter than the column list, value() gives an invalid QVariant for the missing
    // cells.
    if (!index.isValid() || index.row() >= m_data.rows.size())
        return {};
    const QVariant v = m_data.rows.at(index.row()).value(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return formatReportValue(v);
    case Qt::TextAlignmentRole:
        // A cell is right-aligned when its raw value counts as a number or when its column was
        // marked.
        return isReportNumber(v) || m_rightAligned.value(index.column()) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                          : QVariant();
    case Qt::UserRole:
        return v;
    default:
        return {};
    }
}

void DatasetModel::setCaption(const QString& column, const QString& caption, const QString& tip)
{
    // The upper-case key makes the lookup in headerData case-insensitive. The header is refreshed
    // only if the column, matched exactly as written, is in the current dataset.
    m_captions.insert(column.toUpper(), {caption, tip});
    if (const int c = int(m_data.columns.indexOf(column)); c >= 0)
        emit headerDataChanged(Qt::Horizontal, c, c);
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QString column = m_data.columns.value(section);
    const auto own = m_captions.constFind(column.toUpper());
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole) {
        if (own != m_captions.cend() && !own->second.isEmpty())
            return own->second;
        return column; // the name the query gave, for whoever writes one
    }
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return own != m_captions.cend() ? own->first : commonCaption(column);
    // Vertical headers show 1-based row numbers, so row 0 is headed 1.
    return section + 1;
}

} // namespace zs
