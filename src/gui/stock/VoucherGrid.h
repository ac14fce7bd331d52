#pragma once

#include "stock/StockVoucher.h"
#include "stock/VoucherArithmetic.h"
#include "stock/VoucherChecks.h"

#include <QStringList>

namespace zs {

class LineGrid;

// The stock voucher's use of the line grid: its nine columns, a line as cells and back, and the
// row and total arithmetic of the core behind the grid's recompute hook.
namespace VoucherGrid {

enum Column { Marker = 0, Code, Name, Unit, Rate, Quantity, Price, Vat, LineAmount };

// A grid with the voucher's columns and room for every line a voucher holds.
LineGrid* create(QWidget* parent);
// The cells of a line: marker "+", code, name, unit, rate, quantity, price, VAT, amount.
QStringList cellsOf(const stock::VoucherLine& line);
// Every row as the save reads it.
QList<stock::LineCells> lineCells(const LineGrid& grid);
// Writes a row's VAT and amount from its rate, quantity and price; cells that are not numbers
// leave them empty.
void recomputeRow(LineGrid& grid, int row);
// The totals over the marked rows.
stock::VoucherTotals totals(const LineGrid& grid);

} // namespace VoucherGrid

} // namespace zs
