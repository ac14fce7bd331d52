#pragma once

#include <QString>

namespace zs {

// A column name as SQL text: the reserved word NO is always written quoted, in upper case.
inline QString sqlColumn(const QString& column)
{
    return column.compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0 ? QStringLiteral("\"NO\"") : column;
}

} // namespace zs
