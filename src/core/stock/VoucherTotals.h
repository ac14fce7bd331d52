#pragma once

#include "services/Amount.h"

#include <QHash>
#include <QSet>

#include <vector>

namespace zs {
class Database;
}

namespace zs::stock {

// A voucher's header totals as the costing keeps them: summed from its lines as they stand.

// What the lines of one voucher add up to.
struct VoucherSums {
    Amount tutar;
    Amount kdv;
    bool production = false; // written by production: its amount keeps two places
};

// The header's TUTAR, TUTARKDV and GTOPLAM (= VergilerDahilToplam) for these sums. A production
// voucher keeps its amount at two places like its grand total, so the three agree.
struct HeaderTotals {
    Amount tutar;
    Amount kdv;
    Amount gtoplam;
    bool operator==(const HeaderTotals&) const = default;
};
HeaderTotals headerTotalsOf(const VoucherSums& sums);

// The totals of these vouchers summed again from all their lines as they stand now, written where
// they differ; answers how many were written. `lockFirst` (PostgreSQL) takes the vouchers' rows
// before summing: a voucher can hold lines of codes that another save is costing at the same time.
qint64 refreshVoucherTotals(Database& db, const QSet<int>& vouchers, bool lockFirst = true);

// The full pass: every voucher whose header totals disagree with its lines as they stand is
// mended (a voucher without lines adds up to 0); answers how many were written. One more read of
// the lines, in the table's own order.
qint64 mendVoucherTotals(Database& db);

} // namespace zs::stock
