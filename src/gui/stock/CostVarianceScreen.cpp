/*
 * Compares a warehouse's stock between two approved count days. The tool strip picks a warehouse,
 * a first and last count and a stock group. compute() builds a VarianceReport, loads it into the
 * list's table, draws the chart, fills the table of items a count left out and writes the summary.
 * m_report is the state they share: compute() replaces it, and summaryText and printData read it.
 * Changing the warehouse refills both count lists, so the days offered always belong to the chosen
 * warehouse.
 */
#include "stock/CostVarianceScreen.h"

#include "charts/ChartPanel.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "records/ListModel.h"
#include "reports/DatasetModel.h"
#include "reports/SnapshotTable.h"
#include "services/Session.h"
#include "stock/VoucherLookups.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace zs {

TfMaliyetSapma::TfMaliyetSapma(Session& session, QWidget* parent)
    : ReportListScreen(session, withEmptySnapshot(session.db(), stock::varianceList()), parent)
{
    setHeaderText(stock::varianceList().title);
    toolStrip()->addWidget(new QLabel(QStringLiteral("Depo :"), this));
    m_warehouse = new QComboBox(this);
    m_warehouse->setObjectName(QStringLiteral("CBDEPO"));
    for (const stock::CodeName& w : stock::warehouseChoices(session.db()))
        m_warehouse->addItem(w.code + QStringLiteral(" - ") + w.name, w.code);
    toolStrip()->addWidget(m_warehouse);
    toolStrip()->addWidget(new QLabel(QStringLiteral("İlk Sayım :"), this));
    m_from = new QComboBox(this);
    m_from->setObjectName(QStringLiteral("CBILKSAYIM"));
    toolStrip()->addWidget(m_from);
    toolStrip()->addWidget(new QLabel(QStringLiteral("Son Sayım :"), this));
    m_to = new QComboBox(this);
    m_to->setObjectName(QStringLiteral("CBSONSAYIM"));
    toolStrip()->addWidget(m_to);
    toolStrip()->addWidget(new QLabel(QStringLiteral("Stok Grubu :"), this));
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("CBGRUP"));
    // "Tümü" carries an empty code, the choice for every group.
    m_group->addItem(QStringLiteral("Tümü"), QString());
    for (const stock::CodeName& g : stock::stockGroupChoices(session.db()))
        m_group->addItem(g.code + QStringLiteral(" - ") + g.name, g.code);
    toolStrip()->addWidget(m_group);
    addButton("BTNHESAPLA", QStringLiteral("Hesapla"), {}, [this] { compute(); });
    addPrintAndClose();
    // Connected only after the items are added, so the signal from filling the combo does not fire
    // here; the direct call below fills the lists for the first warehouse.
    connect(m_warehouse, &QComboBox::currentIndexChanged, this, [this] { fillCountDays(); });
    fillCountDays();

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("LBLOZET"));
    m_summary->setTextFormat(Qt::RichText);
    m_chart = new charts::ChartPanel(this);
    m_chart->setObjectName(QStringLiteral("GRAFIK"));
    m_chart->setMinimumHeight(230);
    auto* top = new QWidget(this);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_summary);
    row->addWidget(m_chart, 1);
    placeBesideGrid(top, Qt::Vertical);

    // The items a count left out: their use cannot be known, so they stand apart.
    m_uncounted = new DatasetModel(this);
    // Set to the dataset of a default-constructed report, so the table has its columns before any
    // calculation.
    m_uncounted->setDataset(stock::uncountedDataset({}));
    m_uncountedView = new QTableView(this);
    m_uncountedView->setObjectName(QStringLiteral("GRIDSAYILMAYAN"));
    m_uncountedView->setModel(m_uncounted);
    m_uncountedView->verticalHeader()->hide();
    m_uncountedView->setMaximumHeight(170);
    m_uncountedView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* uncountedCaption = new QLabel(
        QStringLiteral("<b>Sayılmayan kalemler</b> (iki sayımdan birinde sayılmadı: gerçek kullanımı bilinemez, gıda "
                       "maliyetine katılmadı)"),
        this);
    mainLayout()->addWidget(uncountedCaption);
    mainLayout()->addWidget(m_uncountedView);
    resize(1200, 820);
}

