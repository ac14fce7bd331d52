/*
 * The "Alış Fiyat Değişimi" screen: a report list of a period's price changes, with an optional
 * minimum change percent and a chart beside the grid. compute() checks the threshold, builds and
 * loads m_report, and shows the rows. The chart follows the grid's current row through
 * showHistory, which draws the purchase history of that row's stock up to the report's end date.
 * m_shownCode holds the code already drawn, so the chart is redrawn only when it changes.
 */
#include "owner/PriceWatchScreen.h"

#include "charts/ChartPanel.h"
#include "db/DbError.h"
#include "records/ListModel.h"
#include "reports/SnapshotTable.h"
#include "services/Session.h"
#include "widgets/DataGrid.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace zs {

TfFiyatDegisim::TfFiyatDegisim(Session& session, QWidget* parent)
    : ReportListScreen(session, withEmptySnapshot(session.db(), owner::priceWatchList()), parent)
{
    setHeaderText(m_list.title);
    const QDate today = session.clock().today();
    m_from = addDate("DTBASLANGIC", QStringLiteral("Başlangıç :"));
    // The start is 29 days before today, so a period that ends today covers 30 days, both ends
    // counted.
    m_from->setDate(today.addDays(-29));
    m_to = addDate("DTBITIS", QStringLiteral("Bitiş :"));
    toolStrip()->addWidget(new QLabel(QStringLiteral("En az değişim % :"), this));
    m_minChange = new QLineEdit(this);
    m_minChange->setObjectName(QStringLiteral("TXTENAZDEGISIM"));
    m_minChange->setPlaceholderText(QStringLiteral("hepsi"));
    m_minChange->setMaximumWidth(70);
    m_minChange->installEventFilter(this);
    toolStrip()->addWidget(m_minChange);
    addButton("BTNLISTELE", QStringLiteral("Listele"), {}, [this] { compute(); });
    addPrintAndClose();

    m_chart = new charts::ChartPanel(this);
    m_chart->setObjectName(QStringLiteral("GRAFIK"));
    m_chart->setMinimumWidth(420);
    placeBesideGrid(m_chart, Qt::Horizontal);
    // Each move of the grid's current row calls showHistory, which redraws the chart only when the
    // stock code changes.
    connect(grid(), &DataGrid::currentChanged, this, [this] { showHistory(); });
    resize(1280, 700);
}

void TfFiyatDegisim::compute()
{
    std::optional<Amount> threshold;
    // An empty or blank field means no threshold, so every change is listed.
    if (!m_minChange->text().trimmed().isEmpty()) {
        Amount p;
        // A value that does not parse, is below 0 or is above 1,000,000 is refused. The warning is
        // shown, focus goes back to the field and nothing is computed; for example, "-5" is
        // refused.
        if (!Amount::parse(m_minChange->text(), &p) || p < Amount() || p > Amount::fromRaw(1'000'000 * Amount::scale)) {
            m_session.messages().warning(QStringLiteral("En az değişim 0 ile 1.000.000 arasında bir yüzde olmalıdır."));
            m_minChange->setFocus();
            return;
        }
        threshold = p;
    }
    try {
        // A UserError leaves the previous report and grid in place.
        m_report = owner::priceWatch(m_session.db(), m_from->date(), m_to->date(), threshold);
        owner::loadPriceWatch(m_session.db(), m_report);
    } catch (const UserError& e) {
        m_session.messages().warning(e.message());
        return;
    }
    model()->query().setCondition({});
    // m_shownCode is cleared so the next showHistory call redraws even when the same stock is the
    // current row after the reload.
    m_shownCode.clear();
    showLoaded();
    showHistory();
}

void TfFiyatDegisim::showHistory()
{
    const QString code = grid()->currentValue(QStringLiteral("STOKKODU"));
    if (code == m_shownCode)
        return;
    m_shownCode = code;
    // With no current row the chart is cleared to an empty history.
    if (code.isEmpty()) {
        m_chart->show(owner::priceHistoryChart({}, {}));
        return;
    }
    // The history is read up to the report's end date, not the one in the date field, which may
    // have changed since "Listele".
    m_chart->show(owner::priceHistoryChart(grid()->currentValue(QStringLiteral("STOKADI")),
                                           stock::purchaseHistory(m_session.db(), code, m_report.to)));
}

ReportData TfFiyatDegisim::printData() const
{
    return withGridRows(owner::priceWatchData(m_report));
}

void openPriceWatch(Session& session, QWidget* parent)
{
    TfFiyatDegisim screen(session, parent);
    showMaximised(screen);
}

} // namespace zs
