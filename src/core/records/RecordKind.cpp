#include "records/RecordKind.h"

namespace zs {

const FieldDef* RecordKind::field(const QString& column) const
{
    for (const FieldDef& f : fields)
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QStringList RecordKind::listColumnNames() const
{
    QStringList names;
    for (const ListColumn& c : listColumns)
        names << c.column;
    return names;
}

} // namespace zs
