#include "charts/ChartPanel.h"

#include "charts/ChartBuilder.h"

#include <QChart>

namespace zs::charts {

ChartPanel::ChartPanel(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(320, 200);
    setChart(new QChart); // an empty frame until there is something to show
    chart()->setBackgroundRoundness(0);
}

void ChartPanel::show(const ChartSpec& spec)
{
    m_spec = spec;
    QChart* old = chart();
    setChart(buildChart(spec)); // the view owns the new chart; the old one is ours to delete
    delete old;
}

} // namespace zs::charts
