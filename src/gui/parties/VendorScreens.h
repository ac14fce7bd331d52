#pragma once

#include "widgets/RecordEditor.h"
#include "widgets/RecordListScreen.h"

namespace zs {

// "Satıcı Tanımlama İşlemleri"
class TfSaticiIsl : public RecordEditor {
    Q_OBJECT
public:
    explicit TfSaticiIsl(Session& session, QWidget* parent = nullptr);
};

// "Satici Listesi": searched by code and title; with `chooseMode` its "Seç Kapat" picks a
// vendor for a stock voucher; "Hareketleri" opens the vendor's account.
class TFSaticiListesi : public RecordListScreen {
    Q_OBJECT
public:
    explicit TFSaticiListesi(Session& session, bool chooseMode = false, QWidget* parent = nullptr);

    void openAccount(); // "Hareketleri": the account of the current row

protected:
    RecordEditor* createEditor() override;
};

} // namespace zs
