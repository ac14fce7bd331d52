#pragma once

#include "services/Amount.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVector>

// The demo restaurant worked out in memory before anything is written: its cards with their
// codes, and three months of sales, purchases, transfers, consumption, waste and returns.
namespace zs::demo {

struct PlanStock {
    QString code, sira, name, group, unit, vendor;
    int vatRate = 0;
    bool fresh = false; // delivered on every transfer day rather than weekly
    double basePrice = 0;
    Amount lastPrice; // last purchase price (two decimals)
    Amount avgCost;   // average cost of the main warehouse at the end (two decimals)
};

struct PlanRecipeLine {
    int stock = 0; // index into PlanStock
    double quantity = 0;
    double waste = 0;
};

struct PlanProduct {
    QString code, sequence, name, group, warehouse, revenueGroup;
    Amount price;
    int vatRate = 10;
    double perDay = 0;
    QList<PlanRecipeLine> recipe;
};

struct PlanProductLine {
    int product = 0;
    Amount quantity;
};

// One product voucher: a day's sales of one department made in one warehouse, a staff meal,
// complimentary items or waste. Prices come from the product card when it is written.
struct PlanProductVoucher {
    QDate date;
    QString kind; // SATIS, PERSONEL, IKRAM, ZAYII
    QString warehouse, department, person, note;
    QList<PlanProductLine> lines;
};

struct PlanStockLine {
    int stock = 0;
    Amount quantity;
    Amount price; // four decimals
};

struct PlanStockVoucher {
    QDate date;
    QString kind; // ALIS, TRANSFER, TUKETIM, ZAYII, IADE
    QString in, out, vendor, document, receiver, deliverer, note;
    QList<PlanStockLine> lines;
};

struct DemoPlan {
    QDate start, today;
    QList<PlanStock> stocks;
    QList<PlanProduct> products;
    QList<PlanProductVoucher> productVouchers; // date order
    QList<PlanStockVoucher> stockVouchers;     // date order
};

// Deterministic for a (today, seed) pair. Sales run up to yesterday, vouchers up to today.
DemoPlan planDemo(const QDate& today, quint32 seed);

} // namespace zs::demo
