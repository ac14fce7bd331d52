#pragma once

#include "widgets/RecordEditor.h"
#include "widgets/RecordListScreen.h"

#include <optional>
#include <utility>

namespace zs {

// "Stok Grup Tanımlama İşlemleri"
class TfSGrupIsl : public RecordEditor {
    Q_OBJECT
public:
    explicit TfSGrupIsl(Session& session, QWidget* parent = nullptr);
};

// "Stok Grup Kartları / Listesi"; with `chooseMode` its "Seç" picks a group for a stock card.
class TFSGrupListesi : public RecordListScreen {
    Q_OBJECT
public:
    explicit TFSGrupListesi(Session& session, bool chooseMode = false, QWidget* parent = nullptr);

protected:
    RecordEditor* createEditor() override;
};

// The main window's "Stok Grup Tanımları": permission, then the list, maximized and modal.
void openStockGroupList(Session& session, QWidget* parent);
// The stock card editor's "Grup Listesi": the chosen group's code and description, or nothing.
std::optional<std::pair<QString, QString>> chooseStockGroup(Session& session, QWidget* parent);

} // namespace zs
