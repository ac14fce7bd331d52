#pragma once

#include "reports/ReportList.h"

#include <QHash>

namespace zs {
class Database;
class ListModel;
} // namespace zs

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

// The card's stock after each of its lines (KALAN), by the line's ID: its receipts minus its issues
// in every warehouse, in date order from its first line, whatever range or order the list shows.
QHash<qint64, double> remainingAfterEachLine(Database& db, const QString& stockCode);
// Gives `model` the KALAN of one card's lines; for every card's lines (an empty code) it stays empty.
void showRemaining(ListModel& model, Database& db, const QString& stockCode);

// The first and the last day of the card's lines; nullopt for a card without lines.
std::optional<DateRange> movementDays(Database& db, const QString& stockCode);

} // namespace zs::stock
