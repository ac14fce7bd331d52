#pragma once

#include <QList>
#include <QString>

// The fixed name lists of the demo restaurant: what it buys, what it sells and who works there.
namespace zs::demo::catalog {

struct StockGroup {
    const char* code;
    const char* name;
    int vatRate;     // VAT of the group's items, percent
    const char* vendor; // vendor code that delivers the group
    bool fresh;      // delivered twice a week rather than weekly
};

struct StockItem {
    const char* group;
    const char* name;
    const char* unit;  // ADET, KİLO, ŞİŞE, BAĞ
    double price;      // purchase price per unit, TL, at the start of the demo period
};

struct RecipeLine {
    const char* stockName; // StockItem::name
    double quantity;       // per unit of product, in the item's unit
    double waste;
};

struct Product {
    const char* group;   // UGRUP code
    const char* name;
    double price;        // sale price, VAT included
    int vatRate;         // 10, 20 or 1
    const char* revenueGroup;
    double perDay;       // units sold on an ordinary day in the restaurant
    bool bar;            // made in the bar (warehouse 03) rather than the kitchen (02)
    QList<RecipeLine> recipe;
};

struct NamedCode {
    const char* code;
    const char* name;
};

struct Vendor {
    const char* code;
    const char* name;
    const char* address;
    const char* taxNumber;
    const char* taxOffice;
    const char* phone;
    const char* contact;
};

struct Person {
    const char* code;
    const char* name;
    const char* department;
    const char* position;
};

const QList<NamedCode>& warehouses();
const QList<StockGroup>& stockGroups();
const QList<StockItem>& stockItems();
const QList<NamedCode>& productGroups();
const QList<Product>& products();
const QList<Vendor>& vendors();
const QList<Person>& personnel();

} // namespace zs::demo::catalog
