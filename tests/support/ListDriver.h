#pragma once

#include "records/ListModel.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordListScreen.h"

#include <QTableView>

namespace zs::test {

// A list screen's rows as the grid holds them: one column's values, top to bottom.
inline QStringList columnValues(const RecordListScreen& list, const QString& column)
{
    QStringList values;
    for (int r = 0; r < list.model()->rowCount(); ++r)
        values << list.model()->value(r, column).toString();
    return values;
}

// Makes the row whose column holds the value the current one, as a click would.
inline void selectRow(RecordListScreen& list, const QString& column, const QString& value)
{
    for (int r = 0; r < list.model()->rowCount(); ++r)
        if (list.model()->value(r, column).toString() == value)
            list.grid()->view()->setCurrentIndex(list.model()->index(r, 0));
}

} // namespace zs::test
