#pragma once

#include "stock/ConsumptionLedger.h"
#include "widgets/ReportListScreen.h"

class QComboBox;
class QDateEdit;

namespace zs {

// "Tüketim Malzeme Defteri": the stock cards with movement lines; printed, each card with its
// receipt and issue lines. Nothing is loaded when it opens.
class ConsumptionLedgerScreen : public ReportListScreen {
    Q_OBJECT
public:
    explicit ConsumptionLedgerScreen(Session& session, QWidget* parent = nullptr);

    void showChosen();  // "Göster": the cards of the group with lines in the warehouse
    void listAll();     // "Tüm Liste": every card with lines, with all their lines
    void filterDates(); // "Tarih Filtrele": every card with lines, with the lines of the dates
    ReportData printData() const override;

private:
    void load(const stock::LedgerSelection& selection);
    QComboBox* m_warehouse;
    QComboBox* m_group;
    QDateEdit* m_from;
    QDateEdit* m_to;
    stock::LedgerSelection m_loaded;
};

void openConsumptionLedger(Session& session, QWidget* parent);

} // namespace zs
