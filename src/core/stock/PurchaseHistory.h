#pragma once

#include "services/Amount.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>

#include <limits>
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

// The purchases dated from `from` to `to` (both included), in date and line order.
QList<Purchase> purchasesIn(Database& db, const QDate& from, const QDate& to);

// Every purchase of one stock code up to and including `upTo`, oldest first.
QList<Purchase> purchaseHistory(Database& db, const QString& sk, const QDate& upTo);

// The purchase of a stock code just before a point in its history, one statement prepared once
// for many codes: the costing's index by stock code and date serves it without reading the rest.
class PurchaseLookup {
public:
    explicit PurchaseLookup(Database& db);
    // The latest purchase of `sk` dated before `day`, or on `day` with a lower line than `id`.
    std::optional<Purchase> before(const QString& sk, const QDate& day, int id);
    // The latest purchase of `sk` dated on `day` or before.
    std::optional<Purchase> latestUpTo(const QString& sk, const QDate& day)
    {
        return before(sk, day, std::numeric_limits<int>::max());
    }

private:
    Database& m_db;
    QSqlQuery m_query;
};

} // namespace zs::stock
