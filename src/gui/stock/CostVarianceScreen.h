#pragma once

#include "stock/CostVariance.h"
#include "widgets/ReportListScreen.h"

class QComboBox;
class QLabel;
class QTableView;

namespace zs {

class DatasetModel;

namespace charts {
class ChartPanel;
}

// "Maliyet Sapma Raporu": a warehouse between two approved counts, of every stock group or one;
// the items counted at both ends by money lost, the food cost against the period's sales, the
// chart of the largest losses, and apart the items a count left out. Printed through the
// "MaliyetSapma" templates.
class TfMaliyetSapma : public ReportListScreen {
    Q_OBJECT
public:
    explicit TfMaliyetSapma(Session& session, QWidget* parent = nullptr);

    QComboBox* warehouse() const { return m_warehouse; }
    QComboBox* firstCount() const { return m_from; }
    QComboBox* lastCount() const { return m_to; }
    QComboBox* group() const { return m_group; }
    charts::ChartPanel* chart() const { return m_chart; }
    QTableView* uncountedTable() const { return m_uncountedView; }
    QString summaryText() const;
    void compute(); // "Hesapla"
    ReportData printData() const override;

private:
    void fillCountDays();
    QComboBox* m_warehouse;
    QComboBox* m_from;
    QComboBox* m_to;
    QComboBox* m_group;
    QLabel* m_summary;
    charts::ChartPanel* m_chart;
    DatasetModel* m_uncounted;
    QTableView* m_uncountedView;
    stock::VarianceReport m_report;
};

void openCostVariance(Session& session, QWidget* parent);

} // namespace zs
