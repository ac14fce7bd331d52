/*
 * A list widget built around a QTableView over a ListModel. It adds a row of filter line edits
 * above the table, a row of footer labels below it, and a navigator bar of tool buttons.
 * placeCells keeps one filter edit and one footer label over each header section. Typing in a
 * filter puts the text into the model's query and reloads the model. Every model reset re-arms a
 * zero-interval timer that fills the footers with counts and sums. setModel must come before
 * setColumns, because setColumns applies widths and delegates only to columns the model already
 * has. The layout can be saved to and restored from a JSON file, the visible columns can be
 * exported to a spreadsheet, and printable keys search the current column.
 */
#include "widgets/DataGrid.h"

#include "app/ErrorHandler.h"
#include "db/Database.h"
#include "records/ListModel.h"
#include "services/Amount.h"
#include "services/SpreadsheetExport.h"

#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSaveFile>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace zs {

namespace {
// A number column as a Turkish reader expects it: "1.148,97", right-aligned.
class NumberDelegate : public QStyledItemDelegate {
public:
    // A negative minimum decimal count selects plain double formatting with m_decimals places.
    // Otherwise the number goes through Amount with both a maximum and a minimum number of
    // decimals.
    NumberDelegate(const ListColumn& c, QObject* parent)
        : QStyledItemDelegate(parent), m_decimals(c.decimals), m_minDecimals(c.minDecimals)
    {
    }
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        bool ok = false;
        // The value is parsed from its string form. Any text that is not a number is shown
        // unchanged by the base class.
        const double number = value.toString().toDouble(&ok);
        return ok ? shownNumber(number) : QStyledItemDelegate::displayText(value, locale);
    }
    QString shownNumber(double number) const
    {
        if (m_minDecimals < 0)
            return formatTurkish(number, m_decimals);
        return formatTurkish(Amount::fromDouble(number), m_decimals, m_minDecimals);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Every cell of a number column is right-aligned, including text that is not a number.
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }

private:
    int m_decimals;
    int m_minDecimals;
};

// A date column as the user types dates, whichever form the engine answers it in.
class DateDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        // dateValue gives an invalid date for values it cannot read, and those are shown as they
        // are.
        const QDate d = dateValue(value);
        return d.isValid() ? formatDate(d) : QStyledItemDelegate::displayText(value, locale);
    }
};

