/*
 * Runs saved SQL reports picked from a tree and shows each result in a sortable, searchable grid
 * with a totals footer. Picking a report reads its SQL, clears the search and the date range, and
 * runs it; the date strip then reruns the same SQL for a range or in full. Every run goes through
 * execute, which blanks the model, shows the waiting panel and, on success, passes the dataset to
 * showResult. The grid reads through a Turkish-sorting filter proxy. printData copies the rows the
 * proxy shows, in its order, and those rows feed the footer, the Excel export and printing.
 */
#include "reports/QueryReportWindow.h"

#include "db/DbError.h"
#include "db/TurkishCollation.h"
#include "records/ColumnCaptions.h"
#include "reports/DatasetModel.h"
#include "reports/ReportActions.h"
#include "reports/ReportFormat.h"
#include "reports/TemplateStore.h"
#include "services/Amount.h"
#include "services/Session.h"
#include "services/SpreadsheetExport.h"
#include "widgets/OutputChoiceDialog.h"
#include "widgets/DateEdit.h"
#include "widgets/FileDialogs.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zs {

namespace {
// Buttons here are never auto-default, so none of them becomes the dialog's default just by taking
// focus.
QPushButton* makeButton(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// Sorts by a header click on the raw values: numbers and dates as such, text in Turkish
// alphabetical order as every list of the program.
class TurkishSortProxy : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // Two text values compare by Turkish collation. Any other pair, such as two dates or a number
    // against a null, falls back to the base comparison of the raw values, because sortRole is
    // Qt::UserRole.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const QVariant a = left.data(sortRole()), b = right.data(sortRole());
        if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
            return compareTurkish(a.toString(), b.toString()) < 0;
        return QSortFilterProxyModel::lessThan(left, right);
    }
};

// Restores the window after a run, also when the run throws.
struct BusyScope {
    QWidget* window;
    QLabel* panel;
    // Covers the window with the panel and disables the window. processEvents lets the panel paint
    // before the query blocks, and excludes user input so no click gets through.
    BusyScope(QWidget* w, QLabel* p) : window(w), panel(p)
    {
        panel->setGeometry(window->rect());
        panel->raise();
        panel->show();
        window->setEnabled(false);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Runs both when execute returns and when an exception it does not catch leaves it, so the
    // window is never left disabled.
    ~BusyScope()
    {
        panel->hide();
        window->setEnabled(true);
    }
};
} // namespace

