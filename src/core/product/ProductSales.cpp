/*
 * Sums paid sales and product data for reports, one query each. Every function reads only
 * movements whose ISLEMTURU is paidSale and whose TARIH falls in the inclusive range. Where a
 * product code appears on more than one card, productFacts and salesByDayAndGroup both take the
 * card with the lowest ID. stockUsedBySales turns sold portions into stock use through the RECETE
 * lines.
 */
#include "product/ProductSales.h"

#include "db/Database.h"

#include <QSqlQuery>

namespace zs::product {

namespace {
// Movements of any other ISLEMTURU are left out of every sum here.
const QString paidSale = QStringLiteral("SATIS");
}

QHash<QString, ProductFacts> productFacts(Database& db)
{
    QHash<QString, ProductFacts> facts;
    // Rows come in ID order and later rows are skipped. If cards 5 and 9 share code "A1", card 5's
    // name, VAT, cost and revenue group are used.
    QSqlQuery q = db.exec(QStringLiteral("SELECT KODU, ADI, KDV, MALIYET, GGRUP FROM URUN ORDER BY ID"));
    while (q.next()) {
        const QString code = q.value(0).toString();
        if (!facts.contains(code))
            facts.insert(code, {q.value(1).toString(), Amount::fromVariant(q.value(2)), Amount::fromVariant(q.value(3)),
                                q.value(4).toString()});
    }
    return facts;
}

QHash<QString, Sold> salesByProduct(Database& db, const QDate& from, const QDate& to, const QString& dept)
{
    QVariantMap params{{QStringLiteral("a"), from}, {QStringLiteral("b"), to}, {QStringLiteral("k"), paidSale}};
    QString sql = QStringLiteral("SELECT KODU, SUM(ADET), SUM(TUTAR) FROM URUNHAR "
                                 "WHERE TARIH >= :a AND TARIH <= :b AND ISLEMTURU = :k");
    // An empty dept adds no filter, so sales of every department are summed.
    if (!dept.isEmpty()) {
        sql += QStringLiteral(" AND SDEPART = :d");
        params[QStringLiteral("d")] = dept;
    }
    QSqlQuery q = db.exec(sql + QStringLiteral(" GROUP BY KODU"), params);
    QHash<QString, Sold> sales;
    while (q.next())
        sales.insert(q.value(0).toString(), {Amount::fromVariant(q.value(1)), Amount::fromVariant(q.value(2))});
    return sales;
}

// A line whose code matches no card still counts: its group becomes '' and its cost 0, because of
// the LEFT JOINs and COALESCE. The cost is the sum of quantity times MALIYET, rounded to 4 places.
QList<DayGroupSale> salesByDayAndGroup(Database& db, const QDate& from, const QDate& to)
{
    // Each line takes the first card of its product code (a code written twice counts once).
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT U.TARIH, COALESCE(P.GGRUP, ''), SUM(U.TUTAR), SUM(U.ADET * COALESCE(P.MALIYET, 0)) "
                       "FROM URUNHAR U LEFT JOIN (SELECT KODU, MIN(ID) AS ID FROM URUN GROUP BY KODU) F "
                       "ON F.KODU = U.KODU LEFT JOIN URUN P ON P.ID = F.ID "
                       "WHERE U.TARIH >= :a AND U.TARIH <= :b AND U.ISLEMTURU = :k "
                       "GROUP BY U.TARIH, COALESCE(P.GGRUP, '') ORDER BY U.TARIH"),
        {{QStringLiteral("a"), from}, {QStringLiteral("b"), to}, {QStringLiteral("k"), paidSale}});
    QList<DayGroupSale> sales;
    while (q.next())
        sales.append({dateValue(q.value(0)), q.value(1).toString(), Amount::fromVariant(q.value(2)),
                      Amount::fromVariant(q.value(3)).rounded(4)});
    return sales;
}

QHash<QString, Amount> stockUsedBySales(Database& db, const QDate& from, const QDate& to, const QStringList& codes)
{
    QVariantMap params{{QStringLiteral("a"), from}, {QStringLiteral("b"), to}, {QStringLiteral("k"), paidSale}};
    QStringList holders;
    // Each code gets its own placeholder. mid(1) drops the colon to form the parameter name, so
    // codes {"S1", "S2"} bind c0 and c1 behind ":c0, :c1".
    for (int i = 0; i < codes.size(); ++i) {
        holders << QStringLiteral(":c%1").arg(i);
        params[holders.last().mid(1)] = codes[i];
    }
    // The sales are summed per product first: a recipe line is then joined once, not once a line.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT R.STOKKODU, SUM(S.Q * (COALESCE(R.ORAN, 0) + COALESCE(R.FIRE, 0))) "
                       "FROM (SELECT KODU, SUM(ADET) AS Q FROM URUNHAR WHERE TARIH >= :a AND "
                       "TARIH <= :b AND ISLEMTURU = :k GROUP BY KODU) S "
                       "JOIN RECETE R ON R.URUNKODU = S.KODU%1 GROUP BY R.STOKKODU")
            .arg(codes.isEmpty() ? QString()
                                 : QStringLiteral(" WHERE R.STOKKODU IN (%1)").arg(holders.join(QStringLiteral(", ")))),
        params);
    QHash<QString, Amount> use;
    while (q.next())
        use.insert(q.value(0).toString(), Amount::fromVariant(q.value(1)).rounded(4));
    return use;
}

} // namespace zs::product
