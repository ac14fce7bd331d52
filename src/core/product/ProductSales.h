#pragma once

#include "services/Amount.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

namespace zs {
class Database;
}

namespace zs::product {

// What the owner's reports need of a product card: its name, VAT rate, cost (the recipe cost the
// costing keeps in MALIYET) and revenue group.
struct ProductFacts {
    QString adi;
    Amount kdv;
    Amount maliyet;
    QString gelirGrup;
};
// Every product card by code (the first card of a code written twice).
QHash<QString, ProductFacts> productFacts(Database& db);

// Paid sales (product movements "SATIS"), summed: quantity and amount as the till booked them.
struct Sold {
    Amount adet;
    Amount tutar;
};
// Dated from `from` to `to` (both included), per product; one selling department's when `dept` is
// given.
QHash<QString, Sold> salesByProduct(Database& db, const QDate& from, const QDate& to, const QString& dept = {});

// Paid sales per day and revenue group (the product's first card's GGRUP, empty without one),
// with their recipe cost: the portions times the product cost (MALIYET).
struct DayGroupSale {
    QDate tarih;
    QString gelirGrup;
    Amount tutar;
    Amount maliyet;
};
QList<DayGroupSale> salesByDayAndGroup(Database& db, const QDate& from, const QDate& to);

// The stock the paid sales dated from `from` to `to` took by their recipes, per stock code: the
// portions sold times ORAN with its waste (FIRE), as the product cost counts a portion. Only of
// `codes` when they are given (a few: they are bound one by one).
QHash<QString, Amount> stockUsedBySales(Database& db, const QDate& from, const QDate& to,
                                        const QStringList& codes = {});

} // namespace zs::product
