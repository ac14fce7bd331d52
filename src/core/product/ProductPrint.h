#pragma once

#include "reports/ReportData.h"

namespace zs {

class Database;

// What the card's "F12 Yazdır" hands to the UrunReceteFisi templates: the product with its group's
// name (DMQ2), its recipe lines with their stock names (QRECETEFIS), in line order, and its
// options (DMQUrunEkOzel).
ReportData productRecipeSheet(Database& db, int productId);

// The recipe lines of a product as the card's grid and the sheet show them: RECETE's columns and
// STOKADI, keyed by RECETEID as ID. Binds :u to the product code.
QString recipeLinesSource();
// The options of a product as the card's grid shows them. Binds :u to the product code.
QString productOptionsSource();

} // namespace zs
