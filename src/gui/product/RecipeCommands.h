#pragma once

class QWidget;

namespace zs {

class Session;

// Main window commands of the recipe work.
namespace RecipeCommands {
// "Reçete Kontrolu (Reçetesi olanları işaretle)": every product's recipe flag, then "Liste Güncellendi".
void markProductsWithRecipes(Session& session, QWidget* parent);
// "Reçete Maliyetlerini Güncelle": every recipe line and product cost from the receipt prices.
void updateRecipeCosts(Session& session, QWidget* parent);
} // namespace RecipeCommands

} // namespace zs
