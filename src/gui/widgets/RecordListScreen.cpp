/*
 * Shows the records of one kind in a modal list, either for browsing or for choosing one, and
 * opens an editor for the current row. A ListQuery built from the kind feeds a ListModel shown in
 * a DataGrid, and the search edits and the sort combo rewrite that query and reload on every
 * change. Each button, key and context-menu command first asks RecordListCommands whether it may
 * run for the current key and row count. Editors come from createEditor and run through
 * m_runDialog, and each save reloads the model and puts the grid on the saved record.
 */
#include "widgets/RecordListScreen.h"

#include "records/ListModel.h"
#include "records/ListPrint.h"
#include "services/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/EnterKey.h"
#include "widgets/ListCommands.h"
#include "widgets/OutputChoiceDialog.h"
#include "widgets/RecordEditor.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace zs {

namespace {
QStringList allColumns(const RecordKind& kind)
{
    // The list columns come first and every other field column follows, so the model also reads
    // fields the grid hides: list KOD, ADI with fields KOD, ADI, NOT gives KOD, ADI, NOT.
    QStringList columns = kind.listColumnNames();
    for (const FieldDef& f : kind.fields)
        if (!columns.contains(f.column, Qt::CaseInsensitive))
            columns << f.column;
    return columns;
}
} // namespace

namespace {
ListQuery kindQuery(const RecordKind& kind)
{
    // The kind's own list source replaces its table when one is set.
    ListQuery query(kind.listSource.isEmpty() ? kind.table : kind.listSource, allColumns(kind));
    // Sorts by the first sort choice, or by the code column when the kind offers none.
    query.setSort(kind.sortChoices.value(0, kind.codeColumn));
    query.setCodeColumns({kind.codeColumn});
    return query;
}
} // namespace

RecordListScreen::RecordListScreen(Session& session, const RecordKind& kind, bool chooseMode, QWidget* parent)
    : RecordListScreen(session, kind, kindQuery(kind), chooseMode, parent)
{
}

