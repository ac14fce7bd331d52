#include "stock/StockCount.h"

#include "db/Database.h"
#include "db/TurkishCollation.h"
#include "stock/CostChain.h"
#include "stock/StockCosting.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace zs::stock {

namespace {

// The price the costing gives a count line of `sk` in `depo` at the end of `date`: the walk of the
// code up to that day, issued as the costing issues.
Amount walkedPrice(Database& db, const QString& sk, const QString& depo, const QDate& date)
{
    CostChain chain;
    walkStockCode(db, sk, chain, date);
    for (const WarehouseCost& w : chain.warehouses())
        if (w.depo == depo && w.hasAvg)
            return w.avg;
    return chain.hasPurchase() ? chain.lastPurchase() : Amount();
}

} // namespace

QHash<QString, BookFigures> bookFigures(Database& db, const QString& depo, const QDate& date, const QStringList& codes)
{
    // The cost table holds every code's balance and average after all its lines; what was booked
    // in the warehouse after the count's day is taken back out of the balance, and the average of
    // such a code is walked up to that day. A count of a recent day reads few lines either way.
    const QSet<QString> wanted(codes.cbegin(), codes.cend());
    QHash<QString, BookFigures> figures;
    QSet<QString> unknownCost;
    {
        QSqlQuery q =
            db.exec(QStringLiteral("SELECT STOKKODU, MIKTAR, ORTMALIYET, ID, GIRENADET, GIRENTUTAR, CIKANADET, "
                                   "CIKANTUTAR, GIRISFIYATTOPLAM, GIRISFIYATSAYI FROM STOKMALIYET WHERE DEPO = :d"),
                    {{QStringLiteral("d"), depo}});
        while (q.next()) {
            const QString sk = q.value(0).toString();
            if (!wanted.isEmpty() && !wanted.contains(sk))
                continue;
            BookFigures& f = figures[sk];
            f.book += Amount::fromVariant(q.value(1));
            if (q.value(2).isNull()) {
                unknownCost.insert(sk);
            } else {
                f.price = Amount::fromVariant(q.value(2));
                f.settledCostRow = q.value(3).toInt();
                f.moved = {Amount::fromVariant(q.value(4)), Amount::fromVariant(q.value(5)),
                           Amount::fromVariant(q.value(6)), Amount::fromVariant(q.value(7)),
                           Amount::fromVariant(q.value(8)), q.value(9).toLongLong()};
            }
        }
    }
    QSet<QString> laterLines;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU, GDEPO, ADET FROM STOKHAREKET WHERE TARIH > :t AND "
                                             "(GDEPO = :d OR CDEPO = :d)"),
                              {{QStringLiteral("t"), date}, {QStringLiteral("d"), depo}});
        while (q.next()) {
            const QString sk = q.value(0).toString();
            if (!wanted.isEmpty() && !wanted.contains(sk))
                continue;
            const Amount qty = Amount::fromVariant(q.value(2));
            // A receipt booked later was not on the shelf that day; an issue booked later was.
            BookFigures& f = figures[sk];
            f.book += q.value(1).toString() == depo ? -qty : qty;
            laterLines.insert(sk);
        }
    }
    for (const QString& sk : laterLines + unknownCost) {
        figures[sk].price = walkedPrice(db, sk, depo, date);
        figures[sk].settledCostRow = 0;
    }
    // Codes never booked in the warehouse: nothing on the book, the item's cost from elsewhere.
    for (const QString& sk : codes)
        if (!figures.contains(sk))
            figures[sk].price = walkedPrice(db, sk, depo, date);
    return figures;
}

QList<CountLine> countSheet(Database& db, const QString& depo, const QDate& date, const QString& grup)
{
    QList<CountLine> lines;
    {
        QString sql = QStringLiteral("SELECT STOKKODU, STOKADI, GRUP, BIRIM FROM STOK");
        QVariantMap params;
        if (!grup.isEmpty()) {
            sql += QStringLiteral(" WHERE GRUP = :g");
            params[QStringLiteral("g")] = grup;
        }
        QSqlQuery q = db.exec(sql, params);
        while (q.next())
            lines.append({q.value(0).toString(),
                          q.value(1).toString(),
                          q.value(2).toString(),
                          q.value(3).toString(),
                          {},
                          {},
                          std::nullopt});
    }
    // The store room is walked shelf by shelf: by group, then by name in Turkish order.
    std::sort(lines.begin(), lines.end(), [](const CountLine& a, const CountLine& b) {
        if (const int g = compareTurkish(a.grup, b.grup); g != 0)
            return g < 0;
        if (const int n = compareTurkish(a.stokAdi, b.stokAdi); n != 0)
            return n < 0;
        return a.stokKodu < b.stokKodu;
    });
    const QHash<QString, BookFigures> figures = bookFigures(db, depo, date);
    for (CountLine& l : lines) {
        const auto it = figures.constFind(l.stokKodu);
        if (it != figures.constEnd()) {
            l.book = it->book;
            l.price = it->price;
        }
    }
    // A card never booked in the warehouse is priced only when a difference is booked for it.
    return lines;
}

std::optional<StockCount> loadCount(Database& db, int id)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, DEPO, TARIH, GRUP, ACIKLAMA, DURUM, FISID, KULLANICI, "
                                         "SonTarihKullanici FROM SAYIM WHERE ID = :id"),
                          {{QStringLiteral("id"), id}});
    if (!q.next())
        return std::nullopt;
    StockCount c;
    c.id = q.value(0).toInt();
    c.depo = q.value(1).toString();
    c.tarih = dateValue(q.value(2));
    c.grup = q.value(3).toString();
    c.aciklama = q.value(4).toString();
    c.durum = q.value(5).toString();
    c.fisId = q.value(6).toInt();
    c.kullanici = q.value(7).toString();
    c.sonTarihKullanici = q.value(8).toString();
    return c;
}

QHash<QString, Amount> countedQuantities(Database& db, int id)
{
    QHash<QString, Amount> counted;
    QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU, SAYILAN FROM SAYIMSATIR WHERE SAYIMID = :id"),
                          {{QStringLiteral("id"), id}});
    while (q.next())
        counted.insert(q.value(0).toString(), Amount::fromVariant(q.value(1)));
    return counted;
}

QList<CountLine> countSheetOf(Database& db, const StockCount& count)
{
    QList<CountLine> lines = countSheet(db, count.depo, count.tarih, count.grup);
    const QHash<QString, Amount> counted = countedQuantities(db, count.id);
    if (count.approved()) {
        // An approved count shows what it booked, not what the book says today.
        QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU, DEFTER, FIYAT FROM SAYIMSATIR WHERE SAYIMID = :id"),
                              {{QStringLiteral("id"), count.id}});
        QHash<QString, BookFigures> booked;
        while (q.next())
            booked.insert(q.value(0).toString(), {Amount::fromVariant(q.value(1)), Amount::fromVariant(q.value(2))});
        for (CountLine& l : lines)
            if (const auto it = booked.constFind(l.stokKodu); it != booked.constEnd()) {
                l.book = it->book;
                l.price = it->price;
            }
    }
    for (CountLine& l : lines)
        if (const auto it = counted.constFind(l.stokKodu); it != counted.constEnd())
            l.counted = *it;
    return lines;
}

} // namespace zs::stock
