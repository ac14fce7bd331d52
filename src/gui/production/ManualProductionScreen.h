#pragma once

#include "production/ManualProduction.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zs {

class DatasetModel;
class DateField;
class Session;

// "Manuel Üretim": a quantity of one product made by its recipe. The list of stock items to
// consume is generated from the recipe, corrected by hand, then posted as the stock issue
// voucher and the production product voucher together.
class TfManuelUret : public QDialog {
    Q_OBJECT
public:
    // `productCode` empty: opened from the main window, the product is typed on the screen.
    TfManuelUret(Session& session, const QString& productCode, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseProduct(const QString& code);
    void placeChanged(); // the date or the warehouse: the list is priced again
    void showRecipe(); // "Reçete Bilgisi" of the product
    void generate();    // "Gerekli Stok Miktarını Oluştur"
    void clearList();   // "Listeyi Sil"
    void post();        // "Stoktan Düş Üretim Girişini Yap"
    void showRows();
    void cellEdited(int row, int column);
    void takeFields();
    QComboBox* codeBox(const char* name, const QString& table);

    Session& m_session;
    production::ManualProduction m_work;
    bool m_filling = false;
    QLabel* m_hint;
    DateField* m_date;
    QComboBox* m_depo;
    QLineEdit* m_quantity;
    QComboBox* m_department;
    QLineEdit* m_code;
    QLineEdit* m_name;
    QLineEdit* m_unit;
    QLineEdit* m_cost;
    QLineEdit* m_description;
    DatasetModel* m_recipe;
    QTableWidget* m_list;
    QLineEdit* m_total;
    QPushButton* m_post;
};

void showManualProduction(Session& session, QWidget* parent, const QString& productCode = {});

} // namespace zs
