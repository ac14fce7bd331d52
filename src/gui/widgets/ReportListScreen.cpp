/*
 * Builds the window every read-only report shares. The constructor sets up the model, grid, popup
 * menu and the stack of header, tool strip and grid. A report screen then fills the strip with
 * addDate, addSortChooser, addButton and finally addPrintAndClose, and calls showLoaded to fetch
 * rows. Print and export first check the list's permissions, then go through m_runDialog and
 * m_askPath, which tests can replace. The saved grid layout is restored on the first show only.
 * Enter in the tool strip's controls moves the focus instead of acting.
 */
#include "widgets/ReportListScreen.h"

#include "records/ListModel.h"
#include "services/Permissions.h"
#include "services/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/ListCommands.h"
#include "widgets/OutputChoiceDialog.h"
#include "widgets/DateEdit.h"

#include <algorithm>

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace zs {

ReportListScreen::ReportListScreen(Session& session, const ReportList& list, QWidget* parent)
    : QDialog(parent), m_session(session), m_list(list), m_layout(new QVBoxLayout(this)), m_header(new QLabel(this)),
      m_tools(new QHBoxLayout), m_grid(new DataGrid(this))
{
    setObjectName(list.objectName);
    setWindowTitle(list.title);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose, false); // the opener owns the screen
    // By default a dialog runs modally with exec(); setDialogRunner replaces this.
    m_runDialog = [](QDialog* d) { return d->exec(); };
    // Characters that file names reject, and parentheses, become spaces, which simplified() then
    // collapses: "Satış (Aylık)" gives "Satış Aylık", followed by a space, today's date as
    // dd.MM.yyyy and ".xlsx".
    m_askPath = [this] {
        QString name = m_list.title;
        for (QChar bad : {u'/', u'\\', u':', u'*', u'?', u'"', u'<', u'>', u'|', u'(', u')'})
            name.replace(bad, u' ');
        return askSpreadsheetPath(this, name.simplified() + u' ' +
                                            m_session.clock().today().toString(QStringLiteral("dd.MM.yyyy")) +
                                            QStringLiteral(".xlsx"));
    };

    // The model starts on the list's emptyQuery(); rows arrive when showLoaded reloads it.
    m_model = std::make_unique<ListModel>(session.db(), list.emptyQuery(), list.captions());
    m_grid->setModel(m_model.get());
    m_grid->setColumns(list.columns);
    m_grid->setFilterHint(list.filterHint);
    // The hidden columns, and the row number a snapshot table adds, stay out of sight.
    for (int c = 0; c < m_model->columnCount(); ++c) {
        // Columns are matched ignoring case, so a model column "ad" finds a declared "AD".
        const QString name = m_model->columnName(c);
        const auto declared = std::find_if(list.columns.begin(), list.columns.end(), [&name](const ListColumn& l) {
            return l.column.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (declared == list.columns.end() || declared->hidden)
            m_grid->setColumnShown(name, false);
    }
    // The layout file resolves against the current working directory. Without one, no file is set
    // and buildMenu leaves out the save-layout entry.
    if (!list.layoutFile.isEmpty())
        m_grid->setLayoutFile(QDir::current().filePath(list.layoutFile));
    // The filter is also installed on the grid view, but eventFilter exempts it, so Enter keeps
    // its grid behaviour there.
    m_grid->view()->installEventFilter(this);

    m_header->setObjectName(QStringLiteral("PNLBASLIK"));
    m_header->setStyleSheet(QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; padding: 4px; }"));
    m_layout->addWidget(m_header);
    m_layout->addLayout(m_tools);
    m_layout->addWidget(m_grid, 1);
    buildMenu();
    m_grid->setMinimumHeight(180); // a few rows; the layout keeps every button whole
    resize(1100, 640);
}

ReportListScreen::~ReportListScreen() = default;

QString ReportListScreen::headerText() const
{
    return m_header->text();
}

void ReportListScreen::setHeaderText(const QString& text)
{
    m_header->setText(text);
}

// The button and, when key is not empty, a dialog-wide shortcut run the same command. Buttons are
// appended to the strip in call order.
QPushButton* ReportListScreen::addButton(const char* name, const QString& text, const QKeySequence& key,
                                         const std::function<void()>& command)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    // Without auto-default a button never takes Enter; eventFilter turns Enter into a focus move
    // instead.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, command);
    if (!key.isEmpty())
        connect(new QShortcut(key, this), &QShortcut::activated, this, command);
    m_tools->addWidget(b);
    return b;
}

void ReportListScreen::addPrintAndClose()
{
    addButton("BTNYAZDIR", QStringLiteral("F12 Yazdır"), QKeySequence(Qt::Key_F12), [this] { print(); });
    // The stretch pushes "Kapat" to the far end, so buttons added after this call would land
    // beyond it.
    m_tools->addStretch();
    addButton("BTNKAPAT", QStringLiteral("Kapat"), {}, [this] { reject(); });
}

QDateEdit* ReportListScreen::addDate(const char* name, const QString& label)
{
    if (!label.isEmpty())
        m_tools->addWidget(new QLabel(label, this));
    // The date starts at the session clock's today, and the filter makes Enter advance the focus.
    QDateEdit* date = DateEdit::create(m_session.messages(), this, QString::fromLatin1(name), m_session.clock().today());
    date->installEventFilter(this);
    m_tools->addWidget(date);
    return date;
}

QComboBox* ReportListScreen::addSortChooser()
{
    m_tools->addWidget(new QLabel(QStringLiteral("Listeleme"), this));
    m_sort = new QComboBox(this);
    m_sort->setObjectName(QStringLiteral("CBLISTELEME"));
    // Each item shows the caption and carries the column name as its data, which sortColumn reads
    // back.
    for (const QString& column : m_list.sortChoices)
        m_sort->addItem(m_list.caption(column), column);
    m_sort->installEventFilter(this);
    m_tools->addWidget(m_sort);
    return m_sort;
}

QString ReportListScreen::sortColumn() const
{
    // Without a chooser, the first sort choice is used; value(0) yields an empty string when the
    // list has none.
    return m_sort ? m_sort->currentData().toString() : m_list.sortChoices.value(0);
}

void ReportListScreen::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("POPUP"));
    auto add = [this](QMenu* menu, const char* name, const QString& text, auto slot) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
    };
    add(m_menu, "MNRAPOR", QStringLiteral("Rapor Önizleme"), [this] { print(); });
    add(m_menu, "MNEXCEL", QStringLiteral("Liste > Ecxel Aktar"), [this] { exportList(); });
    // The helpers submenu exists only when the list names a layout file, the same condition under
    // which the constructor gives the grid that file.
    if (!m_list.layoutFile.isEmpty()) {
        QMenu* helpers = m_menu->addMenu(QStringLiteral("Yardımcı İşlemler"));
        helpers->setObjectName(QStringLiteral("MNYARDIMCI"));
        add(helpers, "MNLISTEKAYDET", m_list.saveLayoutText, [this] { saveLayout(); });
    }
    m_grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The click point is in viewport coordinates, so it is mapped to global coordinates before the
    // menu opens.
    connect(m_grid->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->exec(m_grid->view()->viewport()->mapToGlobal(at)); });
}

