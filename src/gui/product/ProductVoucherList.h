#pragma once

#include "widgets/DatedListScreen.h"

namespace zs {

// "Urun Fişleri Listesi": the product vouchers of the current month, of a date range ("Tarih
// Filtrele") or all of them ("Tüm Liste"), sorted by date or type; opens the voucher editor,
// deletes a voucher with its lines, prints the list.
class TfUrunFisListe : public DatedListScreen {
    Q_OBJECT
public:
    explicit TfUrunFisListe(Session& session, QWidget* parent = nullptr);

protected:
    RecordEditor* createEditor() override;
};

// The main window's "Ürün Fiş&leri": the list on the current month, maximized and modal.
void openProductVoucherList(Session& session, QWidget* parent);

} // namespace zs
