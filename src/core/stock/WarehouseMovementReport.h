#pragma once

#include "reports/ReportList.h"

namespace zs {
class Database;
}

namespace zs::stock {

// "Depo Hareket Raporları": the movement lines of a date range with their card's name and group,
// of every warehouse ("Hepsi (Tüm Liste)") or of one (received into it or issued from it).
const ReportList& warehouseMovementList();

// The first tab's caption; a warehouse's tab reads "KODU:ADI".
inline const QString allWarehousesTab = QStringLiteral("Hepsi (Tüm Liste)");
// The tabs in order: the first, then one per warehouse by code.
QStringList warehouseTabs(Database& db);
// The warehouse of a tab: its caption up to the first ":", empty for the first tab.
QString warehouseOfTab(const QString& caption);

// "Listele" and a change of tab: the lines of `warehouse` (every warehouse's when empty) dated in
// the range, by date.
void loadWarehouseMovements(ListQuery& query, const QString& warehouse, const DateRange& range);
// What was loaded, for the printed heading: the tab and the dates.
QString warehouseMovementHeading(const QString& tab, const DateRange& range);

} // namespace zs::stock
