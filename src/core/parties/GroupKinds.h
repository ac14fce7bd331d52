#pragma once

#include "records/InPlaceTable.h"

namespace zs {

// Revenue groups (GELIRGRUP): products (URUN.GGRUP) and departments belong to one by code.
const InPlaceKind& revenueGroupKind();
// Sign groups (TABELAGRUP): a morning, noon and evening figure, named by their description in
// the point-of-sale program's sign table (TABELAKISI).
const InPlaceKind& signGroupKind();

} // namespace zs
