#pragma once

#include "owner/MenuEngineering.h"
#include "widgets/ReportListScreen.h"

class QComboBox;
class QDateEdit;
class QLabel;

namespace zs {

namespace charts {
class ChartPanel;
}

// "Menü Mühendisliği": a period's products by popularity and contribution, the scatter of the
// two with the thresholds that make the four classes, the list sortable by any column. Printed
// through the "MenuMuhendislik" templates.
class TfMenuMuhendislik : public ReportListScreen {
    Q_OBJECT
public:
    explicit TfMenuMuhendislik(Session& session, QWidget* parent = nullptr);

    QDateEdit* fromDate() const { return m_from; }
    QDateEdit* toDate() const { return m_to; }
    QComboBox* department() const { return m_dept; }
    charts::ChartPanel* chart() const { return m_chart; }
    const owner::MenuEngineering& report() const { return m_report; }
    QString summaryText() const;
    void compute(); // "Listele"
    ReportData printData() const override;

private:
    QDateEdit* m_from;
    QDateEdit* m_to;
    QComboBox* m_dept;
    QLabel* m_summary;
    charts::ChartPanel* m_chart;
    owner::MenuEngineering m_report;
};

void openMenuEngineering(Session& session, QWidget* parent);

} // namespace zs
