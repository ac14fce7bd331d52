#include "product/ProductSales.h"

#include "db/Database.h"

#include <QSqlQuery>

namespace zs::product {

namespace {
const QString paidSale = QStringLiteral("SATIS");
}

QHash<QString, ProductFacts> productFacts(Database& db)
{
    QHash<QString, ProductFacts> facts;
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

QList<DaySale> salesByDay(Database& db, const QDate& from, const QDate& to)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT TARIH, KODU, SUM(ADET), SUM(TUTAR) FROM URUNHAR "
                                         "WHERE TARIH >= :a AND TARIH <= :b AND ISLEMTURU = :k "
                                         "GROUP BY TARIH, KODU ORDER BY TARIH"),
                          {{QStringLiteral("a"), from}, {QStringLiteral("b"), to}, {QStringLiteral("k"), paidSale}});
    QList<DaySale> sales;
    while (q.next())
        sales.append({dateValue(q.value(0)),
                      q.value(1).toString(),
                      {Amount::fromVariant(q.value(2)), Amount::fromVariant(q.value(3))}});
    return sales;
}

QHash<QString, Amount> stockUsedBySales(Database& db, const QDate& from, const QDate& to)
{
    // The sales are summed per product first: a recipe line is then joined once, not once a line.
    QSqlQuery q = db.exec(QStringLiteral("SELECT R.STOKKODU, SUM(S.Q * (COALESCE(R.ORAN, 0) + COALESCE(R.FIRE, 0))) "
                                         "FROM (SELECT KODU, SUM(ADET) AS Q FROM URUNHAR WHERE TARIH >= :a AND "
                                         "TARIH <= :b AND ISLEMTURU = :k GROUP BY KODU) S "
                                         "JOIN RECETE R ON R.URUNKODU = S.KODU GROUP BY R.STOKKODU"),
                          {{QStringLiteral("a"), from}, {QStringLiteral("b"), to}, {QStringLiteral("k"), paidSale}});
    QHash<QString, Amount> use;
    while (q.next())
        use.insert(q.value(0).toString(), Amount::fromVariant(q.value(1)).rounded(4));
    return use;
}

} // namespace zs::product
