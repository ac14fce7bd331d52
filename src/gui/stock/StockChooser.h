#pragma once

#include "services/Amount.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace zs {

class DataGrid;
class ListModel;
class Session;

// A stock card as a chooser hands it over.
struct ChosenStock {
    QString code;
    QString name;
    QString unit;
    QString rate;     // the card's VAT rate, as cell text
    QString quantity; // as typed
    Amount price;     // the price of the transfer
};

// "Stok Seçme İşlemi-<type>" (a voucher's lines) and "Stok Seçme Urun Kartı" (a recipe's lines):
// the stock cards with the filter row; Enter on a card shows its balance and stock price in the
// working warehouse and proposes a quantity of 1; "&Aktar" hands the card to the screen that
// opened the chooser, which writes it into its grid. The chooser stays open for the next card
// until "Kapat".
class TFSTOKSEC : public QDialog {
    Q_OBJECT
public:
    enum class Purpose { Voucher, Recipe };
    // Writes the card into the opener's grid; false when the grid has no room.
    using Target = std::function<bool(const ChosenStock&)>;

    // `voucherType`: the voucher's type (its title and the sufficiency check); `warehouse`: the
    // working warehouse; `otherWarehouse`: the voucher's other warehouse, only shown.
    TFSTOKSEC(Session& session, Purpose purpose, const QString& voucherType, const QString& warehouse,
              const QString& otherWarehouse, QWidget* parent = nullptr);
    ~TFSTOKSEC() override;

    void setTarget(Target target) { m_target = std::move(target); }
    // Runs the stock list the chooser opens; tests replace it to drive the list.
    void setDialogRunner(std::function<int(QDialog*)> runner) { m_runDialog = std::move(runner); }
    DataGrid* grid() const { return m_grid; }
    int transfers() const { return m_transfers; }

    void chooseCurrent(); // Enter on a card
    bool transfer();      // "&Aktar"
    void reloadAll();     // "Tüm Liste"
    void openStockList(); // "Stok Listesi"

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearFigures();

    Session& m_session;
    Purpose m_purpose;
    QString m_type;
    QString m_warehouse;
    Target m_target;
    std::function<int(QDialog*)> m_runDialog = [](QDialog* d) { return d->exec(); };
    std::unique_ptr<ListModel> m_model;
    DataGrid* m_grid;
    QLabel* m_cardName;
    QLineEdit* m_quantity;
    QLineEdit* m_balance;
    QLineEdit* m_price;
    QString m_offeredFor; // the key of the card the figures were offered for
    Amount m_offeredPrice;
    QString m_offeredText;
    int m_transfers = 0;
    bool m_layoutRestored = false;
};

} // namespace zs
