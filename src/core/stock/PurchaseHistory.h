#pragma once

#include "services/Amount.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zs {
class Database;
}

namespace zs::stock {

// One purchase line (DURUM "GIRIS", as the costing tells a purchase): its stock code, day, line,
// price and vendor (the line's CKODU).
struct Purchase {
    QString stokKodu;
    QDate tarih;
    int id = 0;
    Amount fiyat;
    QString satici;
};

// Every purchase of one stock code up to and including `upTo`, oldest first.
QList<Purchase> purchaseHistory(Database& db, const QString& sk, const QDate& upTo);

// The latest purchase of each stock code bought in the period (by date, then line), with the
// price of the purchase just before it, which may lie before the period (none for a code's first
// purchase ever). The period's purchases are read once; a code bought once in it is looked up
// backwards along the costing's index from that line, 500 codes to a statement, so no statement
// goes to the server once per code.
struct LatestPurchase {
    Purchase last;
    std::optional<Amount> previousPrice;
};
QList<LatestPurchase> latestPurchasesIn(Database& db, const QDate& from, const QDate& to);

// The latest purchase of each of `codes` dated on `upTo` or before, by stock code (codes never
// bought are missing). A statement per 500 codes.
QHash<QString, Purchase> latestPurchasesUpTo(Database& db, const QStringList& codes, const QDate& upTo);

} // namespace zs::stock
