/*
 * Builds the two stock totals report screens on ReportListScreen. Each starts from an emptied
 * snapshot table. Its commands fill that table through the stock report functions, reset the
 * model's condition and sort, and then show the rows. Both offer "Hareketleri" as a button and as
 * the popup menu's first entry; it opens the current row's card in StockMovementScreen through the
 * screen's own dialog runner.
 */
#include "stock/StockTotalsScreens.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "records/ListModel.h"
#include "services/Session.h"
#include "stock/StockMovementScreen.h"
#include "stock/StockTotalsReports.h"
#include "widgets/DataGrid.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

namespace zs {

namespace {
// The grid reads the report's snapshot table from the start: it is made empty first.
const ReportList& withEmptySnapshot(Session& session, const ReportList& list, SnapshotTable (*snapshot)(Database&))
{
    // This runs inside each screen's member initialiser, so the table is emptied before
    // ReportListScreen receives the list.
    snapshot(session.db()).clear();
    return list;
}

void addMovementsEntry(QMenu* menu, QObject* owner, const std::function<void()>& command)
{
    // On an empty menu value(0) is null and insertAction appends; otherwise the new entry goes
    // above the existing first action.
    QAction* first = menu->actions().value(0);
    auto* a = new QAction(QStringLiteral("Hareketleri"), menu);
    a->setObjectName(QStringLiteral("MNHAREKETLERI"));
    // With the screen as context, the connection ends when the screen is destroyed.
    QObject::connect(a, &QAction::triggered, owner, command);
    menu->insertAction(first, a);
}
} // namespace

InOutRemainingScreen::InOutRemainingScreen(Session& session, QWidget* parent)
    : ReportListScreen(session, withEmptySnapshot(session, stock::inOutRemainingList(), stock::inOutRemainingSnapshot),
                       parent)
{
    setHeaderText(stock::inOutRemainingList().title);
    m_from = addDate("DTBAS", QStringLiteral("Başlama Tarihi :"));
    m_to = addDate("DTBIT", QStringLiteral("Bitiş Tarihi :"));
    addSortChooser();
    addButton("BTNTARIHFILTRELE", QStringLiteral("Tarih Filtrele"), {}, [this] { filterDates(); });
    addButton("BTNTUMLISTE", QStringLiteral("&Tüm Liste"), {}, [this] { listAll(); });
    addButton("BTNHAREKETLERI", QStringLiteral("Hareketleri"), {}, [this] { movements(); });
    addButton("BTNYAZDIR", QStringLiteral("F12 Yazdır "), QKeySequence(Qt::Key_F12), [this] { print(); });
    m_strip = new QLabel(this);
    m_strip->setObjectName(QStringLiteral("LBLSECIM"));
    toolStrip()->addWidget(m_strip, 1);
    addButton("BTNKAPAT", QStringLiteral("Kapat"), {}, [this] { reject(); });
    addMovementsEntry(popupMenu(), this, [this] { movements(); });
}

QString InOutRemainingScreen::stripText() const
{
    return m_strip->text();
}

void InOutRemainingScreen::load(const std::optional<DateRange>& range)
{
    // The strip is set before loading, so it names the requested range even when the load fails.
    m_strip->setText(stock::inOutRemainingStrip(range));
    try {
        stock::loadInOutRemaining(m_session.db(), range);
    } catch (const DbError& e) {
        // The statement is shown and the grid stays empty; the window stays open.
        stock::inOutRemainingSnapshot(m_session.db()).clear();
        // The reload makes the grid show the table that was just emptied, not rows from an earlier
        // load.
        model()->reload();
        m_session.messages().information(e.statement());
        return;
    }
    // Each load drops any condition on the snapshot and applies the sort currently picked in the
    // chooser.
    model()->query().setCondition({});
    model()->query().setSort(sortColumn());
    showLoaded();
}

void InOutRemainingScreen::filterDates()
{
    load(DateRange{m_from->date(), m_to->date()});
}

void InOutRemainingScreen::listAll()
{
    load(std::nullopt);
}

void InOutRemainingScreen::movements()
{
    // Without the "Stok" DETAY permission nothing is read or opened.
    if (!m_session.permit(QStringLiteral("Stok"), QStringLiteral("DETAY")))
        return;
    const QString code = grid()->currentValue(QStringLiteral("STOKKODU"));
    // The stock name is both the header's name and the window caption; an empty code opens
    // nothing.
    openCardMovements(m_session, code, grid()->currentValue(QStringLiteral("STOKADI")),
                      grid()->currentValue(QStringLiteral("STOKADI")), this,
                      [this](QDialog* d) { return runDialog(d); });
}

StockValueScreen::StockValueScreen(Session& session, QWidget* parent)
    : ReportListScreen(session, withEmptySnapshot(session, stock::stockValueList(), stock::stockValueSnapshot), parent)
{
    setHeaderText(stock::stockValueList().title);
    m_day = addDate("DTTARIH", QStringLiteral("Tarih :"));
    addSortChooser();
    addButton("BTNLISTELE", QStringLiteral("Listele"), {}, [this] { list(); });
    addButton("BTNHAREKETLERI", QStringLiteral("Hareketleri"), {}, [this] { movements(); });
    addPrintAndClose();
    addMovementsEntry(popupMenu(), this, [this] { movements(); });
}

void StockValueScreen::list()
{
    // The snapshot is rebuilt for the chosen day before the model's query is reset.
    stock::loadStockValue(m_session.db(), m_day->date());
    model()->query().setCondition({});
    model()->query().setSort(sortColumn());
    // Rows without stock stay hidden until the user changes the filter.
    grid()->clearFilter();
    // The filter is cleared and then set to the default on "StokAdedi", so each listing starts
    // from that filter.
    grid()->setFilterText(QStringLiteral("StokAdedi"), stock::stockValueDefaultFilter);
    showLoaded();
}

void StockValueScreen::movements()
{
    const QString code = grid()->currentValue(QStringLiteral("STOKKODU"));
    // The cheap checks and the count of the card's STOKHAREKET lines come first; the permission is
    // asked only for a card that has movement lines.
    if (code.isEmpty() || model()->rowCount() == 0 ||
        m_session.db()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET WHERE STOKKODU = :k"),
                        {{QStringLiteral("k"), code}})
                .toInt() == 0)
        return;
    if (!m_session.permit(QStringLiteral("Stok"), QStringLiteral("DETAY")))
        return;
    openCardMovements(m_session, code, grid()->currentValue(QStringLiteral("STOKADI")),
                      grid()->currentValue(QStringLiteral("STOKADI")), this,
                      [this](QDialog* d) { return runDialog(d); });
}

QString StockValueScreen::printHeading() const
{
    // The heading joins the grid's current filter text with the chosen day.
    return stock::stockValueHeading(gridFilterText(), m_day->date());
}

void StockValueScreen::reject()
{
    // The grid's filter is cleared before the base class closes the dialog.
    grid()->clearFilter();
    ReportListScreen::reject();
}

void openInOutRemaining(Session& session, QWidget* parent)
{
    InOutRemainingScreen screen(session, parent);
    showMaximised(screen);
}

void openStockValue(Session& session, QWidget* parent)
{
    StockValueScreen screen(session, parent);
    showMaximised(screen);
}

} // namespace zs