RecordListScreen::RecordListScreen(Session& session, const RecordKind& kind, ListQuery query, bool chooseMode,
                                   QWidget* parent, ListModel::Computer computer)
    : QDialog(parent), m_session(session), m_kind(kind),
      m_commands(std::make_unique<RecordListCommands>(session, kind)), m_grid(new DataGrid(this))
{
    setObjectName(kind.listClass);
    setWindowTitle(kind.listTitle);
    setModal(true);
    // Every editor and the output dialog are run through m_runDialog, and the export path comes
    // from m_askPath.
    m_runDialog = [](QDialog* d) { return d->exec(); };
    m_askPath = [this] { return askSpreadsheetPath(this, proposedFileName()); };

    // The condition the list opens on (the vouchers of the current month), before its first read.
    if (kind.openingCondition)
        kind.openingCondition(session, query);
    QStringList captions;
    for (const QString& column : query.columns())
        captions << kind.caption(column);
    // The model has no Qt parent; the unique_ptr owns it.
    m_model = std::make_unique<ListModel>(session.db(), query, captions, nullptr, std::move(computer));
    m_grid->setModel(m_model.get());
    m_grid->setColumns(kind.listColumns);
    m_grid->setFilterHint(kind.filterHint);
    // Query columns that are not list columns are read but hidden, and list columns marked hidden
    // are hidden as well.
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (!kind.listColumnNames().contains(m_model->columnName(c), Qt::CaseInsensitive))
            m_grid->setColumnShown(m_model->columnName(c), false);
    for (const ListColumn& c : kind.listColumns)
        if (c.hidden)
            m_grid->setColumnShown(c.column, false);
    if (!kind.layoutFile.isEmpty())
        m_grid->setLayoutFile(QDir::current().filePath(kind.layoutFile));
    // Enter in the grid moves the focus on through eventFilter.
    m_grid->view()->installEventFilter(this);
    // A double click does what the list is open for: choose in a chooser, show otherwise.
    connect(m_grid, &DataGrid::activated, this, [this, chooseMode] {
        if (chooseMode)
            choose();
        else
            showCurrent();
    });

    auto* layout = new QVBoxLayout(this);
    if (!kind.listHeading.isEmpty()) {
        auto* heading = new QLabel(kind.listHeading, this);
        heading->setObjectName(QStringLiteral("PNLBASLIK"));
        heading->setAlignment(Qt::AlignCenter);
        heading->setStyleSheet(QStringLiteral("QLabel { font-size: 14pt; font-weight: bold; padding: 4px; }"));
        layout->addWidget(heading);
    }
    buildSearchPanel(layout);
    layout->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    m_buttonBar = buttons;
    auto button = [&](const char* name, const QString& text, QKeySequence key, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        if (!key.isEmpty())
            connect(new QShortcut(key, this), &QShortcut::activated, this, slot);
        buttons->addWidget(b);
        return b;
    };
    button("BTNYENI", QStringLiteral("F2 Yeni Kayıt"), QKeySequence(Qt::Key_F2), [this] { newRecord(); });
    button("BTNGOSTER", QStringLiteral("F6 Göster"), QKeySequence(Qt::Key_F6), [this] { showCurrent(); });
    QPushButton* pick = button("BTNSEC", kind.chooseCaption, QKeySequence(), [this] { choose(); });
    // The choose button exists in every mode but is visible only in a chooser.
    pick->setVisible(chooseMode);
    button("BTNTUMLISTE", QStringLiteral("Tüm Liste"), QKeySequence(), [this] { reloadAll(); });
    button("BTNYAZDIR", QStringLiteral("F12 Yazdır"), QKeySequence(Qt::Key_F12), [this] { print(); });
    buttons->addStretch();
    button("BTNKAPAT", QStringLiteral("Kapat"), QKeySequence(), [this] { reject(); });
    layout->addLayout(buttons);
    buildMenu();
    // No window minimum: the layout's keeps every button whole; the grid keeps a few rows.
    m_grid->setMinimumHeight(180);
    resize(900, 560);
}

RecordListScreen::~RecordListScreen() = default;

void RecordListScreen::buildSearchPanel(QVBoxLayout* layout)
{
    // With neither search fields nor sort choices, no panel is added and m_sort stays null, which
    // applySearch and setSortColumn check.
    if (m_kind.search.isEmpty() && m_kind.sortChoices.isEmpty())
        return;
    auto* panel = new QHBoxLayout;
    for (const SearchField& s : m_kind.search) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(s.objectName);
        auto* label = new QLabel(s.label, this);
        label->setBuddy(edit);
        panel->addWidget(label);
        panel->addWidget(edit, 1);
        edit->installEventFilter(this);
        // Every keystroke reloads the list.
        connect(edit, &QLineEdit::textChanged, this, &RecordListScreen::applySearch);
        // The edit at index i belongs to m_kind.search at index i; applySearch relies on that
        // pairing.
        m_searchEdits << edit;
    }
    if (!m_kind.sortChoices.isEmpty()) {
        m_sort = new QComboBox(this);
        m_sort->setObjectName(QStringLiteral("CBLISTELEME"));
        for (const QString& column : m_kind.sortChoices)
            m_sort->addItem(m_kind.caption(column), column);
        panel->addWidget(new QLabel(QStringLiteral("Listeleme"), this));
        panel->addWidget(m_sort);
        connect(m_sort, &QComboBox::currentIndexChanged, this, &RecordListScreen::applySearch);
    }
    layout->addLayout(panel);
}

