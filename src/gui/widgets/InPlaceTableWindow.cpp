/*
 * Runs a modal dialog that shows an InPlaceTable's rows in a grid and turns grid actions into the
 * table's begin, set, post, cancel and remove calls. load() rebuilds every cell from the table
 * plus one trailing row whose ID is 0, with m_loading set so the cell and row signals are ignored
 * while it fills. When the table is browsing, typing into a cell opens a new or edit session in
 * cellEdited, and later edits of that row are passed on with setValue. Leaving the row posts it on
 * the next event-loop turn. Each command first flushes an open cell editor so the table sees the
 * typed text, and print and export read the visible stored rows through printData.
 */
#include "widgets/InPlaceTableWindow.h"

#include "records/FieldValue.h"
#include "services/Session.h"
#include "services/SpreadsheetExport.h"
#include "widgets/OutputChoiceDialog.h"
#include "widgets/ListCommands.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zs {

namespace {
// The ID cell keeps the record id under this role; rowId reads it, and 0 marks the appending row.
constexpr int idRole = Qt::UserRole;
constexpr int valueRole = Qt::UserRole + 1; // the typed value behind the shown text

// The grid, able to hand over a cell still being typed before a command reads the row.
class EditGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    // Does nothing unless a cell editor is open. The focused widget inside the grid is taken as
    // that editor, its text is written into the item, which raises cellChanged and so cellEdited,
    // and the editor is then closed without moving to another cell.
    void flush()
    {
        if (state() != QAbstractItemView::EditingState)
            return;
        if (QWidget* editor = QApplication::focusWidget(); editor && isAncestorOf(editor)) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};
} // namespace

// The grid has one column per field plus the ID column, and columnOf puts the ID first or last
// according to idFirst. The captions are expected in that same column order.
InPlaceTableWindow::InPlaceTableWindow(Session& session, const InPlaceKind& kind, const QStringList& captions,
                                       bool idFirst, QWidget* parent)
    : QDialog(parent), m_session(session), m_table(session, kind), m_idFirst(idFirst), m_grid(new EditGrid(this)),
      m_filter(new QLineEdit(this)), m_count(new QLabel(this)), m_state(new QLabel(this)), m_buttons(new QHBoxLayout)
{
    setModal(true);
    // print and exportList go through these two functions rather than the dialogs directly, so
    // setDialogRunner and setPathAsker can replace them.
    m_runDialog = [](QDialog* d) { return d->exec(); };
    m_askPath = [this] { return askSpreadsheetPath(this, windowTitle()); };
    m_grid->setObjectName(QStringLiteral("GRID"));
    m_grid->setColumnCount(int(kind.fields.size()) + 1);
    m_grid->setHorizontalHeaderLabels(captions);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing alone open an editor, and cellEdited treats the resulting change
    // as the edit command.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setAlternatingRowColors(true);
    m_filter->setObjectName(QStringLiteral("FILTRE"));
    m_filter->setPlaceholderText(QStringLiteral("Arama İşlemi için tıklayınız."));
    m_filter->setClearButtonEnabled(true);
    m_count->setObjectName(QStringLiteral("TOPLAM"));
    m_state->setObjectName(QStringLiteral("PNLDURUM"));
    m_state->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #8a1c1c; }"));
    connect(m_filter, &QLineEdit::textChanged, this, &InPlaceTableWindow::applyFilter);
    connect(m_grid, &QTableWidget::cellChanged, this, &InPlaceTableWindow::cellEdited);
    // The previous row is passed on so rowLeft can post the row that was just left.
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) { rowLeft(row, previousRow); });

    auto* top = new QHBoxLayout;
    top->addWidget(m_filter, 1);
    top->addWidget(m_state);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_count);
    layout->addLayout(m_buttons);
    resize(760, 480);
    // Filled last, once the captions and connections exist; m_loading keeps the signals this
    // raises from acting.
    load();
}