QueryReportWindow::QueryReportWindow(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    // print() shows its dialog through this function rather than calling exec() directly.
    m_runDialog = [](QDialog* d) { return d->exec(); };
    setObjectName(QStringLiteral("TFRaporlar"));
    setWindowTitle(QStringLiteral("Raporlar"));
    resize(1200, 800);

    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("LBLBASLIK"));
    m_caption->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold; padding: 6px; background: #dde4ee;"));

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TVRAPORLAR"));
    m_tree->setHeaderHidden(true);
    // Only leaves run a report. The root "Ozel raporlar" item has no parent, so clicking it does
    // nothing.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item->parent())
            runReport(item->text(0));
    });

    m_dateStrip = new QWidget(this);
    m_dateStrip->setObjectName(QStringLiteral("PNLTARIH"));
    // Both dates start at today until a full run sets them to the span of its result.
    m_from = DateEdit::create(session.messages(), m_dateStrip, QStringLiteral("TXTBASTARIH"), session.clock().today());
    m_to = DateEdit::create(session.messages(), m_dateStrip, QStringLiteral("TXTBITTARIH"), session.clock().today());
    QPushButton* apply = makeButton(QStringLiteral("Uygula"), "BTNUYGULA", m_dateStrip);
    QPushButton* all = makeButton(QStringLiteral("Tüm liste"), "BTNTUMLISTE", m_dateStrip);
    // "Uygula" reruns the current SQL for the two dates as they stand.
    connect(apply, &QPushButton::clicked, this, [this] { applyDateFilter(m_from->date(), m_to->date()); });
    connect(all, &QPushButton::clicked, this, &QueryReportWindow::showAll);
    auto* strip = new QHBoxLayout(m_dateStrip);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(new QLabel(QStringLiteral("Tarih filtresi: "), m_dateStrip));
    strip->addWidget(m_from);
    strip->addWidget(m_to);
    strip->addWidget(apply);
    strip->addWidget(all);
    strip->addStretch();
    // Stays hidden until a result has a date column; see showResult.
    m_dateStrip->hide();

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("TXTARA"));
    m_search->setPlaceholderText(QStringLiteral("Arama İşlemi için tıklayınız."));
    m_search->setClearButtonEnabled(true);

    m_model = new DatasetModel(this);
    m_proxy = new TurkishSortProxy(this);
    m_proxy->setSourceModel(m_model);
    // Column -1 makes the search match in any column. The filter role stays the display role, so
    // the search matches the formatted text.
    m_proxy->setFilterKeyColumn(-1);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    connect(m_search, &QLineEdit::textChanged, m_proxy, &QSortFilterProxyModel::setFilterFixedString);
    // The footer is recomputed whenever the proxy's rows change; for example, as the search
    // narrows the rows, the count and totals follow.
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &QueryReportWindow::updateFooter);
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &QueryReportWindow::updateFooter);
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, &QueryReportWindow::updateFooter);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("GRIDSORGU"));
    m_grid->setModel(m_proxy);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Sorting by a header click compares the raw values (dates, amounts), and the query's own
    // order stands until the user asks for another.
    m_proxy->setSortRole(Qt::UserRole);
    m_grid->setSortingEnabled(true);
    // Section -1 shows no sort indicator, so the rows keep the source order.
    m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->hide(); // keeps the footer's columns under the grid's
    m_grid->verticalHeader()->setDefaultSectionSize(22);

    // The footer is a one-row table that follows the grid's column widths and scrolling.
    m_footerModel = new DatasetModel(this);
    m_footer = new QTableView(this);
    m_footer->setObjectName(QStringLiteral("GRIDALTBILGI"));
    m_footer->setModel(m_footerModel);
    m_footer->horizontalHeader()->hide();
    m_footer->verticalHeader()->hide();
    m_footer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_footer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_footer->setFixedHeight(26);
    m_footer->setStyleSheet(QStringLiteral("font-weight: bold; background: #f0f0f0;"));
    // Column widths and horizontal scrolling are pushed from the grid to the footer, which has no
    // scroll bars of its own.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { m_footer->setColumnWidth(column, width); });
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer->horizontalScrollBar(), &QScrollBar::setValue);

    QPushButton* print = makeButton(QStringLiteral(" Yazdır"), "BTNYAZDIR", this);
    QPushButton* excel = makeButton(QStringLiteral("Excel'e Aktar"), "BTNEXCEL", this);
    QPushButton* close = makeButton(QStringLiteral("Kapat"), "BTNKAPAT", this);
    connect(print, &QPushButton::clicked, this, &QueryReportWindow::print);
    connect(excel, &QPushButton::clicked, this, &QueryReportWindow::askAndExport);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_dateStrip);
    rightLayout->addWidget(m_search);
    rightLayout->addWidget(m_grid, 1);
    rightLayout->addWidget(m_footer);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(m_tree);
    split->addWidget(right);
    split->setSizes({240, 960});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(excel);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);

    // The waiting panel is a hidden child of the dialog; BusyScope stretches it over the window
    // for each run.
    m_waiting = new QLabel(QStringLiteral("Sorgulaniyor. Lutfen bekleyin"), this);
    m_waiting->setObjectName(QStringLiteral("PNLBEKLE"));
    m_waiting->setAlignment(Qt::AlignCenter);
    m_waiting->setStyleSheet(QStringLiteral("background: rgba(255,255,255,200); font-size: 16pt;"));
    m_waiting->hide();

    reloadTree();
}

QueryReportWindow::~QueryReportWindow() = default;

void QueryReportWindow::reloadTree()
{
    m_tree->clear();
    auto* root = new QTreeWidgetItem(m_tree, {QStringLiteral("Ozel raporlar")});
    // The tree is rebuilt from the report names in the session's folder, all under one root.
    for (const QString& name : queryreports::names(m_session.folder()))
        new QTreeWidgetItem(root, {name});
    m_tree->expandAll();
}

bool QueryReportWindow::runReport(const QString& name)
{
    const std::optional<QString> sql = queryreports::readSql(m_session.folder(), name);
    // On a missing report the previous name, SQL and result stay as they were.
    if (!sql) {
        m_session.messages().warning(name + QStringLiteral(" isimli rapor bulunamadi"));
        return false;
    }
    m_name = name;
    m_sql = *sql;
    m_caption->setText(name);
    // The search is cleared before the run so that old text does not filter the new result, and
    // m_range is reset so the heading lists no date.
    m_search->clear();
    m_range.reset();
    return execute(std::nullopt);
}

void QueryReportWindow::applyDateFilter(const QDate& from, const QDate& to)
{
    // Before any report has been picked there is no SQL, so the buttons do nothing.
    if (m_sql.isEmpty())
        return;
    execute(queryreports::DateRange{from, to});
}

void QueryReportWindow::showAll()
{
    if (!m_sql.isEmpty())
        execute(std::nullopt);
}

bool QueryReportWindow::execute(const std::optional<queryreports::DateRange>& range)
{
    BusyScope busy(this, m_waiting);
    // A failed run leaves no stale result behind.
    m_model->setDataset({});
    try {
        const ReportDataset result = queryreports::run(m_session, m_sql, range);
        showResult(result);
        // The range is recorded only on success; printData's heading uses it.
        m_range = range;
        // The whole result: the date fields show the days it spans, so what they say is what is
        // listed, and "Uygula" on them as they stand changes nothing.
        if (!range)
            if (const auto span = queryreports::dateSpan(result)) {
                m_from->setDate(span->from);
                m_to->setDate(span->to);
            }
        return true;
    } catch (const UserError& e) {
        m_session.messages().warning(e.message());
    } catch (const DbError& e) {
        m_session.messages().warning(e.details());
    }
    // After a failure the model is empty, so the date strip is hidden; m_range keeps the value it
    // had before this run.
    m_dateStrip->hide();
    return false;
}