void RecordListScreen::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("POPUP"));
    auto add = [this](QMenu* menu, const char* name, const QString& text, auto slot) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
    };
    if (m_kind.newInPopup)
        add(m_menu, "MNYENI", QStringLiteral("Yeni Kayıt"), [this] { newRecord(); });
    add(m_menu, "MNGOSTER", QStringLiteral("Göster"), [this] { showCurrent(); });
    add(m_menu, "MNSIL", QStringLiteral("Seçili Kayıtı Sil"), [this] { deleteCurrent(); });
    add(m_menu, "MNRAPOR", QStringLiteral("Rapor Önizleme"), [this] { print(); });
    add(m_menu, "MNEXCEL", QStringLiteral("Liste > Ecxel Aktar"), [this] { exportList(); });
    QMenu* helpers = m_menu->addMenu(QStringLiteral("Yardımcı İşlemler"));
    helpers->setObjectName(QStringLiteral("MNYARDIMCI"));
    if (!m_kind.layoutFile.isEmpty())
        add(helpers, "MNLISTEKAYDET", QStringLiteral("Listeyi Kaydet"), [this] { saveLayout(); });
    add(helpers, "MNMODDEGISTIR", QStringLiteral("Kayıt Mod Değiştir"), [this] { releaseLock(); });
    m_grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested position is in viewport coordinates, so it is mapped to global coordinates
    // from the viewport.
    connect(m_grid->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->exec(m_grid->view()->viewport()->mapToGlobal(at)); });
}

void RecordListScreen::applySearch()
{
    ListQuery& q = m_model->query();
    // The conditions are cleared and set again from every edit, so an emptied edit drops its
    // condition.
    q.clearSearch();
    for (int i = 0; i < m_searchEdits.size(); ++i)
        q.setSearch(m_kind.search.at(i).column, m_searchEdits.at(i)->text());
    if (m_sort)
        q.setSort(m_sort->currentData().toString());
    // The current record stays current when it is among the first rows; looking further for it
    // would read page after page of a large list on every keystroke.
    const QString key = m_grid->currentKey();
    // The key is read before the reload, and locate looks for it only within the first page.
    m_model->reload();
    m_grid->locate(key, ListModel::pageSize);
}

void RecordListScreen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The saved layout is restored once, on the first show, and not again when the dialog is shown
    // later.
    if (!m_layoutRestored) {
        m_layoutRestored = true;
        m_grid->restoreLayout();
    }
}

RecordEditor* RecordListScreen::createEditor()
{
    return new RecordEditor(m_session, m_kind, this);
}

int RecordListScreen::runEditor(RecordEditor* editor)
{
    // Owns the editor from here, so it is deleted once its dialog has run.
    std::unique_ptr<RecordEditor> owned(editor);
    // A save reloads the model and moves the grid to the saved record, which may now sit elsewhere
    // in the sort.
    connect(editor, &RecordEditor::saved, this, [this](int id) {
        m_model->reload();
        m_grid->locate(keyOfRecord(id));
    });
    const int result = m_runDialog(editor);
    m_grid->view()->setFocus();
    return result;
}

void RecordListScreen::newRecord()
{
    if (!m_commands->mayAdd())
        return;
    RecordEditor* editor = createEditor();
    // When the editor cannot open a new record, it is deleted without being shown.
    if (!editor->newRecord()) {
        delete editor;
        return;
    }
    runEditor(editor);
}

void RecordListScreen::showCurrent()
{
    const QString id = m_grid->currentKey();
    if (!m_commands->mayShow(id, m_model->rowCount()))
        return;
    RecordEditor* editor = createEditor();
    // A record that has gone since the list was read is reported, and the grid reloads to drop it.
    if (!editor->showRecord(id.toInt())) {
        m_session.messages().warning(RecordTexts::noRecord);
        delete editor;
        m_grid->reload();
        return;
    }
    runEditor(editor);
}

void RecordListScreen::reloadAll()
{
    WaitCursor wait;
    // With wholeListKeepsSearch, the typed conditions stay and only the grid's filter is cleared.
    if (!m_kind.wholeListKeepsSearch) {
        for (QLineEdit* e : std::as_const(m_searchEdits)) {
            // Signals are blocked so that clearing the edits does not run applySearch once per
            // edit.
            QSignalBlocker block(e);
            e->clear();
        }
        m_model->query().clearSearch();
    }
    m_grid->clearFilter();
    m_grid->view()->setFocus();
}

