#pragma once

#include "records/RecordKind.h"

namespace zs {

// Stock vouchers (STOKFIS with their lines in STOKHAREKET): the list "Stok Fişleri Listesi" and
// the header fields of the editor "Stok İşlemleri".
const RecordKind& stockVoucherKind();

// The vouchers with the names of both warehouses (GDEPOADI, CDEPOADI), unordered.
QString stockVoucherListSelect();

} // namespace zs
