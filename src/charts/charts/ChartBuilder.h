#pragma once

#include "reports/ChartSpec.h"

#include <QImage>
#include <QString>

class QChart;

namespace zs::charts {

// A Qt Charts chart of a `ChartSpec`: the same chart whether a screen shows it or a page prints it.
// The caller owns it (a chart view or a scene takes it over).
QChart* buildChart(const ChartSpec& spec);

// The chart drawn off screen at its size on paper, `scale` times finer (a printed page has far
// more dots than a screen). Needs a QApplication: a chart is a graphics widget.
QImage renderChart(const ChartSpec& spec, qreal scale = 3);

// The picture as a PNG "data:" URL for a template's <img src>: what RenderOptions::chartPicture
// answers in the program and in zoltavik-cli.
QString chartDataUrl(const ChartSpec& spec);

} // namespace zs::charts
