/*
 * The "Menü Mühendisliği" screen: a report list over an empty snapshot, with a period that starts
 * on the first of the current month, a department choice, and a summary label above a chart placed
 * beside the grid. compute() builds m_report for the chosen period and department and loads its
 * rows. It then redraws the chart and the summary and shows the new rows in the grid. printData
 * passes the report's own data through withGridRows.
 */
#include "owner/MenuEngineeringScreen.h"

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
#include <QVBoxLayout>

namespace zs {

TfMenuMuhendislik::TfMenuMuhendislik(Session& session, QWidget* parent)
    : ReportListScreen(session, withEmptySnapshot(session.db(), owner::menuEngineeringList()), parent)
{
    setHeaderText(m_list.title);
    // The month so far: what the owner looks at most.
    const QDate today = session.clock().today();
    m_from = addDate("DTBASLANGIC", QStringLiteral("Başlangıç :"));
    // Only the start date is set here: the first day of the session clock's current month.
    m_from->setDate(QDate(today.year(), today.month(), 1));
    m_to = addDate("DTBITIS", QStringLiteral("Bitiş :"));
    toolStrip()->addWidget(new QLabel(QStringLiteral("Departman :"), this));
    m_dept = new QComboBox(this);
    m_dept->setObjectName(QStringLiteral("CBDEPARTMAN"));
    // "Tümü" carries an empty code, which compute passes on as the department when no single one
    // is chosen.
    m_dept->addItem(QStringLiteral("Tümü"), QString());
    for (const stock::CodeName& d : stock::departmentChoices(session.db()))
        m_dept->addItem(d.code + QStringLiteral(" - ") + d.name, d.code);
    toolStrip()->addWidget(m_dept);
    addButton("BTNLISTELE", QStringLiteral("Listele"), {}, [this] { compute(); });
    addPrintAndClose();

    auto* top = new QWidget(this);
    auto* column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    m_summary = new QLabel(top);
    m_summary->setObjectName(QStringLiteral("LBLOZET"));
    m_summary->setTextFormat(Qt::RichText);
    m_summary->setWordWrap(true);
    m_chart = new charts::ChartPanel(top);
    m_chart->setObjectName(QStringLiteral("GRAFIK"));
    m_chart->setMinimumHeight(340);
    column->addWidget(m_summary);
    column->addWidget(m_chart, 1);
    placeBesideGrid(top, Qt::Vertical);
    resize(1200, 820);
}

void TfMenuMuhendislik::compute()
{
    // Both the calculation and the row load are in the try block, so a UserError from either one
    // leaves the previous report and displays in place.
    try {
        m_report =
            owner::menuEngineering(m_session.db(), m_from->date(), m_to->date(), m_dept->currentData().toString());
        owner::loadMenuEngineering(m_session.db(), m_report);
    } catch (const UserError& e) {
        m_session.messages().warning(e.message());
        return;
    }
    // The chart and the summary are redrawn only after the data has loaded without error.
    m_chart->show(owner::menuEngineeringChart(m_report));
    m_summary->setText(summaryText());
    // The grid's condition is cleared before showLoaded, so an earlier filter does not hide rows
    // of the new report.
    model()->query().setCondition({});
    showLoaded();
}

QString TfMenuMuhendislik::summaryText() const
{
    const owner::MenuEngineering& r = m_report;
    // A report with an invalid start date gives an empty summary, and one without items gives a
    // single note line.
    if (!r.from.isValid())
        return {};
    if (r.items.isEmpty())
        return QStringLiteral("Bu dönemde ücretli satış yok.");
    const auto bold = [](const QString& text) -> QString {
        return QStringLiteral("<b>") + text + QStringLiteral("</b>");
    };
    // The item count, portions, net revenue and average contribution are bold; cost and the
    // popularity threshold are not. The second line counts the items in each of the four classes.
    return formatDate(r.from) + QStringLiteral(" - ") + formatDate(r.to) + QStringLiteral(": ") +
           bold(QString::number(r.items.size())) + QStringLiteral(" ürün, ") + bold(formatTurkish(r.totalQty, 0)) +
           QStringLiteral(" porsiyon; KDV'siz ciro ") + bold(formatTurkish(r.netRevenue, 2)) +
           QStringLiteral(", maliyet ") + formatTurkish(r.costValue, 2) +
           QStringLiteral(", porsiyon başına ortalama katkı ") + bold(formatTurkish(r.averageContribution, 2)) +
           QStringLiteral("; popülerlik eşiği %") + formatTurkish(r.shareThreshold, 2) + QStringLiteral(".<br>") +
           QStringLiteral("Yıldız %1, Beygir %2, Bilmece %3, Köpek %4.")
               .arg(r.count(owner::MenuClass::star))
               .arg(r.count(owner::MenuClass::plowhorse))
               .arg(r.count(owner::MenuClass::puzzle))
               .arg(r.count(owner::MenuClass::dog));
}

ReportData TfMenuMuhendislik::printData() const
{
    return withGridRows(owner::menuEngineeringData(m_report));
}

// The screen is shown maximised and is destroyed when that call returns.
void openMenuEngineering(Session& session, QWidget* parent)
{
    TfMenuMuhendislik screen(session, parent);
    showMaximised(screen);
}

} // namespace zs