QToolButton* navButton(QWidget* parent, const QString& name, const QString& text, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}
} // namespace

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent), m_filterRow(new QWidget(this)), m_footerRow(new QWidget(this)), m_view(new QTableView(this)),
      m_navigator(new QWidget(this)), m_figures(new QTimer(this))
{
    // The count and the footer wait until the rows are on screen and the user pauses.
    m_figures->setSingleShot(true);
    // With an interval of zero, the single-shot timer fires once control is back in the event
    // loop. Several starts in a row still give one refreshFooter.
    m_figures->setInterval(0);
    connect(m_figures, &QTimer::timeout, this, &DataGrid::refreshFooter);
    setObjectName(QStringLiteral("GRID"));
    m_view->setObjectName(QStringLiteral("GRIDVIEW"));
    // The grid never edits in place. A whole row is selected, one at a time.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(22);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setSectionsMovable(true);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->setAlternatingRowColors(true);
    // The view's filter handles key presses; the viewport's handles tool tips.
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    m_filterRow->setObjectName(QStringLiteral("FILTERROW"));
    m_filterRow->setFixedHeight(24);
    m_footerRow->setObjectName(QStringLiteral("FOOTER"));
    m_footerRow->setFixedHeight(22);

    auto* nav = new QHBoxLayout(m_navigator);
    nav->setContentsMargins(0, 0, 0, 0);
    auto* first = navButton(m_navigator, QStringLiteral("NAVFIRST"), QStringLiteral("|◀"), QStringLiteral("İlk kayıt"));
    auto* prev =
        navButton(m_navigator, QStringLiteral("NAVPRIOR"), QStringLiteral("◀"), QStringLiteral("Önceki kayıt"));
    auto* next =
        navButton(m_navigator, QStringLiteral("NAVNEXT"), QStringLiteral("▶"), QStringLiteral("Sonraki kayıt"));
    auto* last = navButton(m_navigator, QStringLiteral("NAVLAST"), QStringLiteral("▶|"), QStringLiteral("Son kayıt"));
    auto* filter = navButton(m_navigator, QStringLiteral("NAVFILTER"), QStringLiteral("Filtre"),
                             QStringLiteral("Filtre satırını göster / gizle"));
    auto* clear = navButton(m_navigator, QStringLiteral("NAVCLEARFILTER"), QStringLiteral("Filtreyi Temizle"),
                            QStringLiteral("Filtreyi temizle"));
    filter->setCheckable(true);
    // The filter row starts out shown, matching the checked button.
    filter->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(prev), static_cast<QWidget*>(next),
                       static_cast<QWidget*>(last), static_cast<QWidget*>(filter), static_cast<QWidget*>(clear)})
        nav->addWidget(w);
    nav->addStretch();
    auto move = [this](int delta, bool absolute) {
        if (!m_model || m_model->rowCount() == 0)
            return;
        // Before jumping to the last row, the model counts all its rows, so "Son kayıt" lands on
        // the last row of the whole list and not only of the rows read so far.
        if (absolute && delta > 0)
            m_model->countAll();
        // Relative steps start from row 0 when nothing is current. For example, in a five-row
        // list, "next" with no current row goes to row 1, and "prev" on row 0 is clamped back to
        // row 0.
        int row = absolute ? (delta < 0 ? 0 : m_model->rowCount() - 1) : std::max(0, currentRow()) + delta;
        row = std::clamp(row, 0, m_model->rowCount() - 1);
        m_view->setCurrentIndex(m_model->index(row, std::max(0, m_view->currentIndex().column())));
    };
    connect(first, &QToolButton::clicked, this, [move] { move(-1, true); });
    connect(prev, &QToolButton::clicked, this, [move] { move(-1, false); });
    connect(next, &QToolButton::clicked, this, [move] { move(1, false); });
    connect(last, &QToolButton::clicked, this, [move] { move(1, true); });
    connect(filter, &QToolButton::toggled, this, [this](bool shown) {
        // A hidden filter row must not go on filtering the list unseen.
        if (!shown)
            clearFilter();
        m_filterRow->setVisible(shown);
    });
    connect(clear, &QToolButton::clicked, this, &DataGrid::clearFilter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_filterRow);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footerRow);
    layout->addWidget(m_navigator);

    QHeaderView* header = m_view->horizontalHeader();
    // Filter edits and footers are re-placed on every resize, move or geometry change of a header
    // section and on horizontal scrolling, so they stay aligned with the sections.
    connect(header, &QHeaderView::sectionResized, this, &DataGrid::placeCells);
    connect(header, &QHeaderView::sectionMoved, this, &DataGrid::placeCells);
    connect(header, &QHeaderView::geometriesChanged, this, &DataGrid::placeCells);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &DataGrid::placeCells);
    connect(header, &QHeaderView::customContextMenuRequested, this, [this](const QPoint& at) {
        // Quick column customization: show or hide any column.
        if (!m_model)
            return;
        QMenu menu(this);
        for (int c = 0; c < m_model->columnCount(); ++c) {
            QAction* a = menu.addAction(m_model->headerData(c, Qt::Horizontal).toString());
            a->setCheckable(true);
            a->setChecked(!m_view->isColumnHidden(c));
            // Hiding a column also hides its filter edit and footer, because placeCells reads the
            // section's hidden state.
            connect(a, &QAction::toggled, this, [this, c](bool on) {
                m_view->setColumnHidden(c, !on);
                placeCells();
            });
        }
        menu.exec(m_view->horizontalHeader()->mapToGlobal(at));
    });
    // A double-click is what the grid reports as activated.
    connect(m_view, &QTableView::doubleClicked, this, &DataGrid::activated);
}

DataGrid::~DataGrid()
{
    // The view outlives this part of the object while QWidget deletes the children; its header
    // must not call back into a half-destroyed grid.
    m_view->horizontalHeader()->disconnect(this);
    m_view->horizontalScrollBar()->disconnect(this);
    m_view->removeEventFilter(this);
    // Stopping the timer keeps a pending refreshFooter from running on a grid being destroyed.
    m_figures->stop();
}