InPlaceTableWindow::~InPlaceTableWindow() = default;

void InPlaceTableWindow::addButton(const char* name, const QString& text, const QString& tip,
                                   std::function<void()> command)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [command] { command(); });
    m_buttons->addWidget(b);
}

// Field i sits at column i+1 when the ID leads, else at column i with the ID in the last column.
// Example: with three fields and idFirst false, field 0 is column 0 and "ID" is column 3. Unknown
// names give -1.
int InPlaceTableWindow::columnOf(const QString& column) const
{
    const QList<FieldDef>& fields = m_table.kind().fields;
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).column == column)
            return m_idFirst ? i + 1 : i;
    return column == QLatin1String("ID") ? (m_idFirst ? 0 : int(fields.size())) : -1;
}

// Answers 0 for the appending row and also for a row with no ID item.
int InPlaceTableWindow::rowId(int row) const
{
    const QTableWidgetItem* item = m_grid->item(row, columnOf(QStringLiteral("ID")));
    return item ? item->data(idRole).toInt() : 0;
}

// Rebuilds every row from the table and selects the row holding selectId if one does. m_loading
// keeps cellEdited and rowLeft out while setItem and setCurrentCell raise their signals.
void InPlaceTableWindow::load(int selectId)
{
    m_loading = true;
    const QList<FieldDef>& fields = m_table.kind().fields;
    const QList<InPlaceTable::Row> rows = m_table.rows();
    m_grid->clearContents();
    m_grid->setRowCount(int(rows.size()) + 1); // the last row appends
    int selected = -1;
    for (int r = 0; r <= rows.size(); ++r) {
        // Past the stored rows, a default Row fills the trailing appending row.
        const InPlaceTable::Row row = r < rows.size() ? rows.at(r) : InPlaceTable::Row();
        for (const FieldDef& f : fields) {
            const QVariant v = row.values.value(f.column);
            auto* item = new QTableWidgetItem(fieldvalue::display(f, v));
            item->setData(valueRole, v);
            if (f.isNumber())
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, columnOf(f.column), item);
        }
        // The last row appends: its number cell says so.
        auto* id = new QTableWidgetItem(row.id > 0 ? QString::number(row.id) : QStringLiteral("*"));
        if (row.id == 0)
            id->setToolTip(QStringLiteral("Yeni kayıt için bu satıra yazın"));
        id->setData(idRole, row.id);
        // The ID is shown only, never typed; cellEdited also skips its column.
        id->setFlags(id->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(r, columnOf(QStringLiteral("ID")), id);
        if (row.id > 0 && row.id == selectId)
            selected = r;
    }
    m_loading = false;
    // New items start visible, so the current filter is applied again.
    applyFilter();
    // The count is of stored rows only; the appending row is not included.
    m_count->setText(QStringLiteral("Kayıt sayısı: %1").arg(rows.size()));
    const int column = std::max(0, m_grid->currentColumn());
    // The cursor moves only when selectId was found or no cell is current. An unmatched selectId
    // then lands on row 0, and a leading ID column is stepped over to column 1.
    if (selected >= 0 || m_grid->currentRow() < 0)
        m_grid->setCurrentCell(std::max(0, selected), m_idFirst && column == 0 ? 1 : column);
    showState();
}

