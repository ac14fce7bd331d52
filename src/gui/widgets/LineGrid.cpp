/*
 * Implements a fixed-size grid of plain-text line cells, with column 0 as the "+" marker and a key
 * column that decides whether a row is empty. Each column gets a CellDelegate for its figure and
 * length, and the delegate's Enter moves on just as the Enter key does. The m_quiet flag, set for
 * a scope by Quiet, stops itemChanged from calling recompute and currentCellChanged from emitting
 * cellEntered while the grid writes cells itself. Bulk operations then call recompute once for
 * each row they touched.
 */
#include "widgets/LineGrid.h"

#include "widgets/CellDelegate.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace zs {

LineGrid::LineGrid(QList<Column> columns, int rows, int keyColumn, QWidget* parent)
    : QTableWidget(rows, int(columns.size()), parent), m_columns(std::move(columns)), m_keyColumn(keyColumn)
{
    QStringList captions;
    for (const Column& c : m_columns)
        captions << c.caption;
    setHorizontalHeaderLabels(captions);
    for (int c = 0; c < m_columns.size(); ++c) {
        const Column& column = m_columns.at(c);
        setColumnWidth(c, column.width);
        if (column.stretch)
            horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
        auto* delegate = new CellDelegate(column.figure, this, column.maxLength);
        connect(delegate, &CellDelegate::enterPressed, this, &LineGrid::moveOn);
        setItemDelegateForColumn(c, delegate);
    }
    // Set after the loop so the marker keeps its narrow width whatever its Column says.
    setColumnWidth(markerColumn, 24);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
    // Creates an item in every cell, which setRowCells relies on when it reads the item right
    // after setCell.
    clearLines();

    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
        if (row >= 0 && column >= 0 && !m_quiet)
            emit cellEntered(row, column);
    });
    // Marker changes never recompute, and recompute itself runs quiet so the cells it writes do
    // not call it again.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_quiet && item->column() != markerColumn)
            recompute(item->row());
    });
}

QString LineGrid::cell(int row, int column) const
{
    const QTableWidgetItem* i = item(row, column);
    return i ? i->text() : QString();
}

// The item is created on first write, with alignment and editability from its column. Text is set
// only when it differs, so writing the same value raises no itemChanged and no recompute.
void LineGrid::setCell(int row, int column, const QString& text)
{
    QTableWidgetItem* i = item(row, column);
    if (!i) {
        i = new QTableWidgetItem;
        const Column& c = m_columns.at(column);
        const bool number = c.numeric || c.figure != Figure::None;
        i->setTextAlignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (column == markerColumn || !c.editable)
            i->setFlags(i->flags() & ~Qt::ItemIsEditable);
        setItem(row, column, i);
    }
    if (i->text() != text)
        i->setText(text);
}

QStringList LineGrid::rowCells(int row) const
{
    QStringList cells;
    for (int c = 0; c < columnCount(); ++c)
        cells << cell(row, c);
    return cells;
}

void LineGrid::setRowCells(int row, const QStringList& cells)
{
    // Quiet so the row is not recomputed once per cell; cells.value gives an empty string for each
    // missing cell.
    Quiet quiet(*this);
    for (int c = 0; c < columnCount(); ++c) {
        setCell(row, c, cells.value(c));
        // What a screen noted on a cell belonged to the line that stood there before.
        if (QTableWidgetItem* i = item(row, c); i->data(Qt::UserRole).isValid())
            i->setData(Qt::UserRole, QVariant());
    }
}

int LineGrid::firstEmptyRow() const
{
    for (int r = 0; r < rowCount(); ++r)
        if (isEmptyRow(r))
            return r;
    return -1;
}

int LineGrid::placeInFirstEmptyRow(const QStringList& cells, int currentColumn)
{
    const int row = firstEmptyRow();
    if (row < 0)
        return -1;
    setRowCells(row, cells);
    {
        // Quiet so moving there raises no cellEntered; the row is recomputed once afterwards.
        Quiet quiet(*this);
        setCurrentCell(row, currentColumn);
    }
    recompute(row);
    return row;
}