void TfMaliyetSapma::fillCountDays()
{
    // With no warehouse in the combo, currentData is empty and that empty code is what gets passed
    // on.
    const QList<QDate> days = stock::approvedCountDays(m_session.db(), m_warehouse->currentData().toString());
    m_from->clear();
    m_to->clear();
    for (const QDate& d : days) {
        m_from->addItem(formatDate(d), d);
        m_to->addItem(formatDate(d), d);
    }
    // The latest period: the last two counts.
    m_from->setCurrentIndex(std::max(0, int(days.size()) - 2));
    m_to->setCurrentIndex(int(days.size()) - 1);
}

void TfMaliyetSapma::compute()
{
    // Both lists hold the same days, so fewer than two here means there is no period to compare.
    if (m_from->count() < 2) {
        m_session.messages().warning(
            QStringLiteral("Bu depoda iki onaylanmış sayım yok: rapor iki sayım arasındaki dönemi karşılaştırır."));
        return;
    }
    // A UserError from either step shows its message and leaves the chart, summary and uncounted
    // table as they were.
    try {
        m_report =
            stock::costVariance(m_session.db(), m_warehouse->currentData().toString(), m_from->currentData().toDate(),
                                m_to->currentData().toDate(), m_group->currentData().toString());
        stock::loadVariance(m_session.db(), m_report);
    } catch (const UserError& e) {
        m_session.messages().warning(e.message());
        return;
    }
    m_chart->show(stock::varianceChart(m_report));
    m_uncounted->setDataset(stock::uncountedDataset(m_report));
    m_summary->setText(summaryText());
    model()->query().setCondition({});
    showLoaded();
}

QString TfMaliyetSapma::summaryText() const
{
    const stock::VarianceReport& r = m_report;
    // A default report has an invalid start date, so the summary stays empty until a calculation
    // has run.
    if (!r.from.isValid())
        return {};
    // Amounts and shares both use two decimals; each share follows a "%" sign.
    auto money = [](Amount a) { return formatTurkish(a, 2); };
    return QStringLiteral("<b>%1 - %2</b><br>%3 - %4<br><br>")
               .arg(r.depo, r.depoAdi, formatDate(r.from), formatDate(r.to)) +
           QStringLiteral("Satış cirosu: <b>") + money(r.revenue) +
           QStringLiteral("</b><br>Teorik gıda maliyeti: <b>") + money(r.theoreticalValue) + QStringLiteral("</b> (%") +
           money(r.theoreticalShare()) + QStringLiteral(")<br>Gerçek gıda maliyeti: <b>") + money(r.actualValue) +
           QStringLiteral("</b> (%") + money(r.actualShare()) + QStringLiteral(")<br>Kayıtlı zayi: ") +
           money(r.wastageValue) + QStringLiteral("<br>Sayım farkı: ") + money(r.countDifferenceValue) +
           QStringLiteral("<br><b>Sapma: ") + money(r.varianceValue()) + QStringLiteral("</b>") +
           (r.uncounted.isEmpty()
                ? QString()
                : QStringLiteral("<br>Sayılmayan kalem: %1 (gıda maliyetine katılmadı)").arg(r.uncounted.size()));
}

ReportData TfMaliyetSapma::printData() const
{
    // Prints the last computed report, not the current tool strip choices.
    return stock::varianceReportData(m_report);
}

void openCostVariance(Session& session, QWidget* parent)
{
    TfMaliyetSapma screen(session, parent);
    // Modal; the screen is destroyed when this returns.
    screen.exec();
}

} // namespace zs
