/*
 * A ReportListScreen of warehouse movement lines with a tool strip of buttons and two date fields.
 * A tab bar under the grid selects the warehouse. list() rebuilds the model's query through
 * loadWarehouseMovements for the current tab's warehouse and date range, and is run on "Listele"
 * and on every tab change. filterDates() instead sets a TARIH range on the query already in the
 * model. The print heading is built from the same tab text and range.
 */
#include "stock/WarehouseMovementScreen.h"

#include "records/ListModel.h"
#include "services/Session.h"
#include "stock/WarehouseMovementReport.h"
#include "widgets/DataGrid.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace zs {

WarehouseMovementScreen::WarehouseMovementScreen(Session& session, QWidget* parent)
    : ReportListScreen(session, stock::warehouseMovementList(), parent), m_tabs(new QTabBar(this))
{
    setHeaderText(stock::warehouseMovementList().title);
    addButton("BTNLISTELE", QStringLiteral("Listele"), {}, [this] { list(); });
    m_from = addDate("DTBAS");
    // "=" copies the start date into the end date, giving a one-day range before "Listele" or
    // "Süz".
    QPushButton* copy = addButton("BTNTARIHKOPYALA", QStringLiteral("="), {}, [this] { copyDate(); });
    copy->setToolTip(QStringLiteral("Bitiş tarihi başlama tarihi olsun"));
    copy->setFixedWidth(28);
    QPushButton* narrow = addButton("BTNTARIHSUZ", QStringLiteral("Süz"), {}, [this] { filterDates(); });
    narrow->setToolTip(QStringLiteral("Listelenen satırları bu tarihlere süz"));
    narrow->setFixedWidth(40);
    m_to = addDate("DTBIT");
    addButton("BTNYAZDIR", QStringLiteral("&Yazdır"), {}, [this] { print(); });
    toolStrip()->addStretch();
    addButton("BTNKAPAT", QStringLiteral("Kapat"), {}, [this] { reject(); });

    // The tabs sit under the grid, as a ledger's register tabs do.
    m_tabs->setObjectName(QStringLiteral("TABDEPO"));
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setExpanding(false);
    m_tabs->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 100px; height: 25px; }"));
    // Tab texts come from warehouseTabs(). list() and the print heading turn the current tab's
    // text back into a warehouse through warehouseOfTab and warehouseMovementHeading.
    for (const QString& tab : stock::warehouseTabs(session.db()))
        m_tabs->addTab(tab);
    mainLayout()->addWidget(m_tabs);

    // The dates show the current month and the list is of the month from the start: what the
    // fields say is what the grid holds.
    const QDate today = session.clock().today();
    // The start is the first day of today's month and the end is its last day, so a 30-day month
    // gives days 1 to 30.
    m_from->setDate(QDate(today.year(), today.month(), 1));
    m_to->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    // The first list is loaded before the currentChanged connection is made. The currentChanged
    // that adding the first tab emits therefore never triggers a load before the dates are set.
    list();
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { list(); });
}

void WarehouseMovementScreen::list()
{
    // The grid's filter cells are emptied first, so leftover filter texts do not narrow the newly
    // loaded list.
    grid()->clearFilter();
    stock::loadWarehouseMovements(model()->query(), stock::warehouseOfTab(m_tabs->tabText(m_tabs->currentIndex())),
                                  range());
    showLoaded();
}

DateRange WarehouseMovementScreen::range() const
{
    return {m_from->date(), m_to->date()};
}

void WarehouseMovementScreen::copyDate()
{
    m_to->setDate(m_from->date());
}

void WarehouseMovementScreen::filterDates()
{
    grid()->clearFilter();
    // Unlike list(), this does not call loadWarehouseMovements. It only puts a TARIH range on the
    // query the model already holds.
    model()->query().setDateRange(QStringLiteral("TARIH"), m_from->date(), m_to->date());
    showLoaded();
}

QString WarehouseMovementScreen::printHeading2() const
{
    return stock::warehouseMovementHeading(m_tabs->tabText(m_tabs->currentIndex()), range());
}

void openWarehouseMovements(Session& session, QWidget* parent)
{
    // The screen is a local object, so it lives only for the duration of this call.
    WarehouseMovementScreen screen(session, parent);
    showMaximised(screen);
}

} // namespace zs
