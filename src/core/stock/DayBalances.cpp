/*
 * Works out stock by warehouse and code at the end of a day, going backward from the cost table.
 * balances adds up the cost rows its query returns, then undoes every line dated after the day for
 * the warehouses its filter accepts. balancesAtEndOf runs it for all warehouses or for one, and
 * parBalancesAtEndOf for the pairs that have a row in STOKSEVIYE.
 */
#include "stock/DayBalances.h"

#include "db/Database.h"

#include <QSet>
#include <QSqlQuery>

namespace zs::stock {

namespace {

// The cost table's quantities (of `costRows`), less the lines booked after the day, of the
// warehouses `wanted` accepts.
template <typename Wanted>
DayBalances balances(Database& db, const QDate& day, const QString& costRows, const QString& laterLines,
                     const QVariantMap& params, Wanted wanted)
{
    DayBalances result;
    {
        QSqlQuery q = db.exec(costRows, params);
        // Rows sharing a warehouse and a code are added together.
        while (q.next())
            result[q.value(0).toString()][q.value(1).toString()] += Amount::fromVariant(q.value(2));
    }
    QVariantMap later = params;
    // The day goes in as :t on a copy, so the cost query's parameters stay as they were given.
    later[QStringLiteral("t")] = day;
    QSqlQuery q = db.exec(laterLines, later);
    while (q.next()) {
        // A receipt booked later was not there that day; an issue booked later still was.
        const QString sk = q.value(0).toString();
        const QString in = q.value(1).toString(), out = q.value(2).toString();
        const Amount qty = Amount::fromVariant(q.value(3));
        // Example: 10 in the cost table, a receipt of 4 into the warehouse and an issue of 3 from
        // it, both dated after the day, give 10 - 4 + 3 = 9. A line with both sides adjusts each;
        // a pair with later lines but no cost row still gets an entry from them.
        if (!in.isEmpty() && wanted(in, sk))
            result[in][sk] -= qty;
        if (!out.isEmpty() && wanted(out, sk))
            result[out][sk] += qty;
    }
    return result;
}

const QString laterSelect = QStringLiteral("SELECT STOKKODU, GDEPO, CDEPO, ADET FROM STOKHAREKET WHERE TARIH > :t");

} // namespace

DayBalances balancesAtEndOf(Database& db, const QDate& day, const QString& depo)
{
    if (depo.isEmpty())
        return balances(db, day, QStringLiteral("SELECT DEPO, STOKKODU, MIKTAR FROM STOKMALIYET"), laterSelect, {},
                        [](const QString&, const QString&) { return true; });
    // The SQL keeps lines that touch the warehouse on either side, and the filter then drops the
    // other side of a transfer, so only depo gets entries.
    return balances(db, day, QStringLiteral("SELECT DEPO, STOKKODU, MIKTAR FROM STOKMALIYET WHERE DEPO = :d"),
                    laterSelect + QStringLiteral(" AND (GDEPO = :d OR CDEPO = :d)"), {{QStringLiteral("d"), depo}},
                    [&depo](const QString& w, const QString&) { return w == depo; });
}

DayBalances parBalancesAtEndOf(Database& db, const QDate& day)
{
    QSet<std::pair<QString, QString>> levels;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT DEPO, STOKKODU FROM STOKSEVIYE"));
        while (q.next())
            levels.insert({q.value(0).toString(), q.value(1).toString()});
    }
    return balances(db, day,
                    QStringLiteral("SELECT M.DEPO, M.STOKKODU, M.MIKTAR FROM STOKMALIYET M JOIN STOKSEVIYE S "
                                   "ON S.STOKKODU = M.STOKKODU AND S.DEPO = M.DEPO"),
                    laterSelect, {}, [&levels](const QString& w, const QString& sk) {
                        // Later lines are read for every warehouse and filtered here by the pair
                        // set, which matches the join that restricts the cost rows.
                        return levels.contains({w, sk});
                    });
}

} // namespace zs::stock