// Ignored during load and in the ID column. In Browse the first change opens the session, beginNew
// for the appending row and beginEdit otherwise; a refusal reloads, which puts the stored text
// back over what was typed. When a session is already open, changes in any row other than the
// edited one are not passed to the table.
void InPlaceTableWindow::cellEdited(int row, int column)
{
    if (m_loading || column == columnOf(QStringLiteral("ID")))
        return;
    const int id = rowId(row);
    if (m_table.state() == InPlaceTable::State::Browse) {
        // Typing is the edit command: a new row, or an existing one with its code checked.
        const bool begun = id == 0 ? m_table.beginNew() : m_table.beginEdit(id);
        if (!begun) {
            load(id);
            return;
        }
        // Each setText here raises cellChanged and re-enters this method, now outside Browse.
        if (id == 0) // the other cells start from the defaults
            for (const FieldDef& f : m_table.kind().fields)
                if (columnOf(f.column) != column && !f.defaultValue.isEmpty())
                    m_grid->item(row, columnOf(f.column))->setText(f.defaultValue);
    } else if (id != m_table.editedId()) {
        return;
    }
    // Undoes columnOf's shift to find the field of the edited column.
    const FieldDef& f = m_table.kind().fields.at(m_idFirst ? column - 1 : column);
    m_table.setValue(f.column, m_grid->item(row, column)->text());
    showState();
}

// Acts only when leaving the row whose session is open. The post waits for a zero-delay timer so
// it runs after Qt has finished changing the current cell, and a refused post moves the cursor
// back to the row left.
void InPlaceTableWindow::rowLeft(int row, int previousRow)
{
    if (m_loading || row == previousRow || previousRow < 0 || m_table.state() == InPlaceTable::State::Browse)
        return;
    const int pendingId = rowId(previousRow);
    if (pendingId != m_table.editedId())
        return;
    // After the move has settled: a refusal puts the user back on the row.
    QTimer::singleShot(0, this, [this, previousRow] {
        if (!postRow())
            m_grid->setCurrentCell(previousRow, std::max(0, m_grid->currentColumn()));
    });
}

// m_grid is always created as an EditGrid in the constructor, which this cast relies on.
void InPlaceTableWindow::flushEditor()
{
    static_cast<EditGrid*>(m_grid)->flush();
}

QString InPlaceTableWindow::stateText() const
{
    switch (m_table.state()) {
    case InPlaceTable::State::New:
        return QStringLiteral("Yeni");
    case InPlaceTable::State::Edit:
        return QStringLiteral("Düzeltme");
    default:
        return {};
    }
}

void InPlaceTableWindow::showState()
{
    m_state->setText(stateText());
}

// Opens a new record and puts an open editor in the appending row's code column. Clearing the
// filter shows every row again.
bool InPlaceTableWindow::insertRow()
{
    flushEditor();
    if (!m_table.beginNew())
        return false;
    const int last = m_grid->rowCount() - 1;
    m_filter->clear();
    m_grid->setCurrentCell(last, columnOf(m_table.kind().codeColumn));
    m_grid->editItem(m_grid->currentItem());
    showState();
    return true;
}

// Refused on the appending row (id 0). When the cursor is on the ID column, which cannot be
// edited, the editor opens in the code column instead.
bool InPlaceTableWindow::editRow()
{
    flushEditor();
    const int id = rowId(m_grid->currentRow());
    if (id == 0 || !m_table.beginEdit(id))
        return false;
    if (m_grid->currentColumn() == columnOf(QStringLiteral("ID")))
        m_grid->setCurrentCell(m_grid->currentRow(), columnOf(m_table.kind().codeColumn));
    m_grid->editItem(m_grid->currentItem());
    showState();
    return true;
}

// Refused leaves the session open and answers false. Posted reloads with the edited row selected,
// and any other result counts as success without a reload.
bool InPlaceTableWindow::postRow()
{
    flushEditor();
    const InPlaceTable::PostResult result = m_table.post();
    if (result == InPlaceTable::PostResult::Refused)
        return false;
    if (result == InPlaceTable::PostResult::Posted)
        load(m_table.editedId()); // a frozen code shows again as stored
    return true;
}

// Fails in Browse or when the table refuses. The reload puts the stored values back and keeps the
// current row's record selected.
bool InPlaceTableWindow::cancelRow()
{
    flushEditor();
    if (m_table.state() == InPlaceTable::State::Browse || !m_table.cancel())
        return false;
    load(rowId(m_grid->currentRow()));
    return true;
}

