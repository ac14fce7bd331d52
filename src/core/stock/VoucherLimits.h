#pragma once

#include "stock/VoucherChecks.h"

#include <optional>

namespace zs::stock {

// What the voucher's columns keep, checked before anything is written, on every path (screen,
// import, count, production): the header's texts within their widths and free of NUL characters,
// every line's quantity, price, amount and VAT, and the voucher's totals within what a money
// column holds. The refusal names the field, and the line for a line's figure.
std::optional<VoucherRefusal> checkVoucherLimits(const Voucher& voucher);

// The widest description a voucher keeps: what the screen stores of it.
constexpr int voucherDescriptionWidth = 150;

} // namespace zs::stock
