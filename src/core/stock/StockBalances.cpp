/*
 * Computes stock on hand as the quantity entered into a warehouse (GDEPO) minus the quantity
 * issued from it (CDEPO), either now or up to a day. The average cost comes from walking the
 * code's cost chain. The remaining functions are thin wrappers over the up_ costing procedures.
 * Balance queries go through execCached and are finished before returning.
 */
#include "stock/StockBalances.h"

#include "db/Database.h"
#include "services/Session.h"
#include "stock/CostChain.h"
#include "stock/StockCosting.h"
#include "stock/StockPrices.h"

#include <QSqlQuery>

namespace zs::stock {


// Both arguments are spliced as SQL text, so they may be parameter names or column expressions.
// COALESCE counts a side with no movement as 0: 10 in and 4 out gives 6.
QString balanceExpression(const QString& depoParam, const QString& stockExpression)
{
    return QStringLiteral("COALESCE((SELECT SUM(ADET) FROM STOKHAREKET WHERE GDEPO = %1 AND STOKKODU = %2), 0) - "
                          "COALESCE((SELECT SUM(ADET) FROM STOKHAREKET WHERE CDEPO = %1 AND STOKKODU = %2), 0)")
        .arg(depoParam, stockExpression);
}

Amount stockBalance(Database& db, const QString& depo, const QString& sk)
{
    QSqlQuery& q = db.execCached(QStringLiteral("SELECT ") + balanceExpression(QStringLiteral(":d"), QStringLiteral(":sk")),
                                 {{QStringLiteral("d"), depo}, {QStringLiteral("sk"), sk}});
    const Amount balance = q.next() ? Amount::fromVariant(q.value(0)) : Amount();
    // Releases the cached query's result before returning.
    q.finish();
    return balance;
}

Amount stockBalanceOn(Database& db, const QString& depo, const QString& sk, const QDate& date)
{
    // Same sum as balanceExpression, bounded to lines dated on or before `date`.
    QSqlQuery& q = db.execCached(
        QStringLiteral("SELECT COALESCE((SELECT SUM(ADET) FROM STOKHAREKET WHERE GDEPO = :d AND STOKKODU = :sk AND TARIH <= :t), 0) - "
                       "COALESCE((SELECT SUM(ADET) FROM STOKHAREKET WHERE CDEPO = :d AND STOKKODU = :sk AND TARIH <= :t), 0)"),
        {{QStringLiteral("d"), depo}, {QStringLiteral("sk"), sk}, {QStringLiteral("t"), date}});
    const Amount balance = q.next() ? Amount::fromVariant(q.value(0)) : Amount();
    q.finish();
    return balance;
}

Amount warehouseAverageCost(Database& db, const QString& depo, const QString& sk, const QDate& date)
{
    CostChain chain;
    walkStockCode(db, sk, chain, date);
    // Zero is returned when the warehouse is absent from the chain, has no average, or holds no
    // quantity.
    for (const WarehouseCost& w : chain.warehouses())
        if (w.depo == depo) // an empty warehouse holds nothing to value
            return w.hasAvg && !w.qty.isZero() ? w.avg : Amount();
    return {};
}

bool stockPriceUsesAverage(Session& session)
{
    return session.settings().isOn(QStringLiteral("Reçete"), QStringLiteral("Ortalama fiyat hesapla"));
}

double stockPrice(Session& session, const QString& sk, const QString& depo)
{
    // The "Reçete / Ortalama fiyat hesapla" setting chooses between the average-price and
    // last-price procedures.
    const ProcedureRow row = stockPriceUsesAverage(session) ? up_StokFiyatBulOrtalama(session.db(), sk, depo)
                                                            : up_StokFiyatBulSon(session.db(), sk, depo);
    return row.value(QStringLiteral("RES")).toDouble();
}

void issueRearrangement(Database& db, const QString& sk, int voucherId)
{
    // A voucher ID of zero or less is passed as null.
    up_StokCikisDuzenleStogaGore(db, sk, voucherId > 0 ? QVariant(voucherId) : QVariant());
}

void stockCostUpdate(Database& db, const QString& sk) { up_StokMaliyetGuncelle(db, sk); }

void stockPriceUpdate(Session& session, const QString& sk)
{
    // A failed update only warns the user; nothing is thrown.
    if (!up_StokFiyatGuncelle(session.db(), sk).isOk())
        session.messages().warning(QStringLiteral("Stok fiyatları guncellenemedi"));
}

} // namespace zs::stock
