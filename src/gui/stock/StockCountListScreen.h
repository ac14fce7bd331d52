#pragma once

#include "widgets/RecordListScreen.h"

namespace zs {

// "Stok Sayımları": the counts, newest first. "F2 Yeni Kayıt" opens an empty count sheet,
// "F6 Göster" (or Enter) the chosen count's; a draft may be deleted, an approved count not.
class TfStokSayimListe : public RecordListScreen {
    Q_OBJECT
public:
    explicit TfStokSayimListe(Session& session, QWidget* parent = nullptr);

    void newRecord() override;
    void showCurrent() override;

private:
    void openSheet(int countId);
};

void openStockCountList(Session& session, QWidget* parent);

} // namespace zs
