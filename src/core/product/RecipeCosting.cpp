#include "product/RecipeCosting.h"

#include "db/Database.h"
#include "product/ProductCost.h"
#include "product/RecipeList.h"
#include "services/Session.h"
#include "stock/CostWriter.h"
#include "stock/StockBalances.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <vector>

namespace zs::product {

namespace {

// The receipts the recipe cost update prices from, into which warehouse.
const QString kPricedKinds = QStringLiteral("ISLEM IN ('TRANSFER', 'ALIS', 'CIKIS')");

QString priceKey(const QString& depot, const QString& stock)
{
    return depot + QChar(0x1f) + stock;
}

// Price per warehouse and stock item, for every pair that has a priced receipt: one read of the
// movement lines in the order of the costing index (code, date, line), so the latest receipt of a
// pair is simply the last one read and no sort is needed. The average is worked out in fixed point.
QHash<QString, Amount> receiptPrices(Database& db, bool average)
{
    struct Receipts {
        Amount sum;
        qint64 count = 0;
        Amount last;
    };
    QHash<QString, Amount> prices;
    QString code;
    QHash<QString, Receipts> ofCode; // by warehouse, for the code being read
    const auto flush = [&] {
        for (auto it = ofCode.cbegin(); it != ofCode.cend(); ++it)
            prices.insert(priceKey(it.key(), code),
                          average ? (it->sum / Amount::fromRaw(it->count * Amount::scale)).rounded(4) : it->last);
        ofCode.clear();
    };
    QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU, GDEPO, FIYAT FROM STOKHAREKET WHERE %1 AND GDEPO IS NOT NULL "
                                         "ORDER BY STOKKODU, TARIH, ID")
                              .arg(kPricedKinds));
    while (q.next()) {
        const QString sk = q.value(0).toString();
        if (sk != code) {
            flush();
            code = sk;
        }
        Receipts& r = ofCode[q.value(1).toString()];
        const Amount price = Amount::fromVariant(q.value(2)).rounded(4); // an empty price counts 0
        r.sum += price;
        ++r.count;
        r.last = price;
    }
    flush();
    return prices;
}

} // namespace

int markProductsWithRecipes(Database& db)
{
    const QString flag = QStringLiteral(
        "CASE WHEN EXISTS (SELECT 1 FROM RECETE R WHERE R.URUNKODU = URUN.KODU) THEN 'VAR' ELSE 'YOK' END");
    return db.execAffected(
        QStringLiteral("UPDATE URUN SET RECETEVAR = %1 WHERE COALESCE(RECETEVAR, '') <> %1").arg(flag));
}

RecipeCostStats updateRecipeCosts(Database& db, bool average)
{
    Transaction tx(db);
    RecipeCostStats stats;
    const QHash<QString, Amount> prices = receiptPrices(db, average);

    struct Line {
        int id;
        Amount price;
        Amount cost;
    };
    std::vector<Line> changed;
    QHash<QString, Amount> totals;
    {
        // Each line with the production warehouse of its product's first card; a line of no
        // product finds no warehouse and is valued at 0.
        QSqlQuery q = db.exec(QStringLiteral(
            "SELECT R.RECETEID, R.URUNKODU, R.STOKKODU, D.CDEPART, R.ORAN, R.BMALIYET, R.SONBMALIYET FROM RECETE R "
            "LEFT JOIN (SELECT KODU, MIN(ID) AS ILK FROM URUN GROUP BY KODU) P ON P.KODU = R.URUNKODU "
            "LEFT JOIN URUN D ON D.ID = P.ILK"));
        while (q.next()) {
            ++stats.lines;
            const Amount price =
                q.value(3).isNull() ? Amount() : prices.value(priceKey(q.value(3).toString(), q.value(2).toString()));
            const Amount cost = (price * Amount::fromVariant(q.value(4))).rounded(4);
            totals[q.value(1).toString()] += cost;
            if (q.value(5).isNull() || q.value(6).isNull() || Amount::fromVariant(q.value(5)).rounded(4) != price ||
                Amount::fromVariant(q.value(6)).rounded(4) != cost)
                changed.push_back({q.value(0).toInt(), price, cost});
        }
    }
    stock::BatchUpdate lineWriter(db, QStringLiteral("RECETE"), QStringLiteral("RECETEID"),
                                  {QStringLiteral("BMALIYET"), QStringLiteral("SONBMALIYET")});
    for (const Line& l : changed)
        lineWriter.add(l.id, {l.price, l.cost});
    lineWriter.flush();
    stats.changedLines = int(changed.size());
    stats.changedProducts = writeProductCosts(db, totals, QString());
    tx.commit();
    return stats;
}

RecipeCostStats updateRecipeCosts(Session& session)
{
    return updateRecipeCosts(session.db(), stock::stockPriceUsesAverage(session));
}

QuantityChange changeRecipeQuantities(Session& session, const QString& stockCode, const QString& nameSearch,
                                      Amount delta)
{
    Database& db = session.db();
    QuantityChange result;
    Transaction tx(db);
    const QVariantMap item{{QStringLiteral("s"), stockCode}};
    QStringList products;
    {
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT DISTINCT URUNKODU FROM RECETE WHERE STOKKODU = :s ORDER BY URUNKODU"), item);
        while (q.next())
            products << q.value(0).toString();
    }
    // Touching the free products holds them (PostgreSQL row locks; SQLite's write lock): an editor
    // elsewhere cannot take one until this change is committed. A product already held is skipped.
    QSet<QString> skipped;
    for (const QString& code : products) {
        const QVariantMap k{{QStringLiteral("k"), code}};
        db.exec(QStringLiteral("UPDATE URUN SET MODU = 0 WHERE KODU = :k AND COALESCE(MODU, 0) = 0"), k);
        QSqlQuery held = db.exec(QStringLiteral("SELECT KODU, ADI FROM URUN WHERE KODU = :k AND MODU <> 0 ORDER BY ID LIMIT 1"), k);
        if (held.next()) {
            skipped.insert(code);
            result.skippedProducts << held.value(0).toString() + u' ' + held.value(1).toString();
        }
    }

    // The lines the list shows (its search, not its filter row), read before the first write.
    ListQuery listed = recipeListQuery(stockCode);
    listed.setSearch(QStringLiteral("URUNADI"), nameSearch);
    QVariantMap params;
    std::vector<std::pair<int, Amount>> lines;
    {
        QSqlQuery q = db.exec(
            listed.select({QStringLiteral("RECETEID"), QStringLiteral("URUNKODU"), QStringLiteral("ORAN")}, db.dialect(), params),
            params);
        while (q.next())
            if (!skipped.contains(q.value(1).toString()))
                lines.emplace_back(q.value(0).toInt(), (Amount::fromVariant(q.value(2)) + delta).rounded(4));
    }
    stock::BatchUpdate writer(db, QStringLiteral("RECETE"), QStringLiteral("RECETEID"), {QStringLiteral("ORAN")});
    for (const auto& [id, quantity] : lines)
        writer.add(id, {quantity});
    writer.flush();
    result.changedLines = int(lines.size());

    const bool average = stock::stockPriceUsesAverage(session);
    for (const QString& code : products)
        if (!skipped.contains(code))
            up_UrunMaliyetGuncelle(db, code, average);
    tx.commit();
    return result;
}

} // namespace zs::product
