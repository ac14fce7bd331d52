#include "stock/PurchaseHistory.h"

#include "db/Database.h"

namespace zs::stock {

namespace {

Purchase purchaseOf(const QSqlQuery& q)
{
    return {q.value(0).toString(), dateValue(q.value(1)), q.value(2).toInt(), Amount::fromVariant(q.value(3)),
            q.value(4).toString()};
}

QList<Purchase> readAll(QSqlQuery q)
{
    QList<Purchase> out;
    while (q.next())
        out.append(purchaseOf(q));
    return out;
}

} // namespace

QList<Purchase> purchasesIn(Database& db, const QDate& from, const QDate& to)
{
    return readAll(db.exec(QStringLiteral("SELECT STOKKODU, TARIH, ID, FIYAT, CKODU FROM STOKHAREKET "
                                          "WHERE TARIH >= :a AND TARIH <= :b AND DURUM = 'GIRIS' ORDER BY TARIH, ID"),
                           {{QStringLiteral("a"), from}, {QStringLiteral("b"), to}}));
}

QList<Purchase> purchaseHistory(Database& db, const QString& sk, const QDate& upTo)
{
    return readAll(db.exec(QStringLiteral("SELECT STOKKODU, TARIH, ID, FIYAT, CKODU FROM STOKHAREKET "
                                          "WHERE STOKKODU = :k AND TARIH <= :t AND DURUM = 'GIRIS' ORDER BY TARIH, ID"),
                           {{QStringLiteral("k"), sk}, {QStringLiteral("t"), upTo}}));
}

PurchaseLookup::PurchaseLookup(Database& db)
    : m_db(db),
      // Read backwards along the stock code's lines from the day: the first purchase met is the one.
      m_query(db.prepare(QStringLiteral("SELECT STOKKODU, TARIH, ID, FIYAT, CKODU FROM STOKHAREKET "
                                        "WHERE STOKKODU = :k AND TARIH <= :t AND (TARIH < :t OR ID < :id) "
                                        "AND DURUM = 'GIRIS' ORDER BY TARIH DESC, ID DESC LIMIT 1")))
{
}

std::optional<Purchase> PurchaseLookup::before(const QString& sk, const QDate& day, int id)
{
    m_query.bindValue(QStringLiteral(":k"), sk);
    m_query.bindValue(QStringLiteral(":t"), day);
    m_query.bindValue(QStringLiteral(":id"), id);
    m_db.execPrepared(m_query);
    std::optional<Purchase> found;
    if (m_query.next())
        found = purchaseOf(m_query);
    m_query.finish();
    return found;
}

} // namespace zs::stock
