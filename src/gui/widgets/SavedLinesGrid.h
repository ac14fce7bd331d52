#pragma once

#include "widgets/DataGrid.h"

#include <memory>

namespace zs {

class Database;
class ListModel;

// The read-only grid that stands in for a voucher's line grid while a saved voucher is shown: the
// lines of `source` (a FROM that holds FISID and the columns) in `sort` order, with the columns'
// captions, widths and footers. showVoucher() points it at one voucher.
class SavedLinesGrid : public DataGrid {
    Q_OBJECT
public:
    SavedLinesGrid(Database& db, const QString& source, const QList<ListColumn>& columns, const QString& sort,
                   QWidget* parent = nullptr);
    ~SavedLinesGrid() override;

    void showVoucher(int id);

private:
    std::unique_ptr<ListModel> m_lines;
};

} // namespace zs
