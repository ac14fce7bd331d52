#include "records/ListPrint.h"

#include "records/ListModel.h"

namespace zs {

ReportData listReportData(const ListModel& model, const QString& alias, const QString& title)
{
    ReportDataset set;
    set.alias = alias;
    for (int c = 0; c < model.columnCount(); ++c)
        set.columns << model.columnName(c).toUpper();
    model.forEachRow(model.query().columns(), [&](const QVariantList& row) {
        set.rows << row;
        return true;
    });
    ReportData data;
    data.add(std::move(set));
    data.setHeading(title, model.query().filterText());
    return data;
}

} // namespace zs
