#pragma once

#include <QtGlobal>

#include <functional>

namespace zs {
class Database;
}

namespace zs::demo {

// Bulk data for benchmarks: about `lines` movement lines over many stock cards, warehouses and
// years, deterministic for a seed.
struct ScaleOptions {
    int lines = 1000000;
    int stockCards = 2000;
    int warehouses = 8;
    int years = 10;
    int vouchers = 0; // 0: one voucher for every twelve lines on average
    quint32 seed = 20250315;
};

using Progress = std::function<void(qint64 done, qint64 total)>;

void generateScaleData(Database& period, const ScaleOptions& options, const Progress& progress = {});

} // namespace zs::demo
