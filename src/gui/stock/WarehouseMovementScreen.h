#pragma once

#include "widgets/ReportListScreen.h"

class QDateEdit;
class QTabBar;

namespace zs {

// "Depo Hareket Raporları": the movement lines of a date range, of every warehouse (the first
// tab) or of the warehouse of the chosen tab.
class WarehouseMovementScreen : public ReportListScreen {
    Q_OBJECT
public:
    explicit WarehouseMovementScreen(Session& session, QWidget* parent = nullptr);

    QTabBar* tabs() const { return m_tabs; }
    void list();        // "Listele" and a change of tab
    void copyDate();    // the end date becomes the start date
    void filterDates(); // narrows the loaded rows to the dates, without reading again

protected:
    QString printHeading2() const override;

private:
    DateRange range() const;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QTabBar* m_tabs;
};

void openWarehouseMovements(Session& session, QWidget* parent);

} // namespace zs
