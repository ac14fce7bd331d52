#pragma once

#include "product/Recipe.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace zs {

class DataGrid;
class ListModel;
class Session;

// "Stok Seçme Urun Kartı": the stock cards by name, the balance and stock price of the current
// card in the product's production warehouse, a quantity, and "&Aktar", which hands the card as
// a recipe line to the editor and stays open for the next one.
class TfStokSecRecete : public QDialog {
    Q_OBJECT
public:
    // Answers false when the editor could not take the line (its grid is full).
    using Transfer = std::function<bool(const product::RecipeRow&)>;

    TfStokSecRecete(Session& session, const QString& depot, Transfer transfer, QWidget* parent = nullptr);
    ~TfStokSecRecete() override;

    DataGrid* grid() const { return m_grid; }
    QLineEdit* quantityBox() const { return m_quantity; }
    QLineEdit* balanceBox() const { return m_balance; }
    // Enter on a card: quantity 1, its balance and price shown, the quantity box focused.
    void pickCurrent();
    void transfer(); // "&Aktar"

private:
    void search(const QString& text);
    Session& m_session;
    QString m_depot;
    Transfer m_transfer;
    std::unique_ptr<ListModel> m_model;
    DataGrid* m_grid;
    QLabel* m_name;
    QLineEdit* m_quantity;
    QLineEdit* m_balance;
    QLineEdit* m_price;
};

} // namespace zs