ReportData RecordListScreen::printData() const
{
    ReportData data = listReportData(*m_model, m_kind.reportAlias, m_kind.listTitle, m_kind.listColumns);
    // Each field holds as much of the filter as its template reads: secenek2 is 150 characters.
    switch (m_kind.printHeading) {
    // TitleAndFilter keeps the heading that listReportData made; FilterSecond passes an empty
    // first heading with the filter as the second, and FilterFirst passes only the filter.
    case RecordKind::PrintHeading::TitleAndFilter:
        break;
    case RecordKind::PrintHeading::FilterSecond:
        data.setHeading(QString(), m_model->filterText().left(150));
        break;
    case RecordKind::PrintHeading::FilterFirst:
        data.setHeading(m_model->filterText().left(255));
        break;
    }
    return data;
}

void RecordListScreen::setSortColumn(const QString& column)
{
    if (m_sort)
        m_sort->setCurrentIndex(m_sort->findData(column)); // reloads through applySearch
}

void RecordListScreen::print()
{
    if (!m_commands->mayPrint(m_grid->currentKey(), m_model->rowCount()))
        return;
    std::unique_ptr<OutputChoiceDialog> dialog;
    {
        // The wait cursor's scope ends once the dialog is built, so the normal cursor is back
        // while the user picks a template.
        WaitCursor wait;
        dialog =
            std::make_unique<OutputChoiceDialog>(m_session, m_kind.reportName, printData(), this,
                                                 m_kind.listHeading.isEmpty() ? m_kind.listTitle : m_kind.listHeading);
    }
    m_runDialog(dialog.get());
}

void RecordListScreen::deleteCurrent()
{
    // Reloads only when the commands report a removal; the focus returns to the grid either way.
    if (m_commands->remove(m_grid->currentKey(), m_model->rowCount()))
        m_grid->reload();
    m_grid->view()->setFocus();
}

void RecordListScreen::exportList()
{
    if (!m_commands->mayExport(m_grid->currentKey(), m_model->rowCount()))
        return;
    // An empty path means the save dialog was cancelled, and nothing is written.
    const QString path = m_askPath();
    if (!path.isEmpty())
        exportGrid(*m_grid, path, m_session.messages());
}

QString RecordListScreen::proposedFileName() const
{
    // "Stok Listesi 15.03.2025.xlsx": the list's name and the day, without characters a file
    // name cannot hold.
    QString name = m_kind.listHeading.isEmpty() ? m_kind.listTitle : m_kind.listHeading;
    // Each of these characters becomes a hyphen, then simplified trims and collapses whitespace:
    // "A/B: Liste" becomes "A-B- Liste" before the day and the extension are added.
    for (QChar bad : {u'/', u'\\', u':', u'*', u'?', u'"', u'<', u'>', u'|'})
        name.replace(bad, u'-');
    // The day comes from the session clock, formatted as day.month.year.
    return name.simplified() + u' ' + m_session.clock().today().toString(QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral(".xlsx");
}

void RecordListScreen::releaseLock()
{
    if (m_commands->releaseLock(m_grid->currentKey(), m_model->rowCount()))
        m_grid->reload();
}

void RecordListScreen::saveLayout()
{
    m_grid->saveLayout();
}

void RecordListScreen::choose()
{
    if (!m_commands->mayChoose(m_grid->currentKey(), m_model->rowCount()))
        return;
    // The description is the value of the second declared field, and it is empty for a kind with a
    // single field.
    const QString description = m_kind.fields.size() > 1 ? m_grid->currentValue(m_kind.fields.at(1).column) : QString();
    m_chosen = std::make_pair(m_grid->currentValue(m_kind.codeColumn), description);
    // The chooser closes as accepted, with m_chosen holding the code and the description.
    accept();
}

void RecordListScreen::reject()
{
    m_grid->clearFilter(); // a list opens again unfiltered
    QDialog::reject();
}

bool RecordListScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Enter from the grid or from a search edit moves to the next widget and is consumed.
    if (isEnterPress(event)) {
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zs
