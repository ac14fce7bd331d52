#pragma once

#include "services/Amount.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace zs {
class Database;
}

namespace zs::stock {

// What each warehouse held of each stock code at the end of `day` (lines dated on it or before):
// the cost table's quantity after all lines, less what was booked after the day, so a recent day
// reads the cost table and a few lines rather than every line. By warehouse, then stock code;
// only the warehouse `depo` when it is given.
using DayBalances = QHash<QString, QHash<QString, Amount>>;
DayBalances balancesAtEndOf(Database& db, const QDate& day, const QString& depo = {});
// The same for the cards and warehouses that have a par level only.
DayBalances parBalancesAtEndOf(Database& db, const QDate& day);

} // namespace zs::stock
