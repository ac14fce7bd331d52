#pragma once

#include <QDate>
#include <QMap>
#include <QString>

namespace zs {
class Database;
}

namespace zs::demo {

struct DemoResult {
    bool alreadyFilled = false;  // the period held data; nothing was written
    QMap<QString, int> rows;     // rows written per table
};

// True when the period already holds stock cards, products or vouchers.
bool periodHasData(Database& period);

// Fills a prepared company (see initCompany) with the demo restaurant: warehouses, stock groups
// and cards, vendors, personnel, departments, revenue and sign groups, product groups, products
// with recipes, three months of stock and product vouchers up to `today`, the point-of-sale rows
// of those sales and a few account movements; and the cashier user "KSY" with limited rights.
// The same `today` always gives the same data. Each database is written in one transaction; a
// period that already holds data is left alone.
DemoResult fillDemoCompany(Database& company, Database& period, const QDate& today);

// The cashier of the demo: user code, name and password.
inline constexpr const char* demoCashierCode = "KSY";
inline constexpr const char* demoCashierPassword = "1234";

} // namespace zs::demo
