#pragma once

#include "owner/OrderSuggestion.h"
#include "widgets/ReportListScreen.h"

class QComboBox;
class QDateEdit;
class QSpinBox;

namespace zs {

namespace charts {
class ChartPanel;
}

// "Sipariş Önerisi": what to order for a warehouse, by vendor at the latest purchase prices, and
// what each vendor's order comes to. Printed through the "SiparisOneri" templates, a page per
// vendor to send.
class TfSiparisOneri : public ReportListScreen {
    Q_OBJECT
public:
    explicit TfSiparisOneri(Session& session, QWidget* parent = nullptr);

    QComboBox* warehouse() const { return m_warehouse; }
    QDateEdit* date() const { return m_date; }
    QSpinBox* days() const { return m_days; }
    charts::ChartPanel* chart() const { return m_chart; }
    void compute(); // "Listele"
    ReportData printData() const override;

private:
    QComboBox* m_warehouse;
    QDateEdit* m_date;
    QSpinBox* m_days;
    charts::ChartPanel* m_chart;
    owner::OrderSuggestion m_report;
};

void openOrderSuggestion(Session& session, QWidget* parent);

} // namespace zs
