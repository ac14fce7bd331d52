#pragma once

#include "widgets/InPlaceTableWindow.h"

namespace zs {

// "Gelir Grup İşlemleri": revenue groups in place, with a record navigator. A group that products
// name keeps its code; deleting a group closes the window.
class TfGelirGrup : public InPlaceTableWindow {
    Q_OBJECT
public:
    explicit TfGelirGrup(Session& session, QWidget* parent = nullptr);
};

// "Tabela Grup Tanımları": sign groups in place. A description the sign table uses never changes
// and cannot be taken by a new group; such a group cannot be deleted.
class TfTabelaGrup : public InPlaceTableWindow {
    Q_OBJECT
public:
    explicit TfTabelaGrup(Session& session, QWidget* parent = nullptr);
};

// The main window's "Gelir Grup Tanımları" and "Tabela Grup Tanımları".
void openRevenueGroups(Session& session, QWidget* parent);
void openSignGroups(Session& session, QWidget* parent);

} // namespace zs
