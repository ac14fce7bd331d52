#pragma once

#include "widgets/DatedListScreen.h"

namespace zs {

// "Stok Fişleri Listesi": the vouchers of the current month, of a date range ("Tarih Filtrele")
// or all of them ("Tüm Liste"), sorted by the "Listeleme" column; opens the voucher editor,
// deletes a voucher with its lines, prints the list or one voucher.
class TfStokFisListe : public DatedListScreen {
    Q_OBJECT
public:
    explicit TfStokFisListe(Session& session, QWidget* parent = nullptr);

    void printVoucher(); // "Stok İşlem Fişi Yazdır"

protected:
    RecordEditor* createEditor() override;
};

// The main window's "Stok &Fişleri": the list on the current month, maximized and modal.
void openStockVoucherList(Session& session, QWidget* parent);

} // namespace zs
