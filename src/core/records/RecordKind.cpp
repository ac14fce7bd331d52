#include "records/RecordKind.h"

#include "records/ColumnCaptions.h"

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

QString RecordKind::caption(const QString& column) const
{
    for (const ListColumn& c : listColumns)
        if (c.column.compare(column, Qt::CaseInsensitive) == 0 && !c.caption.isEmpty())
            return c.caption;
    return commonCaption(column);
}

} // namespace zs
