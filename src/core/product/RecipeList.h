#pragma once

#include "product/ProductVoucher.h"
#include "records/ListQuery.h"
#include "records/RecordKind.h"
#include "services/Amount.h"

namespace zs {
class Database;
}

namespace zs::product {

// "Reçete Kartları / Listesi": recipe lines with the names of their products and stock items.
// Read-only: no editor, no insert or delete.
const RecordKind& recipeListKind();
// The lines the list shows: every line, or those of stock item `stockCode` when it is not empty.
// Product and stock names are joined so that a line whose product or item is gone still shows.
ListQuery recipeListQuery(const QString& stockCode = {});

// "Urun Hareketleri": product movement lines with the product's name. Read-only.
const RecordKind& productMovementKind();
// The movement lines of product `code` (empty: of every product), between `from` and `to` when
// both are valid, else of every date.
ListQuery productMovementQuery(const QString& code, const QDate& from = {}, const QDate& to = {});

} // namespace zs::product
