#pragma once

#include "widgets/RecordEditor.h"
#include "widgets/RecordListScreen.h"

namespace zs {

// "Personel Tanımlama İşlemleri"
class TfPersonelIsl : public RecordEditor {
    Q_OBJECT
public:
    explicit TfPersonelIsl(Session& session, QWidget* parent = nullptr);
};

// "Personel Listesi": searched by code and name; with `chooseMode` its "Seç Kapat" picks a
// person for a stock voucher; "Hareketleri" opens the person's account.
class TFPersonelListesi : public RecordListScreen {
    Q_OBJECT
public:
    explicit TFPersonelListesi(Session& session, bool chooseMode = false, QWidget* parent = nullptr);

    void openAccount(); // "Hareketleri": the account of the current row

protected:
    RecordEditor* createEditor() override;
};

} // namespace zs
