/*
 * Builds the stock voucher's LineGrid and converts between voucher lines and the grid's cell
 * texts. The grid's recompute hook is recomputeRow, which derives a row's VAT and amount from its
 * rate, quantity and price. totals() reads the filled rows back as CountedLine values and sums
 * them through voucherTotals. Cells are addressed by the Column enum, so the order of the column
 * list in create() must match it.
 */
#include "stock/VoucherGrid.h"

#include "stock/StockCardKind.h"
#include "widgets/LineGrid.h"

namespace zs::VoucherGrid {

using namespace stock;

LineGrid* create(QWidget* parent)
{
    // The nine entries are in Column enum order: Marker, Code, Name, Unit, Rate, Quantity, Price,
    // Vat, LineAmount. Reordering them would make every grid.cell(r, Column) call read the wrong
    // cell.
    QList<LineGrid::Column> columns{
        {QStringLiteral("-"), 24, false, false},
        {QStringLiteral("Stok Kodu"), 100, false, true, false, Figure::None, stockCodeLimit},
        {QStringLiteral("Açıklama"), 220, false, true, true, Figure::None, 50},
        {QStringLiteral("Birim"), 55, false, true, false, Figure::None, 5},
        {QStringLiteral("KDV%"), 50, true, true, false, Figure::Rate},
        {QStringLiteral("Adet"), 75, true, true, false, Figure::Quantity},
        {QStringLiteral("Fiyat"), 85, true, true, false, Figure::Price},
        {QStringLiteral("KDV Tutarı"), 85, true, false, false, Figure::Money},
        {QStringLiteral("Tutarı"), 95, true, false, false, Figure::Money},
    };
    auto* grid = new LineGrid(columns, maxVoucherLines, Code, parent);
    grid->setObjectName(QStringLiteral("GRIDSATIR"));
    // The hook captures the grid pointer it is installed on, so it lives exactly as long as the
    // grid.
    grid->setRecompute([grid](int row) { recomputeRow(*grid, row); });
    return grid;
}

QStringList cellsOf(const VoucherLine& l)
{
    // The marker is "+", which lineCells() below needs, since it takes only marked rows.
    return {QStringLiteral("+"),   l.stokKodu,         l.stokAdi,           l.birim,
            cellNumber(l.kdvOran), cellNumber(l.adet), cellNumber(l.fiyat), cellNumber(l.kdvTutar),
            cellNumber(l.tutar)};
}

QList<LineCells> lineCells(const LineGrid& grid)
{
    QList<LineCells> rows;
    for (int r = 0; r < grid.lineRows(); ++r) {
        if (!grid.isMarked(r))
            continue;
        // r + 1 gives the row's one-based number; the first row is 1.
        rows.append({grid.cell(r, Marker), grid.cell(r, Code), grid.cell(r, Name), grid.cell(r, Unit),
                     grid.cell(r, Rate), grid.cell(r, Quantity), grid.cell(r, Price), r + 1});
    }
    return rows;
}

void recomputeRow(LineGrid& grid, int row)
{
    const std::optional<LineAmounts> a =
        lineAmountsOfCells(grid.cell(row, Rate), grid.cell(row, Quantity), grid.cell(row, Price));
    // The two derived cells are written under a LineGrid::Quiet guard held to the end of the
    // function. When the three inputs do not all give amounts, both cells are emptied, so no old
    // figure stays behind.
    LineGrid::Quiet quiet(grid);
    grid.setCell(row, Vat, a ? cellNumber(a->kdvTutar) : QString());
    grid.setCell(row, LineAmount, a ? cellNumber(a->tutar) : QString());
}

VoucherTotals totals(const LineGrid& grid)
{
    QList<CountedLine> counted;
    // Only the rows that filledRows() reports are counted. A cell that readCell cannot read leaves
    // that field of the CountedLine at its default.
    for (int r : grid.filledRows()) {
        CountedLine c;
        readCell(grid.cell(r, Quantity), &c.adet);
        readCell(grid.cell(r, LineAmount), &c.tutar);
        readCell(grid.cell(r, Vat), &c.kdvTutar);
        counted.append(c);
    }
    return voucherTotals(counted);
}

} // namespace zs::VoucherGrid