void QueryReportWindow::showResult(const ReportDataset& result)
{
    m_model->setDataset(result);
    // The strip is shown only when queryreports finds a date column in the result.
    m_dateStrip->setVisible(!queryreports::dateColumn(result).isEmpty());
    m_grid->resizeColumnsToContents();
    // Each column gets its content width plus 16, capped at 400: a width of 120 becomes 136, and
    // 395 becomes 400.
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_grid->setColumnWidth(c, std::min(m_grid->columnWidth(c) + 16, 400));
    // setDataset already triggered a footer update through the proxy's reset; this second call
    // copies the widths that were just set.
    updateFooter();
}

void QueryReportWindow::updateFooter()
{
    // Taken from printData, so the totals cover only the rows the search leaves, in view order.
    const ReportDataset shown = printData().datasets().value(0);
    ReportDataset footer{QStringLiteral("ALT"), shown.columns, {}};
    QVariantList row;
    QList<bool> right;
    for (int c = 0; c < shown.columns.size(); ++c) {
        const QString total = columnTotal(shown.rows, c);
        // When the first column has no total, it shows the row count instead: 37 rows gives
        // "Kayıt: 37".
        row << (c == 0 && total.isEmpty() ? QStringLiteral("Kayıt: %1").arg(shown.rows.size()) : total);
        // Only cells that have a total are right-aligned, since the totals are held as text.
        right << !total.isEmpty();
    }
    m_footerModel->setRightAligned(right);
    // A result with no columns gives a footer with no row.
    if (!row.isEmpty())
        footer.rows << row;
    m_footerModel->setDataset(footer);
    // Widths are copied again after the reset so that the footer's columns line up under the
    // grid's.
    for (int c = 0; c < shown.columns.size(); ++c)
        m_footer->setColumnWidth(c, m_grid->columnWidth(c));
    // Fits the single row inside the footer's fixed height of 26.
    m_footer->setRowHeight(0, 24);
}

ReportData QueryReportWindow::printData() const
{
    // Each visible proxy row is mapped back to its source row and copied. After a descending sort
    // and a search that leaves 3 rows, shown holds those 3 rows in screen order.
    ReportDataset shown{QString::fromLatin1(queryreports::alias), m_model->dataset().columns, {}};
    for (int r = 0; r < m_proxy->rowCount(); ++r)
        shown.rows << m_model->dataset().rows.at(m_proxy->mapToSource(m_proxy->index(r, 0)).row());
    ReportData data;
    data.add(shown);
    QStringList filters;
    // The heading's second line lists the date range and the search text, joined by ", ", each
    // only when present.
    if (m_range)
        filters << QStringLiteral("Tarih: %1 - %2").arg(formatDate(m_range->from), formatDate(m_range->to));
    if (!m_search->text().isEmpty())
        filters << QStringLiteral("Arama: %1").arg(m_search->text());
    data.setHeading(m_name, filters.join(QStringLiteral(", ")));
    return data;
}

bool QueryReportWindow::exportTo(const QString& path)
{
    const ReportDataset shown = printData().datasets().value(0);
    QStringList captions;
    // The spreadsheet headings are the common captions of the columns.
    for (const QString& column : shown.columns)
        captions << commonCaption(column);
    // An empty error text means the file was written.
    const QString error = writeSpreadsheet(path, captions, shown.rows, shown.columns);
    if (error.isEmpty())
        return true;
    m_session.messages().warning(error);
    return false;
}

void QueryReportWindow::askAndExport()
{
    // The permission is checked before the save dialog opens; if it is refused, nothing happens.
    if (!m_session.permit(QStringLiteral("Rapor"), QStringLiteral("RAPOR")))
        return;
    // The proposed file is the report's name with .xlsx, in the documents folder.
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Excel'e Aktar"), inDocuments(m_name + QStringLiteral(".xlsx")),
                                                QStringLiteral("Excel Dosyası (*.xlsx)"));
    if (path.isEmpty())
        return;
    // The extension is appended when the typed name lacks it; for example, "ay" becomes "ay.xlsx".
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    if (exportTo(path))
        m_session.messages().information(
            QStringLiteral("Excel dosyası kaydedildi:\n%1").arg(QDir::toNativeSeparators(path)));
}

void QueryReportWindow::print()
{
    if (!m_session.permit(QStringLiteral("Rapor"), QStringLiteral("YAZDIR")))
        return;
    // An empty name means no report has run yet, so there is nothing to print.
    if (m_name.isEmpty())
        return;
    // The rows the grid shows now go to the templates registered under the query's name; a
    // name without templates opens the dialog empty, and its "Tasarım Yap" registers one.
    OutputChoiceDialog dialog(m_session, m_name, printData(), this);
    // The runner's return value is not used.
    m_runDialog(&dialog);
}

} // namespace zs
