#pragma once

#include <QString>
#include <QVariant>

namespace zs {

// How a printed report shows a database value: dates "dd.MM.yyyy" (also the ISO text SQLite
// stores), amounts "1.234,56" (two decimals, up to four when the value needs them), whole
// numbers without grouping (codes and IDs), empty for NULL.
QString formatReportValue(const QVariant& value);

// True for the value types a footer sums (integers and decimals).
bool isReportNumber(const QVariant& value);
bool isReportDecimal(const QVariant& value);

// The printed sum of a column whose values are all numbers (NULLs skipped): whole numbers stay
// whole, decimals are added in fixed point. Empty for a column of text or dates, or no values.
QString columnTotal(const QList<QVariantList>& rows, int column);

// A date read from a value as either engine returns it (QDate, QDateTime or ISO text).
QDate reportDate(const QVariant& value);

} // namespace zs