void DataGrid::setModel(ListModel* model)
{
    m_model = model;
    model->setErrorReporter(&ErrorHandler::report);
    m_view->setModel(model);
    // The view creates its selection model in setModel, so this connection is made only after that
    // call.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DataGrid::currentChanged);
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        applySortIndicator(); // a sort chosen outside the header ("Listeleme") shows its arrow too
        for (QLabel* l : std::as_const(m_footers))
            l->setText(QStringLiteral("…"));
        m_figures->start();
        // After a reset that leaves no current index, the first row becomes current, so
        // currentKey() has a row to answer.
        if (m_model->rowCount() > 0 && !m_view->currentIndex().isValid())
            m_view->setCurrentIndex(m_model->index(0, 0));
    });
    applySortIndicator();
    m_view->setSortingEnabled(true);
    connect(m_view->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this] { placeCells(); });
    buildFilterRow();
    if (model->rowCount() > 0)
        m_view->setCurrentIndex(model->index(0, 0));
    m_figures->start();
}

void DataGrid::applySortIndicator()
{
    // With no sort column in the query, the arrow goes on the key column. For example, an empty
    // sort column and key "ID" put an ascending or descending arrow on the ID column.
    const int c = m_model->columnOf(m_model->query().sortColumn().isEmpty() ? m_model->query().key()
                                                                            : m_model->query().sortColumn());
    // Header signals are blocked, so setting the arrow does not itself emit sortIndicatorChanged
    // or ask the model to sort again.
    QSignalBlocker block(m_view->horizontalHeader());
    m_view->horizontalHeader()->setSortIndicator(c, m_model->query().ascending() ? Qt::AscendingOrder
                                                                                 : Qt::DescendingOrder);
}

void DataGrid::buildFilterRow()
{
    // Any previous edits and labels are deleted first, because the row is rebuilt from the current
    // model. Both lists are indexed by logical model column.
    qDeleteAll(m_filters);
    qDeleteAll(m_footers);
    m_filters.clear();
    m_footers.clear();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const QString column = m_model->columnName(c);
        auto* edit = new QLineEdit(m_filterRow);
        edit->setObjectName(QStringLiteral("FILTRE_") + column.toUpper());
        edit->setToolTip(m_hint);
        edit->setClearButtonEnabled(true);
        // Columns that the query computes as rows are read cannot be filtered, so their edit is
        // disabled.
        edit->setEnabled(!m_model->query().isComputed(column)); // computed as the rows are read
        connect(edit, &QLineEdit::textChanged, this, [this, column](const QString& text) {
            // While clearFilter empties the edits, each textChanged is ignored. The query is then
            // cleared and reloaded once.
            if (m_clearing)
                return;
            // The current key is taken before the reload, so the same record can be found again
            // afterwards.
            const QString key = currentKey();
            m_model->query().setFilter(column, text.trimmed());
            m_model->reload();
            locate(key, ListModel::pageSize); // a keystroke never reads past the first page
        });
        m_filters << edit;
        auto* footer = new QLabel(m_footerRow);
        footer->setObjectName(QStringLiteral("TOPLAM_") + column.toUpper());
        footer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_footers << footer;
    }
    setFilterHint(m_hint);
    placeCells();
}

void DataGrid::setFilterHint(const QString& hint)
{
    m_hint = hint;
    // The hint stands in the first visible cell, as an empty filter row shows it.
    bool first = true;
    // The edits are walked in visual order, so the hint goes to the leftmost column actually on
    // screen. For example, if visual column 0 is hidden, the hint lands on visual column 1.
    for (int visual = 0; visual < m_filters.size(); ++visual) {
        const int c = m_view->horizontalHeader()->logicalIndex(visual);
        if (c < 0 || c >= m_filters.size())
            continue;
        m_filters[c]->setToolTip(hint);
        m_filters[c]->setPlaceholderText(first && !m_view->isColumnHidden(c) ? hint : QString());
        if (!m_view->isColumnHidden(c))
            first = false;
    }
}

void DataGrid::setColumns(const QList<ListColumn>& columns)
{
    m_columns = columns;
    // Without a model, the columns are only stored; refreshFooter and footerText still read them
    // later.
    if (!m_model)
        return;
    for (const ListColumn& c : columns) {
        const int i = m_model->columnOf(c.column);
        if (i >= 0 && c.width > 0)
            // Never narrower than its caption with the sort arrow: "Departman Kodu" stays whole.
            m_view->setColumnWidth(i, std::max(c.width, m_view->horizontalHeader()->sectionSizeHint(i)));
        if (i >= 0 && !c.tip.isEmpty())
            m_model->setHeaderTip(c.column, c.tip);
        // A column with decimals of zero or more gets a number delegate, which takes precedence
        // over the date flag. The delegates are parented to the view, which deletes them.
        if (i >= 0 && c.decimals >= 0)
            m_view->setItemDelegateForColumn(i, new NumberDelegate(c, m_view));
        else if (i >= 0 && c.date)
            m_view->setItemDelegateForColumn(i, new DateDelegate(m_view));
    }
    // The footer kinds may have changed, so the footers are recomputed.
    m_figures->start();
}

