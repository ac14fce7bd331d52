#pragma once

#include "widgets/RecordEditor.h"
#include "widgets/RecordListScreen.h"

namespace zs {

// "Depo Tanımlama İşlemleri"
class TfDepoIsl : public RecordEditor {
    Q_OBJECT
public:
    explicit TfDepoIsl(Session& session, QWidget* parent = nullptr);
};

// "Depo Listesi"
class TFDepoListesi : public RecordListScreen {
    Q_OBJECT
public:
    explicit TFDepoListesi(Session& session, QWidget* parent = nullptr);

protected:
    RecordEditor* createEditor() override;
};

// The main window's "Depo Tanımları / Listesi": permission, then the list, modally.
void openWarehouseList(Session& session, QWidget* parent);

} // namespace zs
