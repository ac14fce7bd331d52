#pragma once

#include "reports/ReportList.h"

namespace zs::stock {

// "Stok Kartı Hareketleri": the movement lines of one stock card, or of every card, as they were
// written, for a date range or all of them.
const ReportList& stockMovementList();

// "Tarih Filtrele" (with a range) and "Tüm Liste" (without): the lines of `stockCode` (every
// card's when empty), ordered by `sortColumn` ("TARIH", "STOKKODU" or "CKODU") and then by entry.
void loadMovements(ListQuery& query, const QString& stockCode, const std::optional<DateRange>& range,
                   const QString& sortColumn);

// The header strip after each command: the card (its code and the window's caption) and what
// was loaded.
QString movementHeader(const QString& stockCode, const QString& caption, const std::optional<DateRange>& range);

} // namespace zs::stock