// Shifts rows up by copying each row from the one below, then empties the last row. Example: with
// rows 0 to 4 filled, deleting row 2 moves rows 3 and 4 up, empties row 4, recomputes rows 0 to 3
// and makes row 4 current at the key column.
void LineGrid::deleteLine(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    {
        Quiet quiet(*this);
        for (int r = row; r + 1 < rowCount(); ++r)
            setRowCells(r, rowCells(r + 1));
        setRowCells(rowCount() - 1, {});
    }
    const int empty = firstEmptyRow();
    for (int r = 0; r < (empty < 0 ? rowCount() : empty); ++r)
        recompute(r);
    Quiet quiet(*this);
    setCurrentCell(empty < 0 ? rowCount() - 1 : empty, m_keyColumn);
}

void LineGrid::clearLines()
{
    Quiet quiet(*this);
    for (int r = 0; r < rowCount(); ++r)
        setRowCells(r, {});
    // With no current cell, the next focusInEvent selects row 0, column 1.
    setCurrentCell(-1, -1);
}

QList<int> LineGrid::filledRows() const
{
    QList<int> rows;
    // A row must carry both the marker and a key to count as filled.
    for (int r = 0; r < rowCount(); ++r)
        if (isMarked(r) && !isEmptyRow(r))
            rows << r;
    return rows;
}

void LineGrid::markEntered(int row, int quantityColumn)
{
    {
        Quiet quiet(*this);
        setCell(row, markerColumn, QStringLiteral("+"));
        if (cell(row, quantityColumn).trimmed().isEmpty())
            setCell(row, quantityColumn, QStringLiteral("1"));
    }
    recompute(row);
}

QList<QStringList> LineGrid::allCells() const
{
    QList<QStringList> rows;
    for (int r = 0; r < rowCount(); ++r)
        rows << rowCells(r);
    return rows;
}

// Does nothing without a hook or for a negative row.
void LineGrid::recompute(int row)
{
    if (!m_recompute || row < 0)
        return;
    Quiet quiet(*this);
    m_recompute(row);
}

void LineGrid::setEditable(bool editable)
{
    m_editable = editable;
    setEditTriggers(editable ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                   QAbstractItemView::EditKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

// Also refuses the marker column, so it never opens an editor whatever the trigger.
bool LineGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!m_editable || index.column() == markerColumn)
        return false;
    return QTableWidget::edit(index, trigger, event);
}

// Past the last column goes to column 1 of the next row, stepping over the marker. On the last
// cell of the last row nothing moves.
void LineGrid::moveOn()
{
    const int row = currentRow(), column = currentColumn();
    if (column + 1 < columnCount())
        setCurrentCell(qMax(row, 0), column + 1);
    else if (row + 1 < rowCount())
        setCurrentCell(row + 1, 1);
}

void LineGrid::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        moveOn();
        return;
    }
    if (key == Qt::Key_F9) {
        emit chooserRequested(currentRow(), currentColumn());
        return;
    }
    // Only outside an editor, so inside one Delete still erases characters. The non-quiet setCell
    // raises itemChanged and so recomputes the row; the marker and non-editable columns are left
    // alone.
    if (key == Qt::Key_Delete && state() != EditingState) {
        const int row = currentRow(), column = currentColumn();
        if (m_editable && row >= 0 && column > markerColumn && m_columns.at(column).editable)
            setCell(row, column, {}); // the grid recomputes the row, as for any typed change
        return;
    }
    QTableWidget::keyPressEvent(event);
}

// Column 1 is the first column after the marker.
void LineGrid::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    if (currentRow() < 0 || currentColumn() < 0)
        setCurrentCell(0, 1); // entering the grid selects row 1, column 1
}

} // namespace zs
