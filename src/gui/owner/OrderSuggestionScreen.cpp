/*
 * The "Sipariş Önerisi" screen: a report list with a warehouse choice that starts on the main
 * warehouse, a date, a number of days (1 to 365, 7 at first) and a chart beside the grid.
 * compute() builds and loads m_report, shows its rows, and then draws the chart from the lines
 * dataset that printData produces from those shown rows. printData builds the vendor pages from
 * the lines the grid currently shows.
 */
#include "owner/OrderSuggestionScreen.h"

#include "charts/ChartPanel.h"
#include "db/DbError.h"
#include "records/ListModel.h"
#include "reports/SnapshotTable.h"
#include "services/Session.h"
#include "stock/VoucherLookups.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace zs {

TfSiparisOneri::TfSiparisOneri(Session& session, QWidget* parent)
    : ReportListScreen(session, withEmptySnapshot(session.db(), owner::orderSuggestionList()), parent)
{
    setHeaderText(m_list.title);
    toolStrip()->addWidget(new QLabel(QStringLiteral("Depo :"), this));
    m_warehouse = new QComboBox(this);
    m_warehouse->setObjectName(QStringLiteral("CBDEPO"));
    // The main warehouse code is read from the settings, with "01" when none is set.
    const QString main =
        session.settings().read(QStringLiteral("Depo"), QStringLiteral("AnaDepo kodu"), QStringLiteral("01"));
    for (const stock::CodeName& w : stock::warehouseChoices(session.db())) {
        m_warehouse->addItem(w.code + QStringLiteral(" - ") + w.name, w.code);
        // The combo starts on the main warehouse when one of the choices has that code; otherwise
        // it stays on the first item.
        if (w.code == main) // orders are bought into the main warehouse
            m_warehouse->setCurrentIndex(m_warehouse->count() - 1);
    }
    m_warehouse->installEventFilter(this);
    toolStrip()->addWidget(m_warehouse);
    m_date = addDate("DTTARIH", QStringLiteral("Tarih :"));
    toolStrip()->addWidget(new QLabel(QStringLiteral("Kaç günlük :"), this));
    m_days = new QSpinBox(this);
    m_days->setObjectName(QStringLiteral("SPGUN"));
    // The number of days is kept between 1 and 365.
    m_days->setRange(1, 365);
    m_days->setValue(7);
    m_days->installEventFilter(this);
    toolStrip()->addWidget(m_days);
    addButton("BTNLISTELE", QStringLiteral("Listele"), {}, [this] { compute(); });
    addPrintAndClose();

    m_chart = new charts::ChartPanel(this);
    m_chart->setObjectName(QStringLiteral("GRAFIK"));
    m_chart->setMinimumWidth(380);
    placeBesideGrid(m_chart, Qt::Horizontal);
    resize(1280, 700);
}

void TfSiparisOneri::compute()
{
    // A UserError from building or loading the report gives a warning and leaves the previous rows
    // and chart as they were.
    try {
        m_report = owner::orderSuggestion(m_session.db(), m_warehouse->currentData().toString(), m_date->date(),
                                          m_days->value());
        owner::loadOrderSuggestion(m_session.db(), m_report);
    } catch (const UserError& e) {
        m_session.messages().warning(e.message());
        return;
    }
    // The condition is cleared before showLoaded so that every new line shows in the grid.
    model()->query().setCondition({});
    showLoaded();
    // The chart comes after showLoaded because printData reads the rows the grid now shows.
    m_chart->show(owner::orderChart(*printData().find(m_list.alias)));
}

ReportData TfSiparisOneri::printData() const
{
    // The vendors' pages follow the lines the grid shows.
    const ReportData shown = reportListData(*model(), m_list, {});
    const ReportDataset* lines = shown.find(m_list.alias);
    // When the grid's data has no dataset under the list's alias, an empty dataset with the list's
    // column names is passed instead.
    return owner::orderSuggestionData(m_session.db(), m_report,
                                      lines ? *lines : ReportDataset{m_list.alias, m_list.columnNames(), {}, {}});
}

void openOrderSuggestion(Session& session, QWidget* parent)
{
    TfSiparisOneri screen(session, parent);
    showMaximised(screen);
}

} // namespace zs