// Only in Browse and never on the appending row; after the reload, deleted() is emitted.
bool InPlaceTableWindow::deleteRow()
{
    flushEditor();
    const int id = rowId(m_grid->currentRow());
    if (m_table.state() != InPlaceTable::State::Browse || id == 0 || !m_table.remove(id))
        return false;
    load();
    emit deleted();
    return true;
}

// Skipped while a session is open, so the typed values of that row are not overwritten by a
// reload.
void InPlaceTableWindow::refresh()
{
    flushEditor();
    if (m_table.state() == InPlaceTable::State::Browse)
        load(rowId(m_grid->currentRow()));
}

// Both sides are uppercased under Turkish rules, so a typed "i" matches "İ". A row stays visible
// when any cell contains the text, and an empty filter or the appending row keeps it.
void InPlaceTableWindow::applyFilter()
{
    const QLocale tr(QLocale::Turkish);
    const QString wanted = tr.toUpper(m_filter->text().trimmed());
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        bool match = wanted.isEmpty() || rowId(r) == 0; // the appending row stays
        for (int c = 0; c < m_grid->columnCount() && !match; ++c)
            if (const QTableWidgetItem* item = m_grid->item(r, c))
                match = tr.toUpper(item->text()).contains(wanted);
        m_grid->setRowHidden(r, !match);
    }
}

// Builds one dataset whose columns are the ID followed by the fields in kind order, whatever the
// grid order. Rows hidden by the filter and the appending row are left out, and values come from
// valueRole so numbers keep their types.
ReportData InPlaceTableWindow::printData() const
{
    ReportDataset set;
    set.alias = m_table.kind().reportAlias;
    set.columns << QStringLiteral("ID");
    for (const FieldDef& f : m_table.kind().fields)
        set.columns << f.column;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const int id = rowId(r);
        if (id == 0 || m_grid->isRowHidden(r))
            continue;
        QVariantList row{id};
        for (const FieldDef& f : m_table.kind().fields)
            row << m_grid->item(r, columnOf(f.column))->data(valueRole);
        set.rows << row;
    }
    ReportData data;
    data.add(std::move(set));
    data.setHeading(windowTitle(), m_filter->text().trimmed());
    return data;
}

// Flushes first so a value still being typed appears in the output.
void InPlaceTableWindow::print()
{
    flushEditor();
    OutputChoiceDialog dialog(m_session, m_table.kind().reportName, printData(), this);
    m_runDialog(&dialog);
}

// An empty path (the save dialog cancelled) ends the export without writing anything.
void InPlaceTableWindow::exportList()
{
    flushEditor();
    const QString path = m_askPath();
    if (path.isEmpty())
        return;
    const ReportData data = printData();
    // printData adds exactly one dataset, so first() is that dataset.
    const ReportDataset& rows = data.datasets().first();
    QStringList captions;
    for (int c = 0; c < m_grid->columnCount(); ++c)
        captions << m_grid->horizontalHeaderItem(c)->text();
    // The captions in grid order; the rows put the ID first, so follow the grid.
    QList<QVariantList> ordered;
    // Puts each dataset row back into grid column order: value 0 is the ID and value i+1 is field
    // i. Example with idFirst false and two fields: [7, a, b] becomes [a, b, 7].
    for (const QVariantList& r : rows.rows) {
        QVariantList out(m_grid->columnCount());
        out[columnOf(QStringLiteral("ID"))] = r.value(0);
        for (int i = 0; i < m_table.kind().fields.size(); ++i)
            out[columnOf(m_table.kind().fields.at(i).column)] = r.value(i + 1);
        ordered << out;
    }
    if (const QString error = writeSpreadsheet(path, captions, ordered); !error.isEmpty())
        m_session.messages().warning(error);
}

// Escape and the close button also end up here, so the table's session is dropped before the
// dialog closes.
void InPlaceTableWindow::reject()
{
    m_table.discard(); // pending changes are cancelled as the window closes
    QDialog::reject();
}

} // namespace zs
