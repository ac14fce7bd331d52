#pragma once

#include "reports/ChartSpec.h"

#include <QChartView>

namespace zs::charts {

// A chart on a screen: shows a `ChartSpec`, and shows the next one in its place.
class ChartPanel : public QChartView {
    Q_OBJECT
public:
    explicit ChartPanel(QWidget* parent = nullptr);
    void show(const ChartSpec& spec);
    const ChartSpec& spec() const { return m_spec; }

private:
    ChartSpec m_spec;
};

} // namespace zs::charts
