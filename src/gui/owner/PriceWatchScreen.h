#pragma once

#include "owner/PriceWatch.h"
#include "widgets/ReportListScreen.h"

class QDateEdit;
class QLineEdit;

namespace zs {

namespace charts {
class ChartPanel;
}

// "Alış Fiyat Değişimi": the items bought at a new price in a period, with what the change adds
// to the period's sales, and the purchase price history of the chosen row as a line chart.
// Printed through the "FiyatDegisim" templates.
class TfFiyatDegisim : public ReportListScreen {
    Q_OBJECT
public:
    explicit TfFiyatDegisim(Session& session, QWidget* parent = nullptr);

    QDateEdit* fromDate() const { return m_from; }
    QDateEdit* toDate() const { return m_to; }
    QLineEdit* minChange() const { return m_minChange; }
    charts::ChartPanel* chart() const { return m_chart; }
    const owner::PriceWatch& report() const { return m_report; }
    void compute(); // "Listele"
    ReportData printData() const override;

private:
    void showHistory(); // of the grid's current row
    QDateEdit* m_from;
    QDateEdit* m_to;
    QLineEdit* m_minChange;
    charts::ChartPanel* m_chart;
    owner::PriceWatch m_report;
    QString m_shownCode;
};

void openPriceWatch(Session& session, QWidget* parent);

} // namespace zs
