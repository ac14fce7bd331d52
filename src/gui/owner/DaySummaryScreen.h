#pragma once

#include "owner/DaySummary.h"

#include <QDialog>

#include <functional>

class QDateEdit;
class QLabel;

namespace zs {

class Session;

namespace charts {
class ChartPanel;
}

// "Günün Özeti": a day's sales by revenue group, their recipe cost and food cost %, the day's
// purchases, the stock value, what fell to its par level, the steepest price rises, the last
// count's variance, and the charts of the last 30 days' sales and the last 12 weeks' food cost.
// Opens on today; printed through the "GunOzeti" templates.
class TfGunOzeti : public QDialog {
    Q_OBJECT
public:
    using DialogRunner = std::function<int(QDialog*)>;

    explicit TfGunOzeti(Session& session, QWidget* parent = nullptr);

    QDateEdit* date() const { return m_date; }
    charts::ChartPanel* salesChart() const { return m_sales; }
    charts::ChartPanel* foodCostChart() const { return m_foodCost; }
    const owner::DaySummary& summary() const { return m_summary; }
    QString figuresText() const;
    QString listsText() const;
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

    void load();  // "Göster"
    void print(); // "F12 Yazdır"

private:
    Session& m_session;
    QDateEdit* m_date;
    QLabel* m_figures;
    QLabel* m_lists;
    charts::ChartPanel* m_sales;
    charts::ChartPanel* m_foodCost;
    owner::DaySummary m_summary;
    DialogRunner m_runDialog;
};

void openDaySummary(Session& session, QWidget* parent);
// At start, when the setting "Günün Özeti" / "Açılışta göster" is "1" and the user may open
// reports (a user without the right sees nothing, not a refusal).
void openDaySummaryAtStart(Session& session, QWidget* parent);

} // namespace zs
