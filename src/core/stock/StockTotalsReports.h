#pragma once

#include "reports/ReportList.h"
#include "reports/SnapshotTable.h"

namespace zs::stock {

// Two reports of the movement lines' sums per warehouse and stock code. Over every date they are
// the totals the costing keeps in STOKMALIYET; a date range or an earlier day sums the lines of
// that stretch. Each command works the figures out once into a snapshot table of the connection
// (SnapshotTable), which the grid then pages, filters and totals. Each sum is kept at the precision of its column; only
// what a column shows is rounded. A line counts as a receipt of its receiving warehouse (GDEPO) and as an issue of its
// issuing one (CDEPO); a line with the same warehouse on both sides counts as both. Lines of a warehouse that DEPO does
// not hold are left out.

// "Stok Raporu  Toplamlı ( Cikis-Cikis=Kalan )": received, issued and remaining quantities and
// amounts, the remainder valued at the card's last purchase price (SFIYAT).
const ReportList& inOutRemainingList();
SnapshotTable inOutRemainingSnapshot(Database& db);
// "&Tüm Liste" (no range): every warehouse, one row without a stock code for a warehouse without
// lines. "Tarih Filtrele": the lines dated in the range, and only warehouses that have some.
void loadInOutRemaining(Database& db, const std::optional<DateRange>& range);
// What the tool strip says was loaded: "Tüm Liste" or "Tarih Aralığı 01.03.2025 - 31.03.2025".
QString inOutRemainingStrip(const std::optional<DateRange>& range);

// "Stok Değer Raporu": the stock of each warehouse and code at the end of `day` (receipts and
// issues dated on it or before), valued at the card's last purchase price and at the plain average
// of its purchase prices into the warehouse. Rows are the warehouse and code pairs of any date.
const ReportList& stockValueList();
SnapshotTable stockValueSnapshot(Database& db);
void loadStockValue(Database& db, const QDate& day);
// The printed heading: the grid's filter, " : " and the day.
QString stockValueHeading(const QString& filterText, const QDate& day);
// The grid's filter "StokAdedi <> 0" that hides the rows without stock after "Listele".
inline const QString stockValueDefaultFilter = QStringLiteral("<>0");

} // namespace zs::stock