void DataGrid::placeCells()
{
    QHeaderView* header = m_view->horizontalHeader();
    // sectionViewportPosition already accounts for scrolling and moved sections. The view's frame
    // width is added because the filter and footer rows start at the widget's edge, not at the
    // viewport's.
    const int x0 = m_view->frameWidth();
    for (int c = 0; c < m_filters.size(); ++c) {
        const bool shown = !header->isSectionHidden(c);
        const QRect cell(x0 + header->sectionViewportPosition(c), 0, header->sectionSize(c), 0);
        m_filters[c]->setVisible(shown);
        m_footers[c]->setVisible(shown);
        m_filters[c]->setGeometry(cell.x(), 0, cell.width(), m_filterRow->height());
        // Footer labels are placed 4 pixels narrower than their section.
        m_footers[c]->setGeometry(cell.x(), 0, cell.width() - 4, m_footerRow->height());
    }
}

void DataGrid::refreshFooter()
{
    if (!m_model)
        return;
    // All footers are emptied first, so only columns with a Sum or Count footer show anything.
    for (QLabel* l : m_footers)
        l->clear();
    for (const ListColumn& c : m_columns) {
        const int i = m_model->columnOf(c.column);
        if (i < 0 || c.footer == ListColumn::Footer::None)
            continue;
        m_footers[i]->setText(footerText(c.column));
    }
    // The timer is stopped here too, so a direct call also cancels any refresh still pending.
    m_figures->stop();
}

QString DataGrid::footerText(const QString& column) const
{
    for (const ListColumn& c : m_columns) {
        // Column names are compared case-insensitively. A column not listed in m_columns gives an
        // empty text.
        if (c.column.compare(column, Qt::CaseInsensitive) != 0 || !m_model)
            continue;
        if (c.footer == ListColumn::Footer::Count) // the list's rows have their code
            return QLocale(QLocale::Turkish, QLocale::Turkey).toString(m_model->countAll());
        // A sum is shown as its column's figures are: money with two decimals, quantities as they add up.
        if (c.footer == ListColumn::Footer::Sum && c.minDecimals >= 0)
            return NumberDelegate(c, nullptr).shownNumber(m_model->sumOf(c.column));
        if (c.footer == ListColumn::Footer::Sum)
            return formatTurkish(Amount::fromDouble(m_model->sumOf(c.column)), 2);
    }
    return {};
}

void DataGrid::setFilterText(const QString& column, const QString& text)
{
    if (QLineEdit* e = filterEdit(column))
        e->setText(text);
}

QLineEdit* DataGrid::filterEdit(const QString& column) const
{
    const int c = m_model ? m_model->columnOf(column) : -1;
    // An unknown column, or no model, answers null, so setFilterText then does nothing.
    return c >= 0 && c < m_filters.size() ? m_filters[c] : nullptr;
}

void DataGrid::clearFilter()
{
    if (!m_model)
        return;
    // Cleared with their signals on, so each cell's clear button goes too; the list is read once.
    m_clearing = true;
    for (QLineEdit* e : std::as_const(m_filters))
        e->clear();
    m_clearing = false;
    const QString key = currentKey();
    m_model->query().clearFilters();
    m_model->reload();
    // After clearing, the previous record is searched for only within the first page. If it is not
    // there, locate falls back to row 0.
    locate(key, ListModel::pageSize);
}

QString DataGrid::filterText() const
{
    return m_model ? m_model->filterText() : QString();
}

int DataGrid::currentRow() const
{
    const QModelIndex i = m_view->currentIndex();
    return i.isValid() ? i.row() : -1;
}

QString DataGrid::currentKey() const
{
    const int row = currentRow();
    // The key is passed through canonicalText. It is empty when there is no current row or no
    // model.
    return row < 0 || !m_model ? QString() : canonicalText(m_model->key(row));
}

QString DataGrid::currentValue(const QString& column) const
{
    const int row = currentRow();
    return row < 0 || !m_model ? QString() : canonicalText(m_model->value(row, column));
}

