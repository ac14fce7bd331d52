/*
 * Reads purchase lines (STOKHAREKET rows with DURUM 'GIRIS') in three ways: one code's full
 * history, each code's latest purchase in a period with the price before it, and each listed
 * code's latest purchase up to a day. "Latest" and "before" are always ordered by TARIH, then ID.
 * Every SELECT returns the same five columns, so purchaseOf can map any of them. Look-ups for many
 * codes are batched 500 to a statement as a UNION ALL of bound one-row selects, which avoids one
 * round trip per code.
 */
#include "stock/PurchaseHistory.h"

#include "db/Database.h"

#include <QSqlQuery>

namespace zs::stock {

namespace {

// Upper bound on the bound values placed in one batched statement.
constexpr int codesPerStatement = 500;

// Column order must match every SELECT here: STOKKODU, TARIH, ID, FIYAT, CKODU.
Purchase purchaseOf(const QSqlQuery& q)
{
    return {q.value(0).toString(), dateValue(q.value(1)), q.value(2).toInt(), Amount::fromVariant(q.value(3)),
            q.value(4).toString()};
}

// What the purchase of the stock code of the outer query's line P just before that line holds.
const QString purchaseBefore =
    QStringLiteral("SELECT %1 FROM STOKHAREKET H WHERE H.STOKKODU = P.STOKKODU AND H.DURUM = 'GIRIS' "
                   "AND H.TARIH <= P.TARIH AND (H.TARIH < P.TARIH OR H.ID < P.ID) ORDER BY H.TARIH DESC, H.ID DESC "
                   "LIMIT 1");

} // namespace

QList<Purchase> purchaseHistory(Database& db, const QString& sk, const QDate& upTo)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU, TARIH, ID, FIYAT, CKODU FROM STOKHAREKET "
                                         "WHERE STOKKODU = :k AND TARIH <= :t AND DURUM = 'GIRIS' ORDER BY TARIH, ID"),
                          {{QStringLiteral("k"), sk}, {QStringLiteral("t"), upTo}});
    QList<Purchase> out;
    while (q.next())
        out.append(purchaseOf(q));
    return out;
}

QList<LatestPurchase> latestPurchasesIn(Database& db, const QDate& from, const QDate& to)
{
    // The period's purchases (the date index), in order: each code's last one, and the one before
    // it when the period holds it.
    QHash<QString, LatestPurchase> latest;
    {
        QSqlQuery q =
            db.exec(QStringLiteral("SELECT STOKKODU, TARIH, ID, FIYAT, CKODU FROM STOKHAREKET "
                                   "WHERE TARIH >= :a AND TARIH <= :b AND DURUM = 'GIRIS' ORDER BY TARIH, ID"),
                    {{QStringLiteral("a"), from}, {QStringLiteral("b"), to}});
        while (q.next()) {
            const Purchase p = purchaseOf(q);
            LatestPurchase& l = latest[p.stokKodu];
            if (!l.last.stokKodu.isEmpty())
                l.previousPrice = l.last.fiyat;
            l.last = p;
        }
    }
    // The others' purchase before, read backwards from their line: a statement per 500 codes.
    QList<LatestPurchase> out;
    // lookUp holds the line IDs of codes bought once in the period, and `at` maps each such ID to
    // its index in `out`. The output follows QHash iteration order, which is not sorted.
    QList<int> lookUp;
    QHash<int, qsizetype> at;
    for (const LatestPurchase& l : std::as_const(latest)) {
        if (!l.previousPrice) {
            at.insert(l.last.id, out.size());
            lookUp << l.last.id;
        }
        out.append(l);
    }
    for (qsizetype start = 0; start < lookUp.size(); start += codesPerStatement) {
        QStringList rows;
        QVariantMap params;
        for (qsizetype i = start; i < std::min(start + codesPerStatement, lookUp.size()); ++i) {
            // Each ID is bound as :i0, :i1 and so on within its batch. The CAST makes the join
            // compare integers.
            rows << QStringLiteral("SELECT CAST(:i%1 AS INTEGER) AS LID").arg(i - start);
            params[QStringLiteral("i%1").arg(i - start)] = lookUp[i];
        }
        // purchaseBefore, with H.FIYAT filled in, finds the same code's latest purchase strictly
        // before line P by (TARIH, ID), which may lie before the period.
        QSqlQuery q =
            db.exec(QStringLiteral("SELECT P.ID, (%1) FROM (%2) C JOIN STOKHAREKET P ON P.ID = C.LID")
                        .arg(purchaseBefore.arg(QStringLiteral("H.FIYAT")), rows.join(QStringLiteral(" UNION ALL "))),
                    params);
        // A null result means the code has no earlier purchase, so previousPrice stays empty.
        while (q.next())
            if (!q.value(1).isNull())
                out[at.value(q.value(0).toInt())].previousPrice = Amount::fromVariant(q.value(1));
    }
    return out;
}

QHash<QString, Purchase> latestPurchasesUpTo(Database& db, const QStringList& codes, const QDate& upTo)
{
    QHash<QString, Purchase> out;
    for (qsizetype start = 0; start < codes.size(); start += codesPerStatement) {
        const QStringList chunk = codes.mid(start, codesPerStatement);
        QStringList rows;
        QVariantMap params{{QStringLiteral("t"), upTo}};
        for (qsizetype i = 0; i < chunk.size(); ++i) {
            rows << QStringLiteral("SELECT :c%1 AS STOKKODU").arg(i);
            params[QStringLiteral("c%1").arg(i)] = chunk[i];
        }
        // The correlated subquery picks each code's latest purchase on or before `upTo`. Codes
        // without one drop out of the join, and a duplicated code only overwrites its own equal
        // entry.
        QSqlQuery q =
            db.exec(QStringLiteral(
                        "SELECT L.STOKKODU, L.TARIH, L.ID, L.FIYAT, L.CKODU FROM (%1) C JOIN STOKHAREKET L ON L.ID = "
                        "(SELECT H.ID FROM STOKHAREKET H WHERE H.STOKKODU = C.STOKKODU AND H.DURUM = 'GIRIS' AND "
                        "H.TARIH <= :t ORDER BY H.TARIH DESC, H.ID DESC LIMIT 1)")
                        .arg(rows.join(QStringLiteral(" UNION ALL "))),
                    params);
        while (q.next())
            out.insert(q.value(0).toString(), purchaseOf(q));
    }
    return out;
}

} // namespace zs::stock
