/*
 * Builds the data a list's print templates receive. It makes one dataset named by the alias, with
 * the model's column names in upper case and every filtered row in list order. It then rounds the
 * columns the list shows without decimals, and adds a heading made of the title and the readable
 * filter.
 */
#include "records/ListPrint.h"

#include "records/ListModel.h"

#include <cmath>

namespace zs {

void wholeNumbers(ReportDataset& dataset, const QList<ListColumn>& columns)
{
    for (const ListColumn& c : columns) {
        const int i = c.decimals == 0 ? dataset.columnIndex(c.column) : -1;
        if (i < 0)
            continue;
        for (QVariantList& row : dataset.rows) {
            QVariant& v = row[i];
            bool number = false;
            const double d = v.toDouble(&number);
            // Null cells and values that do not read as numbers stay as they are; 19.6 becomes 20,
            // and -2.5 becomes -3 because llround rounds halves away from zero.
            if (!v.isNull() && number)
                v = qlonglong(std::llround(d));
        }
    }
}

ReportData listReportData(const ListModel& model, const QString& alias, const QString& title,
                          const QList<ListColumn>& columns)
{
    ReportDataset set;
    set.alias = alias;
    for (int c = 0; c < model.columnCount(); ++c)
        set.columns << model.columnName(c).toUpper();
    model.forEachRow(model.query().columns(), [&](const QVariantList& row) {
        set.rows << row;
        return true;
    });
    wholeNumbers(set, columns);
    ReportData data;
    data.add(std::move(set));
    data.setHeading(title, model.filterText());
    return data;
}

} // namespace zs
