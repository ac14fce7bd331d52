#pragma once

#include "services/Amount.h"

#include <QList>
#include <QString>

#include <optional>

namespace zs {
class Database;
class Session;
}

namespace zs::product {

// The most lines a recipe holds: the editor's grid has this many rows.
inline constexpr int recipeMaxLines = 250;

// One row of the recipe editor's grid, or one stored RECETE line.
struct RecipeRow {
    bool marked = false; // "+": the line is in use
    QString stockCode;
    QString stockName;
    QString unit;     // XBIRIM, the stock card's unit
    Amount vatRate;   // KDVORAN
    Amount quantity;  // ORAN, per unit of product
    Amount waste;     // FIRE, per unit of product
    Amount unitCost;  // BMALIYET
    Amount lineCost;  // SONBMALIYET

    // Saved and counted: marked and naming a stock code.
    bool inUse() const { return marked && !stockCode.trimmed().isEmpty(); }
};

// The editor's line cost: (ORAN + FIRE) x B.Maliyet, rounded to the four places the column keeps.
Amount recipeLineCost(Amount quantity, Amount waste, Amount unitCost);
// The recipe cost: the sum of the rounded line costs of the rows in use.
Amount recipeTotal(const QList<RecipeRow>& rows);

// The header of the recipe editor: the product's first card with this ID.
struct RecipeProduct {
    int id = 0;
    QString code;
    QString name;
    QString unit;
    QString depot; // CDEPART, the production warehouse
    Amount cost;   // MALIYET
    Amount price;  // FIYAT
    Amount targetCost; // HEDEFCOST
};
std::optional<RecipeProduct> readRecipeProduct(Database& db, int productId);

// The stored lines of product `code` in the order they were entered, with their stock names.
QList<RecipeRow> readRecipe(Database& db, const QString& code);

// A stock item as a new recipe line of `quantity` (the stock chooser's transfer and the name
// column's look-up): code, name, unit and VAT rate from the card, the stock price in `depot` as
// unit cost, waste 0. Empty when no card has the code.
std::optional<RecipeRow> stockLine(Session& session, const QString& stockCode, Amount quantity, const QString& depot);

// A transfer into the editor's grid (the stock chooser's, or a recipe copied from the recipe list):
// `lines` go, in order, into the first rows of `grid` whose stock code is empty. Answers the row
// of the last line written; -1 when there are not enough empty rows (nothing is written then) or
// nothing to write.
int placeLines(QList<RecipeRow>& grid, const QList<RecipeRow>& lines);

} // namespace zs::product
