#pragma once

#include "widgets/RecordListScreen.h"

namespace zs {

// "Stok Kartları / Listesi": the stock cards with their group's description, searched by code
// and name, sorted by the "Listeleme" column; opens the card editor and the stock group list.
class TfStokKartLis : public RecordListScreen {
    Q_OBJECT
public:
    explicit TfStokKartLis(Session& session, QWidget* parent = nullptr);

    // The templates' heading carries the grid's filter, so a printed list says what it holds.
    ReportData printData() const override;
    // "Hareketleri": the movement lines of the current card.
    void showMovements();

protected:
    RecordEditor* createEditor() override;
};

// The main window's "&Stok Kart" (F2): permission, then the list, maximized and modal.
void openStockCardList(Session& session, QWidget* parent);

} // namespace zs
