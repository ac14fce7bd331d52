#pragma once

#include "stock/CostVariance.h"
#include "widgets/ReportListScreen.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace zs {

// The bars of the ten largest losses, each as long as its share of the largest.
class VarianceChart : public QWidget {
    Q_OBJECT
public:
    explicit VarianceChart(QWidget* parent = nullptr);
    void setLines(const QList<stock::VarianceLine>& lines);
    QSize sizeHint() const override { return {600, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<std::pair<QString, Amount>> m_bars;
};

// "Maliyet Sapma Raporu": a warehouse between two approved counts; the items by money lost, the
// food cost against the period's sales, and the chart. Printed through the "MaliyetSapma" templates.
class TfMaliyetSapma : public ReportListScreen {
    Q_OBJECT
public:
    explicit TfMaliyetSapma(Session& session, QWidget* parent = nullptr);

    QComboBox* warehouse() const { return m_warehouse; }
    QComboBox* firstCount() const { return m_from; }
    QComboBox* lastCount() const { return m_to; }
    QString summaryText() const;
    void compute(); // "Hesapla"
    ReportData printData() const override;

private:
    void fillCountDays();
    QComboBox* m_warehouse;
    QComboBox* m_from;
    QComboBox* m_to;
    QLabel* m_summary;
    VarianceChart* m_chart;
    stock::VarianceReport m_report;
};

void openCostVariance(Session& session, QWidget* parent);

} // namespace zs