void DataGrid::locate(const QString& key, int within)
{
    if (!m_model || m_model->rowCount() == 0)
        return;
    // A positive within limits the key search to that many rows. Otherwise the whole list is
    // searched.
    const int found = within > 0 ? m_model->rowOfKey(key, within) : m_model->rowOfKey(key);
    // A key that is not found gives -1, which becomes row 0. For example, after a filter removes
    // the current record, the first row becomes current.
    const int row = std::max(0, found);
    const int column = std::max(0, m_view->currentIndex().column());
    m_view->setCurrentIndex(m_model->index(row, column));
    m_view->scrollTo(m_model->index(row, column));
}

void DataGrid::reload()
{
    if (!m_model)
        return;
    const QString key = currentKey();
    m_model->reload();
    // A plain reload looks for the key with no row limit, unlike the filter paths.
    locate(key);
}

QStringList DataGrid::visibleColumns() const
{
    QStringList columns;
    if (!m_model)
        return columns;
    QHeaderView* header = m_view->horizontalHeader();
    // Columns are listed in the order they appear on screen, and hidden ones are skipped.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int c = header->logicalIndex(visual);
        if (!header->isSectionHidden(c))
            columns << m_model->columnName(c);
    }
    return columns;
}

void DataGrid::setColumnShown(const QString& column, bool shown)
{
    const int c = m_model ? m_model->columnOf(column) : -1;
    if (c >= 0) {
        m_view->setColumnHidden(c, !shown);
        placeCells();
    }
}

QMenu* DataGrid::offerLayoutSave()
{
    // The menu is parented to the grid and returned, so a caller can add more actions to it. It
    // replaces the view's default context menu.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("POPUP"));
    QMenu* helpers = menu->addMenu(QStringLiteral("Yardımcı İşlemler"));
    helpers->setObjectName(QStringLiteral("MNYARDIMCI"));
    QAction* save = helpers->addAction(QStringLiteral("Listeyi Kaydet"));
    save->setObjectName(QStringLiteral("MNLISTEKAYDET"));
    connect(save, &QAction::triggered, this, [this] { saveLayout(); });
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->exec(m_view->viewport()->mapToGlobal(at)); });
    return menu;
}

bool DataGrid::restoreLayout()
{
    if (m_layoutFile.isEmpty() || !m_model)
        return false;
    QFile file(m_layoutFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Text that does not parse as a JSON object gives an empty object. Nothing is then moved or
    // sorted, yet the function still answers true.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    QHeaderView* header = m_view->horizontalHeader();
    const QJsonArray columns = root.value(QStringLiteral("columns")).toArray();
    for (int visual = 0; visual < columns.size(); ++visual) {
        const QJsonObject c = columns.at(visual).toObject();
        const int logical = m_model->columnOf(c.value(QStringLiteral("name")).toString());
        if (logical < 0)
            continue; // a column the list no longer has
        // The file's array order is the visual order. Each named column is moved to that position,
        // capped at the last section. Names the model no longer has are skipped, and the positions
        // after them shift.
        header->moveSection(header->visualIndex(logical), std::min(visual, header->count() - 1));
        if (const int w = c.value(QStringLiteral("width")).toInt(); w > 0)
            header->resizeSection(logical, w);
        header->setSectionHidden(logical, c.value(QStringLiteral("hidden")).toBool());
    }
    const QJsonObject sort = root.value(QStringLiteral("sort")).toObject();
    const int sortColumn = m_model->columnOf(sort.value(QStringLiteral("column")).toString());
    // A missing "ascending" value counts as ascending. An unknown sort column leaves the current
    // sort as it is.
    if (sortColumn >= 0)
        m_view->sortByColumn(sortColumn, sort.value(QStringLiteral("ascending")).toBool(true) ? Qt::AscendingOrder
                                                                                              : Qt::DescendingOrder);
    // Columns may now be in a new order or hidden, so the hint and the cell positions are
    // recomputed.
    setFilterHint(m_hint);
    placeCells();
    return true;
}

void DataGrid::saveLayout() const
{
    if (m_layoutFile.isEmpty() || !m_model)
        return;
    QHeaderView* header = m_view->horizontalHeader();
    QJsonArray columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        columns.append(QJsonObject{{QStringLiteral("name"), m_model->columnName(logical)},
                                   {QStringLiteral("width"), header->sectionSize(logical)},
                                   {QStringLiteral("hidden"), header->isSectionHidden(logical)}});
    }
    // The sort is taken from the model's query, which is what restoreLayout hands back to
    // sortByColumn.
    const QJsonObject sort{{QStringLiteral("column"), m_model->query().sortColumn()},
                           {QStringLiteral("ascending"), m_model->query().ascending()}};
    QSaveFile file(m_layoutFile);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(
        QJsonDocument(QJsonObject{{QStringLiteral("columns"), columns}, {QStringLiteral("sort"), sort}}).toJson());
    // QSaveFile writes to a temporary file and replaces the layout file only on commit, so a
    // failed write leaves the old layout in place. A failure to open is silently ignored.
    file.commit();
}

