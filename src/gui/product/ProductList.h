#pragma once

#include "services/Amount.h"
#include "widgets/RecordListScreen.h"

#include <optional>
#include <utility>

class QLineEdit;

namespace zs {

// "Ürün Kartları Listesi": every product with its group's name, searched by code and name and
// sorted by the "Listeleme" column; the door to the product card, the group list, movements and
// manual production. Opened from a stock voucher it is in transfer mode instead: " Adet :" and
// "&Aktar" take a product and a quantity whose recipe the voucher turns into lines.
class TfUrunKartLis : public RecordListScreen {
    Q_OBJECT
public:
    explicit TfUrunKartLis(Session& session, QWidget* parent = nullptr);
    // Transfer mode for the stock voucher whose issuing warehouse is `warehouse`.
    TfUrunKartLis(Session& session, const QString& warehouse, QWidget* parent);

    bool transferMode() const { return m_transfer; }
    QString warehouse() const { return m_warehouse; }
    // The product and quantity taken with "&Aktar".
    std::optional<std::pair<QString, Amount>> transferred() const { return m_transferred; }

    void showCurrent() override; // "F6 Göster": the product's cost brought up to date first
    void transfer();             // "&Aktar"
    void openMovements();        // "Hareketleri"
    void openManualProduction(); // "Manuel Üretim"
    void openGroups();           // "Ürün Grup Listesi"

    // The templates' heading carries the grid's filter, so a printed list says what it holds.
    ReportData printData() const override;

protected:
    RecordEditor* createEditor() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    bool m_transfer = false;
    QString m_warehouse;
    QLineEdit* m_quantity = nullptr;
    std::optional<std::pair<QString, Amount>> m_transferred;
};

// The main window's "Ürü&n Kart": the product list, maximized and modal (the catalog has checked
// the list permission).
void openProductList(Session& session, QWidget* parent);

// The stock voucher editor's "Ürün Seç": the product list in transfer mode for the voucher's
// issuing warehouse; the product and quantity taken, or nothing when the list was closed.
std::optional<std::pair<QString, Amount>> pickProductForTransfer(Session& session, QWidget* parent,
                                                                 const QString& warehouse);

} // namespace zs
