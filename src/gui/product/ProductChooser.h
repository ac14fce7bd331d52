#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace zs {

class DataGrid;
class ListModel;
class Session;

// "Urun Seçme İşlemleri": products by name, code or barcode, the product balance of the voucher's
// warehouse for the product under the cursor, and a quantity; "Ak&tar" hands the product and the
// quantity to the product voucher that opened it and stays open for the next line.
class TfUrunSec : public QDialog {
    Q_OBJECT
public:
    // Answers false when the voucher did not take the line.
    using Transfer = std::function<bool(const QString& code, const QString& quantity)>;

    TfUrunSec(Session& session, const QString& voucherType, const QString& depot, const QString& title,
              Transfer transfer, QWidget* parent = nullptr);
    ~TfUrunSec() override;

    DataGrid* grid() const { return m_grid; }
    ListModel* model() const { return m_model.get(); }
    QLineEdit* quantityBox() const { return m_quantity; }
    QLineEdit* balanceBox() const { return m_balance; }
    // Enter on a row: quantity 1, the product's balance in the warehouse, the quantity box focused.
    void pickCurrent();
    void transfer();        // "Ak&tar"
    void showAll();         // "&Tüm Liste"
    void openProductList(); // "Ürün Listesi"
    // Runs the product list the chooser opens; tests replace it to drive the list.
    void setDialogRunner(std::function<int(QDialog*)> runner) { m_runDialog = std::move(runner); }

protected:
    void showEvent(QShowEvent* event) override;

public slots:
    void reject() override;

private:
    void search();
    Session& m_session;
    QString m_depot;
    Transfer m_transfer;
    std::unique_ptr<ListModel> m_model;
    DataGrid* m_grid;
    QLabel* m_code;
    QLabel* m_name;
    QLineEdit* m_balance;
    QLineEdit* m_quantity;
    QLineEdit* m_byName;
    QLineEdit* m_byCode;
    QLineEdit* m_byBarcode;
    std::function<int(QDialog*)> m_runDialog;
    bool m_layoutRestored = false;
};

} // namespace zs
