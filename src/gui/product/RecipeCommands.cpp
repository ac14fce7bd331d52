/*
 * Two main-window recipe commands. Each runs a product job on the session under a wait notice,
 * then reports with a warning message.
 */
#include "product/RecipeCommands.h"

#include "product/RecipeCosting.h"
#include "product/RecipeEngine.h"
#include "services/Session.h"
#include "widgets/WaitNotice.h"

namespace zs::RecipeCommands {

void markProductsWithRecipes(Session& session, QWidget* parent)
{
    {
        // The inner block ends the wait notice before the message appears.
        WaitNotice wait(parent);
        product::markProductsWithRecipes(session.db());
    }
    session.messages().warning(product::RecipeTexts::recipeChecked);
}

void updateRecipeCosts(Session& session, QWidget* parent)
{
    {
        WaitNotice wait(parent);
        product::updateRecipeCosts(session);
    }
    session.messages().warning(product::RecipeTexts::recipeCostsUpdated);
}

} // namespace zs::RecipeCommands
