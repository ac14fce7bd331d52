/*
 * Looks up stock prices from the movement lines (STOKHAREKET) and the cost table (STOKMALIYET),
 * and writes them into recipes and stock cards. latestPurchase is the one query behind every
 * last-purchase answer, scoped to one receiving warehouse or to all of them. averagePrice and
 * lastPurchasePrice both fall back on it across all warehouses. The up_ functions wrap those
 * answers as procedure rows. The two writers each take a costing lock inside a transaction, read
 * every row first, and then write only the rows whose value changed.
 */
#include "stock/StockPrices.h"

#include "db/Database.h"
#include "stock/CostChain.h"
#include "stock/CostTable.h"
#include "stock/CostWriter.h"
#include "stock/CostingLock.h"
#include "stock/StockCosting.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace zs::stock {

namespace {

// Newest means latest TARIH, then highest ID, so of two purchases on one day the later-entered
// line wins. A null `depo` searches every receiving warehouse. The optional is empty only when no
// GIRIS line matches.
std::optional<Amount> latestPurchase(Database& db, const QString& sk, const QString* depo)
{
    const QString sql = depo
        ? QStringLiteral("SELECT FIYAT FROM STOKHAREKET WHERE STOKKODU = :sk AND GDEPO = :d AND DURUM = 'GIRIS' "
                         "ORDER BY TARIH DESC, ID DESC LIMIT 1")
        : QStringLiteral("SELECT FIYAT FROM STOKHAREKET WHERE STOKKODU = :sk AND DURUM = 'GIRIS' "
                         "ORDER BY TARIH DESC, ID DESC LIMIT 1");
    QVariantMap params{{QStringLiteral("sk"), sk}};
    if (depo)
        params.insert(QStringLiteral("d"), *depo);
    QSqlQuery& q = db.execCached(sql, params);
    std::optional<Amount> price;
    if (q.next())
        price = Amount::fromVariant(q.value(0));
    // finish() releases the result set of the cached query, so the same statement can be run again
    // by the next call.
    q.finish();
    return price;
}

} // namespace

Amount lastPurchasePrice(Database& db, const QString& sk, const QString& depo)
{
    // The warehouse's own purchases come first. Only when it never received the item does the
    // search widen to every warehouse, and a default Amount is returned when there was no purchase
    // at all.
    if (auto p = latestPurchase(db, sk, &depo))
        return *p;
    return latestPurchase(db, sk, nullptr).value_or(Amount());
}

Amount averagePrice(Database& db, const QString& sk, const QString& depo)
{
    QSqlQuery& q = db.execCached(QStringLiteral("SELECT ORTMALIYET FROM STOKMALIYET WHERE STOKKODU = :sk AND DEPO = :d "
                                                "ORDER BY ID LIMIT 1"),
                                 {{QStringLiteral("sk"), sk}, {QStringLiteral("d"), depo}});
    std::optional<Amount> avg;
    // `known` separates "no cost row" from "a cost row whose ORTMALIYET is null". Only the first
    // case walks the chain; a null average goes straight to the purchase fallback.
    bool known = false;
    if (q.next()) {
        known = true;
        if (!q.value(0).isNull())
            avg = Amount::fromVariant(q.value(0));
    }
    q.finish();
    if (!known) {
        // No cost row yet (lines written before any costing ran): walk the code without writing.
        CostChain chain;
        walkStockCode(db, sk, chain);
        // When several entries of the chain carry `depo` with an average, the last one of them
        // wins.
        for (const WarehouseCost& w : chain.warehouses())
            if (w.depo == depo && w.hasAvg)
                avg = w.avg;
    }
    if (avg)
        return *avg;
    // This fallback searches every warehouse, not lastPurchasePrice for `depo`, so a warehouse's
    // own purchases are not preferred here.
    return latestPurchase(db, sk, nullptr).value_or(Amount());
}

ProcedureRow up_StokFiyatBulOrtalama(Database& db, const QString& sk, const QString& depo)
{
    return ProcedureRow::res(averagePrice(db, sk, depo).toDouble());
}

ProcedureRow up_StokFiyatBulSon(Database& db, const QString& sk, const QString& depo)
{
    return ProcedureRow::res(lastPurchasePrice(db, sk, depo).toDouble());
}

ProcedureRow up_StokFiyatGuncelle(Database& db, const QString& sk, const CostProgress& progress)
{
    // An empty code runs the whole rebuild with its flag false; any other code costs only that
    // code's saved lines.
    if (sk.isEmpty())
        rebuildAllCosts(db, progress, false);
    else
        costSavedLines(db, {sk});
    return ProcedureRow::ok();
}

