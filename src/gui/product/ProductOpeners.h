#pragma once

#include <QString>

class QWidget;

namespace zs {

class Session;

// Screens the product card and list lead to that come with the recipe and production work. Each
// opener shows its screen modally and answers false while that screen is not part of the program;
// the buttons and menu entries that lead to it stay disabled until productScreenReady answers true.
enum class ProductScreen {
    Recipe,           // "Ürün Reçete İşlemleri" of one product
    Movements,        // "Urun Hareketleri" of one product
    ManualProduction, // "Manuel Üretim" of one product
};
bool productScreenReady(ProductScreen screen);

// The card's "Reçete İşlemleri": the recipe editor on product `productId`. The card shows the
// product again afterwards, so the cost the recipe editor worked out is shown.
bool openRecipeEditor(Session& session, QWidget* parent, int productId);
// The list's "Hareketleri": the product's movement lines.
bool openProductMovements(Session& session, QWidget* parent, const QString& code, const QString& name);
// The list's "Manuel Üretim": production of the product by its recipe.
bool openManualProduction(Session& session, QWidget* parent, const QString& code);

} // namespace zs
