#include "stock/DayBalances.h"

#include "db/Database.h"

#include <QSqlQuery>

namespace zs::stock {

DayBalances balancesAtEndOf(Database& db, const QDate& day, const QString& depo)
{
    const bool one = !depo.isEmpty();
    const QVariantMap warehouse{{QStringLiteral("d"), depo}};
    DayBalances balances;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT DEPO, STOKKODU, MIKTAR FROM STOKMALIYET") +
                                  (one ? QStringLiteral(" WHERE DEPO = :d") : QString()),
                              one ? warehouse : QVariantMap());
        while (q.next())
            balances[q.value(0).toString()][q.value(1).toString()] += Amount::fromVariant(q.value(2));
    }
    QVariantMap later = one ? warehouse : QVariantMap();
    later[QStringLiteral("t")] = day;
    QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU, GDEPO, CDEPO, ADET FROM STOKHAREKET WHERE TARIH > :t") +
                              (one ? QStringLiteral(" AND (GDEPO = :d OR CDEPO = :d)") : QString()),
                          later);
    while (q.next()) {
        // A receipt booked later was not there that day; an issue booked later still was.
        const QString sk = q.value(0).toString();
        const QString in = q.value(1).toString(), out = q.value(2).toString();
        const Amount qty = Amount::fromVariant(q.value(3));
        if (!in.isEmpty() && (!one || in == depo))
            balances[in][sk] -= qty;
        if (!out.isEmpty() && (!one || out == depo))
            balances[out][sk] += qty;
    }
    return balances;
}

} // namespace zs::stock
