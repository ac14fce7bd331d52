#pragma once

#include "services/Amount.h"

#include <QTableWidget>

#include <functional>

namespace zs {

// The editable grid of a voucher's or a recipe's lines: text cells under fixed column captions,
// a fixed number of rows (numbered from 1), and column 0 as the marker that says a row was
// entered ("+"). A row is empty while its key column (the stock code) is empty; new lines go into
// the first empty row, and a grid whose rows are all taken refuses them. What a line means (its
// amounts, its checks) belongs to the screen: the grid calls the recompute hook for a row
// whenever one of its cells changes, and reports each cell the user moves to.
//
// Keys: Enter moves to the next column, from the last column to the first cell of the next row;
// Delete empties the cell; F9 asks for the chooser. Entering the grid without a current cell
// selects row 1, column 1. A figure column shows its figures as every screen does and takes only
// what its figure may hold; the cells keep the plain text the screen reads.
class LineGrid : public QTableWidget {
    Q_OBJECT
public:
    struct Column {
        QString caption;
        int width = 80;
        bool numeric = false; // right-aligned
        bool editable = true; // the marker column never is
        bool stretch = false; // takes the width the grid has to spare (the name)
        Figure figure = Figure::None; // a number column: how it is shown and typed
        int maxLength = 0;            // a text column's limit; 0 for none
    };

    static constexpr int markerColumn = 0;
    static constexpr int defaultRows = 250;

    explicit LineGrid(QList<Column> columns, int rows = defaultRows, int keyColumn = 1, QWidget* parent = nullptr);

    int lineRows() const { return rowCount(); }
    int keyColumn() const { return m_keyColumn; }
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    QStringList rowCells(int row) const;
    // Writes a whole row, marker included; missing cells are emptied.
    void setRowCells(int row, const QStringList& cells);
    bool isMarked(int row) const { return cell(row, markerColumn) == QLatin1String("+"); }
    bool isEmptyRow(int row) const { return cell(row, m_keyColumn).trimmed().isEmpty(); }

    // The first row whose key column is empty; -1 when every row is taken.
    int firstEmptyRow() const;
    // Writes the cells into the first empty row, makes it current and recomputes it. Answers the
    // row, or -1 with nothing written when the grid is full.
    int placeInFirstEmptyRow(const QStringList& cells, int currentColumn = 1);
    // Removes a row: the rows below move up and the last row becomes empty. The first empty row
    // then becomes current, and every filled row before it is recomputed.
    void deleteLine(int row);
    // Empties every row; the captions stay.
    void clearLines();
    // Rows that are marked and have a key, in order.
    QList<int> filledRows() const;
    // A row the user entered takes part: its marker "+", a quantity of 1 when it has none, and
    // the hook's figures.
    void markEntered(int row, int quantityColumn);
    // The cells of every row, to tell later whether anything changed.
    QList<QStringList> allCells() const;

    // Called with a row after the grid or the user changed one of its cells.
    void setRecompute(std::function<void(int row)> hook) { m_recompute = std::move(hook); }
    void recompute(int row);
    // Writes cells without calling the hook (the hook itself writes the computed cells).
    class Quiet {
    public:
        explicit Quiet(LineGrid& grid) : m_grid(grid), m_was(grid.m_quiet) { grid.m_quiet = true; }
        ~Quiet() { m_grid.m_quiet = m_was; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        LineGrid& m_grid;
        bool m_was;
    };

    void setEditable(bool editable);

signals:
    // The user (or a transfer) moved to a cell.
    void cellEntered(int row, int column);
    // F9 in a cell.
    void chooserRequested(int row, int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void moveOn();
    QList<Column> m_columns;
    int m_keyColumn;
    bool m_quiet = false;
    bool m_editable = true;
    std::function<void(int)> m_recompute;
};

} // namespace zs