void ReportListScreen::showLoaded()
{
    {
        // The inner scope ends the wait cursor before the focus moves, so the hour-glass covers
        // only the reload.
        WaitCursor wait;
        m_model->reload();
    }
    m_grid->view()->setFocus();
}

QSplitter* ReportListScreen::placeBesideGrid(QWidget* w, Qt::Orientation orientation)
{
    // The grid is swapped out at its own index, so the splitter takes its place between the tool
    // strip and anything added below. Stretch 1 keeps the spare height going to it.
    const int at = m_layout->indexOf(m_grid);
    auto* splitter = new QSplitter(orientation, this);
    splitter->setChildrenCollapsible(false);
    m_layout->removeWidget(m_grid);
    if (orientation == Qt::Vertical) {
        splitter->addWidget(w);
        splitter->addWidget(m_grid);
        // Stretch goes to the grid, so `w` keeps its size while the window grows.
        splitter->setStretchFactor(1, 1);
    } else {
        splitter->addWidget(m_grid);
        splitter->addWidget(w);
        splitter->setStretchFactor(0, 1);
    }
    m_layout->insertWidget(at, splitter, 1);
    return splitter;
}

ReportData ReportListScreen::withGridRows(ReportData data) const
{
    // reportListData is called here only for the rows under the list's alias. If that dataset is
    // absent, data is returned unchanged.
    const ReportData shown = reportListData(*m_model, m_list, {});
    if (const ReportDataset* rows = shown.find(m_list.alias))
        data.replaceRows(m_list.alias, rows->rows);
    return data;
}

bool ReportListScreen::permitted(const std::optional<Permission>& permission)
{
    // A list with no permission set is always permitted; otherwise the session decides for the
    // form and action.
    return !permission || m_session.permit(permission->form, permission->action);
}

QString ReportListScreen::gridFilterText() const
{
    return m_model->filterText();
}

QString ReportListScreen::printHeading() const
{
    return gridFilterText();
}

ReportData ReportListScreen::printData() const
{
    return reportListData(*m_model, m_list, printHeading(), printHeading2());
}

void ReportListScreen::print()
{
    if (!permitted(m_list.printPermission))
        return;
    std::unique_ptr<OutputChoiceDialog> dialog;
    {
        // printData gathers the rows, so building the dialog runs under the hour-glass. The dialog
        // itself runs after the cursor is restored, and the unique_ptr destroys it when print
        // returns.
        WaitCursor wait;
        dialog = std::make_unique<OutputChoiceDialog>(m_session, m_list.reportName, printData(), this, m_list.title);
    }
    m_runDialog(dialog.get());
}

void ReportListScreen::exportList()
{
    if (!permitted(m_list.exportPermission))
        return;
    const QString path = m_askPath();
    // An empty path means the user cancelled, so nothing is written.
    if (!path.isEmpty())
        exportGrid(*m_grid, path, m_session.messages());
}

void ReportListScreen::saveLayout()
{
    m_grid->saveLayout();
}

void ReportListScreen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The flag makes the restore happen once; a later show after hiding keeps the layout the user
    // has now.
    if (!m_layoutRestored) {
        m_layoutRestored = true;
        m_grid->restoreLayout();
    }
}

bool ReportListScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Enter moves to the next control, as in every report's tool strip.
    if (event->type() == QEvent::KeyPress && watched != m_grid->view()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void showMaximised(QDialog& screen)
{
    // The maximised flag is added to the existing state rather than replacing it; exec() then
    // blocks until the screen closes.
    screen.setWindowState(screen.windowState() | Qt::WindowMaximized);
    screen.exec();
}

} // namespace zs