QString DataGrid::exportSpreadsheet(const QString& path) const
{
    if (!m_model)
        return {};
    // Only visible columns are exported, in screen order, with their header captions.
    const QStringList columns = visibleColumns();
    QStringList captions;
    for (const QString& c : columns)
        captions << m_model->headerData(m_model->columnOf(c), Qt::Horizontal).toString();
    // Rows come through the list's own filtered and sorted query, so the file holds what the grid shows.
    QList<QVariantList> rows;
    m_model->forEachRow(columns, [&rows](const QVariantList& r) {
        // The callback answers true for every row it receives.
        rows << r;
        return true;
    });
    // Captions head the sheet; the database names go to a second sheet for scripts and imports.
    return writeSpreadsheet(path, captions, rows, columns);
}

void DataGrid::incrementalSearch(const QString& text)
{
    // Characters typed closer together than the platform's keyboard input interval build up one
    // prefix; a longer pause starts a new one.
    if (!m_searchPause.isValid() || m_searchPause.elapsed() > QApplication::keyboardInputInterval())
        m_search.clear();
    m_searchPause.start();
    m_search += text;
    const int column = std::max(0, m_view->currentIndex().column());
    const QString name = m_model->columnName(column);
    const QLocale tr(QLocale::Turkish);
    // Both sides are upper-cased with Turkish rules, so a typed "i" matches a dotted capital "İ".
    const QString wanted = tr.toUpper(m_search);
    // Searched among the rows near the current one; a grid filter finds anything farther.
    const int start = std::max(0, currentRow());
    // The search starts at the current row itself, so extending the prefix keeps the same row
    // while it still matches. It looks at most 20 pages ahead, and if nothing matches, the current
    // row stays where it is.
    const int end = std::min(m_model->rowCount(), start + 20 * ListModel::pageSize);
    for (int row = start; row < end; ++row)
        if (tr.toUpper(canonicalText(m_model->value(row, name))).startsWith(wanted)) {
            m_view->setCurrentIndex(m_model->index(row, column));
            return;
        }
}

void DataGrid::stepToNextRow()
{
    if (!m_model)
        return;
    // On the last row, the next row is the same row.
    const int next = std::min(currentRow() + 1, m_model->rowCount() - 1);
    m_view->setCurrentIndex(m_model->index(next, std::max(0, m_view->currentIndex().column())));
    m_view->setFocus();
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A cell too narrow for its text shows it whole when the mouse rests on it.
    if (watched == m_view->viewport() && event->type() == QEvent::ToolTip && m_model) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = m_view->indexAt(help->pos());
        if (index.isValid()) {
            const auto* delegate = qobject_cast<QStyledItemDelegate*>(m_view->itemDelegateForIndex(index));
            const QString text =
                delegate ? delegate->displayText(index.data(), locale()) : index.data().toString();
            const QRect cell = m_view->visualRect(index);
            // A tool tip appears only when the displayed text, plus 8 pixels, is wider than the
            // cell. The event is swallowed in every case, so the view's own tool tip never shows.
            if (m_view->fontMetrics().horizontalAdvance(text) + 8 > cell.width()) {
                QToolTip::showText(help->globalPos(), text, m_view->viewport(), cell);
                return true;
            }
        }
        QToolTip::hideText();
        return true;
    }
    if (watched == m_view && event->type() == QEvent::KeyPress && m_pick) {
        auto* key = static_cast<QKeyEvent*>(event);
        // In pick mode, Enter runs m_pick instead of reaching the view, and Ctrl+Delete is
        // swallowed.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_pick();
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() & Qt::ControlModifier)
            return true;
    }
    if (watched == m_view && event->type() == QEvent::KeyPress && m_model) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // A printable key without Ctrl or Alt feeds the grid's own search and is swallowed, so the
        // view's built-in keyboard search does not also move the row.
        if (!text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            incrementalSearch(text);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zs
