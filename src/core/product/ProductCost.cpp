#include "product/ProductCost.h"

#include "db/Database.h"
#include "services/Session.h"
#include "stock/CostWriter.h"
#include "stock/CostingLock.h"
#include "stock/StockBalances.h"
#include "stock/StockPrices.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <vector>

namespace zs::product {

namespace {

struct RecipeLine {
    int id;
    QString product;
    QString stock;
    QString depot;
    Amount quantity; // ORAN + FIRE
    Amount storedPrice;
    Amount storedCost;
};

QString where(const QString& column, const QString& code)
{
    return code.isEmpty() ? QString() : QStringLiteral(" WHERE %1 = :k").arg(column);
}

QVariantMap codeParam(const QString& code)
{
    return code.isEmpty() ? QVariantMap() : QVariantMap{{QStringLiteral("k"), code}};
}

QString priceKey(const QString& stock, const QString& depot)
{
    return stock + QChar(0x1f) + depot;
}

// Every average price the cost table holds, read at once: a cost update of every product would
// otherwise ask the server once for each item and warehouse of its recipes. A pair without a
// row, or whose row holds no average, is left to the single look-up, which knows what to do then.
QHash<QString, Amount> knownAverages(Database& db)
{
    QHash<QString, Amount> averages;
    QSet<QString> seen; // the first row of a pair is the one the single look-up reads
    QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU, DEPO, ORTMALIYET FROM STOKMALIYET ORDER BY ID"));
    while (q.next()) {
        const QString key = priceKey(q.value(0).toString(), q.value(1).toString());
        if (seen.contains(key))
            continue;
        seen.insert(key);
        if (!q.value(2).isNull())
            averages.insert(key, Amount::fromVariant(q.value(2)).rounded(4));
    }
    return averages;
}

} // namespace

int writeProductCosts(Database& db, const QHash<QString, Amount>& totals, const QString& code)
{
    std::vector<std::pair<int, Amount>> cards; // read to the end before the first write
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT ID, KODU, MALIYET FROM URUN%1").arg(where(QStringLiteral("KODU"), code)),
                              codeParam(code));
        while (q.next()) {
            const Amount total = totals.value(q.value(1).toString());
            if (q.value(2).isNull() || Amount::fromVariant(q.value(2)).rounded(4) != total)
                cards.emplace_back(q.value(0).toInt(), total);
        }
    }
    stock::BatchUpdate cardWriter(db, QStringLiteral("URUN"), QStringLiteral("ID"), {QStringLiteral("MALIYET")});
    for (const auto& [id, total] : cards)
        cardWriter.add(id, {total});
    cardWriter.flush();
    return int(cards.size());
}

stock::ProcedureRow up_UrunMaliyetGuncelle(Database& db, const QString& code, bool average)
{
    Transaction tx(db);
    // Reads stock prices only: waits for a full costing pass under way, not for the saves.
    stock::lockStockCodes(db, {});
    // Lines of products that exist, each with the production warehouse of its code's first card.
    std::vector<RecipeLine> lines;
    {
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT R.RECETEID, R.URUNKODU, R.STOKKODU, D.CDEPART, R.ORAN, R.FIRE, R.BMALIYET, "
                           "R.SONBMALIYET FROM RECETE R JOIN (SELECT KODU, MIN(ID) AS ILK FROM URUN%1 GROUP BY KODU) "
                           "P ON P.KODU = R.URUNKODU JOIN URUN D ON D.ID = P.ILK ORDER BY R.RECETEID")
                .arg(where(QStringLiteral("KODU"), code)),
            codeParam(code));
        while (q.next())
            lines.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                             Amount::fromVariant(q.value(4)) + Amount::fromVariant(q.value(5)),
                             Amount::fromVariant(q.value(6)).rounded(4), Amount::fromVariant(q.value(7)).rounded(4)});
    }
    // The price of each stock item in each warehouse, looked up once: the same look-up the stock
    // price of the voucher screens makes, so a recipe costs what its items are issued at.
    QHash<QString, Amount> prices;
    if (average && code.isEmpty())
        prices = knownAverages(db);
    stock::BatchUpdate lineWriter(db, QStringLiteral("RECETE"), QStringLiteral("RECETEID"),
                                  {QStringLiteral("BMALIYET"), QStringLiteral("SONBMALIYET")});
    QHash<QString, Amount> totals;
    for (const RecipeLine& l : lines) {
        const QString key = priceKey(l.stock, l.depot);
        auto price = prices.constFind(key);
        if (price == prices.cend()) {
            const Amount p = average ? stock::averagePrice(db, l.stock, l.depot)
                                     : stock::lastPurchasePrice(db, l.stock, l.depot);
            price = prices.insert(key, p.rounded(4));
        }
        const Amount cost = (l.quantity * *price).rounded(4);
        totals[l.product] += cost;
        if (*price != l.storedPrice || cost != l.storedCost)
            lineWriter.add(l.id, {*price, cost});
    }
    lineWriter.flush();

    writeProductCosts(db, totals, code);
    tx.commit();
    return stock::ProcedureRow::ok();
}

bool updateProductCost(Session& session, const QString& code)
{
    if (up_UrunMaliyetGuncelle(session.db(), code, stock::stockPriceUsesAverage(session)).isOk())
        return true;
    session.messages().warning(QStringLiteral("Maliyetler guncellenemedi"));
    return false;
}

} // namespace zs::product
