#pragma once

#include "production/AutoProduction.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace zs {

class DatasetModel;
class DateField;
class Session;

// "Otomatik Üretim": the day's product movements booked as the stock their recipes used, with
// the product totals and the consumption of the run shown below.
class TfOtoUret : public QDialog {
    Q_OBJECT
public:
    explicit TfOtoUret(Session& session, QWidget* parent = nullptr);

private:
    void start(); // "Başlat"
    void showResult(const production::AutoProductionResult& result);
    QComboBox* productBox(const char* name);

    Session& m_session;
    QLabel* m_hint;
    DateField* m_date;
    QComboBox* m_product1;
    QComboBox* m_product2;
    QPushButton* m_start;
    DatasetModel* m_totals;
    DatasetModel* m_consumption;
    QLabel* m_footer;
};

void openAutoProduction(Session& session, QWidget* parent);

} // namespace zs