ProcedureRow up_UrunMaliyetGuncelle(Database& db, const QString& code, bool average)
{
    Transaction tx(db);
    // Reads stock prices only: waits for a full costing pass under way, not for the saves.
    lockStockCodes(db, {});
    struct Product {
        int id;
        QString kodu;
        QString depo;
        Amount maliyet;
    };
    std::vector<Product> products;
    {
        // The query lives in its own block, so it is closed before the recipe queries and updates
        // in the loop below run.
        QSqlQuery q = code.isEmpty()
            ? db.exec(QStringLiteral("SELECT ID, KODU, CDEPART, MALIYET FROM URUN ORDER BY ID"))
            : db.exec(QStringLiteral("SELECT ID, KODU, CDEPART, MALIYET FROM URUN WHERE KODU = :k ORDER BY ID"),
                      {{QStringLiteral("k"), code}});
        while (q.next())
            products.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                                Amount::fromVariant(q.value(3))});
    }
    QHash<QString, Amount> prices; // stock code + warehouse -> price, within this run
    auto priceOf = [&](const QString& sk, const QString& depo) {
        // The 0x1f separator keeps keys distinct where plain concatenation would not: code "A"
        // with warehouse "BC" and code "AB" with warehouse "C" would both give "ABC". Each pair is
        // priced once per call, however many recipes use it.
        const QString key = sk + QChar(0x1f) + depo;
        auto it = prices.constFind(key);
        if (it != prices.cend())
            return *it;
        const Amount p = average ? averagePrice(db, sk, depo) : lastPurchasePrice(db, sk, depo);
        prices.insert(key, p);
        return p;
    };
    for (const Product& p : products) {
        struct Line {
            int id;
            QString sk;
            Amount oran, fire, bmaliyet, sonb;
        };
        std::vector<Line> lines;
        {
            QSqlQuery q = db.exec(QStringLiteral("SELECT RECETEID, STOKKODU, ORAN, FIRE, BMALIYET, SONBMALIYET FROM RECETE "
                                                 "WHERE URUNKODU = :k ORDER BY RECETEID"),
                                  {{QStringLiteral("k"), p.kodu}});
            while (q.next())
                lines.push_back({q.value(0).toInt(), q.value(1).toString(), Amount::fromVariant(q.value(2)),
                                 Amount::fromVariant(q.value(3)), Amount::fromVariant(q.value(4)),
                                 Amount::fromVariant(q.value(5))});
        }
        Amount total;
        for (const Line& l : lines) {
            const Amount unit = priceOf(l.sk, p.depo);
            // ORAN 2, FIRE 0.5 and a unit price of 10 give a line cost of 25, which is added to
            // the product's total.
            const Amount cost = (l.oran + l.fire) * unit;
            total += cost;
            // Only a line whose price or cost differs from what is stored gets an UPDATE.
            if (unit != l.bmaliyet || cost != l.sonb)
                db.exec(QStringLiteral("UPDATE RECETE SET BMALIYET = :b, SONBMALIYET = :s WHERE RECETEID = :id"),
                        {{QStringLiteral("b"), unit.toDouble()}, {QStringLiteral("s"), cost.toDouble()},
                         {QStringLiteral("id"), l.id}});
        }
        // A product without recipe lines totals a default Amount, so a stored non-zero MALIYET is
        // overwritten by it.
        if (total != p.maliyet)
            db.exec(QStringLiteral("UPDATE URUN SET MALIYET = :m WHERE ID = :id"),
                    {{QStringLiteral("m"), total.toDouble()}, {QStringLiteral("id"), p.id}});
    }
    tx.commit();
    return ProcedureRow::ok();
}

int writeLastPurchasePricesToCards(Database& db)
{
    Transaction tx(db, Transaction::Mode::Writer);
    lockAllCosting(db);
    struct Card {
        int id;
        QString sk;
        Amount sfiyat;
        bool isNull;
    };
    std::vector<Card> cards;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT ID, STOKKODU, SFIYAT FROM STOK ORDER BY ID"));
        // isNull is kept apart from the converted amount, so a card whose SFIYAT is null is always
        // written, even when the new price equals what fromVariant made of the null.
        while (q.next())
            cards.push_back({q.value(0).toInt(), q.value(1).toString(), Amount::fromVariant(q.value(2)),
                             q.value(2).isNull()});
    }
    BatchUpdate update(db, QStringLiteral("STOK"), QStringLiteral("ID"), {QStringLiteral("SFIYAT")});
    int changed = 0;
    for (const Card& c : cards) {
        // The price is rounded to 2 decimals before the comparison, so a card already holding the
        // rounded price is not counted as changed.
        const Amount price = latestPurchase(db, c.sk, nullptr).value_or(Amount()).rounded(2);
        if (c.isNull || price != c.sfiyat) {
            update.add(c.id, {price});
            ++changed;
        }
    }
    // The queued rows are flushed before the commit, so they fall inside the transaction. The
    // count returned is the number of cards queued.
    update.flush();
    tx.commit();
    return changed;
}

} // namespace zs::stock
