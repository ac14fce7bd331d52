/*
 * Thin openers that run the recipe, movements and manual production screens and answer true once
 * each has run.
 */
#include "product/ProductOpeners.h"

#include "product/ProductMovementsScreen.h"
#include "product/RecipeEditor.h"
#include "production/ManualProductionScreen.h"
#include "services/Session.h"

namespace zs {

// Answers true for each of the three screens the enum lists, so every button and menu entry gated
// on it is enabled.
bool productScreenReady(ProductScreen screen)
{
    return screen == ProductScreen::Recipe || screen == ProductScreen::Movements ||
           screen == ProductScreen::ManualProduction;
}

bool openRecipeEditor(Session& session, QWidget* parent, int productId)
{
    TfUrunRecete editor(session, productId, parent);
    editor.exec();
    return true;
}

bool openProductMovements(Session& session, QWidget* parent, const QString& code, const QString& name)
{
    TfUrunHareketleri screen(session, code, name, parent);
    screen.exec();
    return true;
}

bool openManualProduction(Session& session, QWidget* parent, const QString& code)
{
    showManualProduction(session, parent, code);
    return true;
}

} // namespace zs
