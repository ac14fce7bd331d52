#pragma once

#include "records/RecordKind.h"

namespace zs {

// The record kinds of the stock module, each declared once.
const RecordKind& warehouseKind();
const RecordKind& stockGroupKind();

} // namespace zs
