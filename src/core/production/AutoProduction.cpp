#include "production/AutoProduction.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/NativeRows.h"
#include "production/ProductionVoucher.h"
#include "services/Session.h"
#include "stock/CostingLock.h"
#include "stock/StockCards.h"
#include "stock/StockCosting.h"
#include "stock/VoucherStore.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <deque>
#include <string>
#include <tuple>
#include <unordered_map>

namespace zs::production {

namespace {

const QString productSeparator = QStringLiteral("; ");

// The distinct texts of a column, numbered in the order they are first read; each made into a
// QString once.
class TextNumbers {
public:
    int number(std::string_view bytes)
    {
        const auto it = m_numbers.find(bytes);
        if (it != m_numbers.end())
            return it->second;
        m_texts.push_back(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
        return m_numbers.emplace(std::string(bytes), int(m_texts.size() - 1)).first->second;
    }
    const QString& text(int number) const { return m_texts[size_t(number)]; }
    size_t size() const { return m_texts.size(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> m_numbers;
    std::deque<QString> m_texts; // stable addresses
};

// " AND h.KODU IN (?, ?, ...)" with the codes bound after the day; nothing for every product.
QString productCondition(const QStringList& products, QVariantList* params)
{
    if (products.isEmpty())
        return {};
    QStringList holders;
    for (const QString& p : products) {
        holders << QStringLiteral("?");
        *params << p;
    }
    return QStringLiteral(" AND h.KODU IN (%1)").arg(holders.join(QStringLiteral(", ")));
}

// The day's product movements by warehouse, movement kind and product; production lines are not
// consumed again.
QString dayMovementsSql(const QString& condition)
{
    return QStringLiteral("SELECT COALESCE(h.CDEPART, '') AS DEPO, COALESCE(h.ISLEMTURU, '') AS ISLEMTURU, h.KODU, "
                          "SUM(h.ADET) AS ADET FROM URUNHAR h WHERE h.TARIH = ? "
                          "AND COALESCE(h.ISLEMTURU, '') <> 'URETIM'%1 GROUP BY h.CDEPART, h.ISLEMTURU, h.KODU")
        .arg(condition);
}

// The description of a run's voucher names the products it covers; every product: the marker alone.
QString coverageText(const QStringList& products)
{
    if (products.isEmpty())
        return AutoTexts::marker;
    return AutoTexts::marker + QStringLiteral(": ") + products.join(productSeparator);
}

// An earlier automatic production voucher of the day and the products it covered.
struct EarlierRun {
    int id = 0;
    QString fisNo;
    QString kullanici;
    bool everyProduct = false;
    QStringList products;
};

QList<EarlierRun> earlierRuns(Database& db, const QDate& day)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, FISNO, ACIKLAMA, KULLANICI FROM STOKFIS WHERE TARIH = :day AND "
                                         "ISLEMTIPI = 'TUKETIM' AND (ACIKLAMA = :m OR ACIKLAMA LIKE :prefix) "
                                         "ORDER BY ID"),
                          {{QStringLiteral("day"), day},
                           {QStringLiteral("m"), AutoTexts::marker},
                           {QStringLiteral("prefix"), QString(AutoTexts::marker + QStringLiteral(": %"))}});
    QList<EarlierRun> runs;
    while (q.next()) {
        EarlierRun r{q.value(0).toInt(), q.value(1).toString(), q.value(3).toString(), false, {}};
        const QString text = q.value(2).toString();
        r.everyProduct = text == AutoTexts::marker;
        if (!r.everyProduct)
            r.products = text.mid(AutoTexts::marker.size() + 2).split(productSeparator, Qt::SkipEmptyParts);
        runs << r;
    }
    return runs;
}

bool overlaps(const EarlierRun& run, bool everyProduct, const QStringList& products)
{
    if (everyProduct || run.everyProduct)
        return true;
    return std::any_of(products.begin(), products.end(), [&](const QString& p) { return run.products.contains(p); });
}

// The earlier runs this one replaces, and the products the merged run covers: a run that shares
// a product with the coverage joins it, until no other run does.
QList<EarlierRun> replacedRuns(const QList<EarlierRun>& earlier, bool* everyProduct, QStringList* products)
{
    QList<EarlierRun> replaced;
    QList<EarlierRun> rest = earlier;
    for (bool grown = true; grown;) {
        grown = false;
        for (auto it = rest.begin(); it != rest.end();) {
            if (!overlaps(*it, *everyProduct, *products)) {
                ++it;
                continue;
            }
            *everyProduct = *everyProduct || it->everyProduct;
            for (const QString& p : it->products)
                if (!products->contains(p))
                    *products << p;
            replaced << *it;
            it = rest.erase(it);
            grown = true;
        }
    }
    if (*everyProduct)
        products->clear();
    std::sort(replaced.begin(), replaced.end(), [](const EarlierRun& a, const EarlierRun& b) { return a.id < b.id; });
    return replaced;
}

// The voucher's lines were written one per consumption row, in the rows' order: each row takes the
// price and amount the costing gave its line.
void takeBookedPrices(Database& db, int voucherId, QList<ConsumptionRow>* rows)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT FIYAT, TUTAR FROM STOKHAREKET WHERE FISID = :id ORDER BY SiraNo, ID"),
                          {{QStringLiteral("id"), voucherId}});
    for (ConsumptionRow& row : *rows) {
        if (!q.next())
            break;
        row.maliyet = Amount::fromVariant(q.value(0));
        row.tutar = Amount::fromVariant(q.value(1));
    }
}

} // namespace

bool earlierRunExists(Database& db, const QDate& day, const QStringList& products)
{
    bool everyProduct = products.isEmpty();
    QStringList covered = products;
    return !replacedRuns(earlierRuns(db, day), &everyProduct, &covered).isEmpty();
}

AutoProductionPlan planAutoProduction(Database& db, const QDate& day, const QStringList& products)
{
    // Read through the engine's own interface: a busy day's recipes give tens of thousands of rows.
    AutoProductionPlan plan{day, products, {}, {}};
    QVariantList params{day};
    const QString condition = productCondition(products, &params);

    // Product totals by warehouse, with the card's name (products without a card are not shown).
    std::map<std::pair<QString, QString>, Amount> totals;
    {
        NativeRows t(db, dayMovementsSql(condition), params);
        while (t.next())
            totals[{t.text(0), t.text(2)}] += t.amount(3);
    }
    QHash<QString, QString> names;
    {
        NativeRows n(db,
                     QStringLiteral("SELECT KODU, MIN(ADI) FROM URUN WHERE KODU IN (SELECT h.KODU FROM URUNHAR h "
                                    "WHERE h.TARIH = ?%1) GROUP BY KODU")
                         .arg(condition),
                     params);
        while (n.next())
            names.insert(n.text(0), n.text(1));
    }
    for (const auto& [key, qty] : totals)
        if (names.contains(key.second))
            plan.totals.append({key.first, key.second, names.value(key.second), qty});

    // Each recipe line of a product gives ORAN × the product's quantity; waste is not counted.
    // Lines whose stock item has no card are left out. The sums are kept by (warehouse, kind,
    // stock code, unit), each text numbered once as it is read, and come out in that order: the
    // voucher's lines follow it.
    TextNumbers depots, kinds, codes, units;
    std::unordered_map<quint64, std::pair<Amount, Amount>> used; // quantity, card price
    // The tills' figures come from outside: what the books cannot keep is refused, never booked.
    const auto tooLarge = [](const QString& code, const QString& depo, const QString& kind) {
        return UserError(tooLargeText(QStringLiteral("%1 stok kaleminin %2 depodaki tüketimi (%3 hareketlerinden)")
                                          .arg(code, depo, kind)));
    };
    {
        NativeRows c(db,
                     QStringLiteral("SELECT m.DEPO, m.ISLEMTURU, r.STOKKODU, COALESCE(r.XBIRIM, ''), r.ORAN, m.ADET, "
                                    "s.SFIYAT FROM (%1) m JOIN RECETE r ON r.URUNKODU = m.KODU JOIN (SELECT STOKKODU, "
                                    "MAX(SFIYAT) AS SFIYAT FROM STOK GROUP BY STOKKODU) s ON s.STOKKODU = r.STOKKODU")
                         .arg(dayMovementsSql(condition)),
                     params);
        while (c.next()) {
            const quint64 key = quint64(depots.number(c.bytes(0))) << 48 | quint64(kinds.number(c.bytes(1))) << 40 |
                                quint64(codes.number(c.bytes(2))) << 16 | quint64(units.number(c.bytes(3)));
            auto& [qty, price] = used[key];
            try {
                qty += c.amount(4) * c.amount(5);
            } catch (const AmountOverflow&) {
                throw tooLarge(c.text(2), c.text(0), c.text(1));
            }
            price = c.amount(6);
        }
    }
    if (depots.size() > 0xFFFF || kinds.size() > 0xFF || codes.size() > 0xFFFFFF || units.size() > 0xFFFF)
        throw DbError(QStringLiteral("Günün tüketimi okunamadı: çok fazla farklı değer."));
    struct Sum {
        const QString* depo;
        const QString* kind;
        const QString* code;
        const QString* unit;
        Amount qty;
        Amount price;
    };
    std::vector<Sum> sums;
    sums.reserve(used.size());
    for (const auto& [key, figures] : used)
        sums.push_back({&depots.text(int(key >> 48)), &kinds.text(int(key >> 40 & 0xFF)),
                        &codes.text(int(key >> 16 & 0xFFFFFF)), &units.text(int(key & 0xFFFF)), figures.first,
                        figures.second});
    std::sort(sums.begin(), sums.end(), [](const Sum& a, const Sum& b) {
        return std::tie(*a.depo, *a.kind, *a.code, *a.unit) < std::tie(*b.depo, *b.kind, *b.code, *b.unit);
    });
    for (const Sum& s : sums) {
        if (s.qty.isZero())
            continue;
        const std::optional<Amount> tutar = columnProduct(s.qty, s.price);
        if (!s.qty.fitsColumn() || !tutar)
            throw tooLarge(*s.code, *s.depo, *s.kind);
        plan.consumption.append({*s.kind, *s.depo, *s.code, *s.unit, s.qty, s.price, tutar->rounded(4)});
    }
    return plan;
}

AutoProductionResult runAutoProduction(Session& session, const QDate& day, const QStringList& products, bool dryRun,
                                       const ProductionProgress& progress)
{
    return runAutoProduction(ProductionWriter::of(session), day, products, dryRun, progress);
}

AutoProductionResult runAutoProduction(const ProductionWriter& writer, const QDate& day, const QStringList& chosen,
                                       bool dryRun, const ProductionProgress& progress)
{
    const auto say = [&](const QString& step) {
        if (progress)
            progress(step);
    };
    Database& db = writer.db;
    Transaction tx(db, Transaction::Mode::Writer);
    // One run at a time, so two runs of a day never both find the day without production.
    db.lockUntilCommit(QStringLiteral("production.auto"));

    say(AutoTexts::deleting);
    bool everyProduct = chosen.isEmpty();
    QStringList products = chosen;
    products.removeDuplicates();
    const QList<EarlierRun> replaced = replacedRuns(earlierRuns(db, day), &everyProduct, &products);
    std::sort(products.begin(), products.end());
    const QString description = coverageText(products);
    if (description.size() > 250)
        throw UserError(QStringLiteral("Seçilen ürünler fiş açıklamasına sığmıyor: daha az ürün seçiniz."));

    say(AutoTexts::computingSales);
    AutoProductionResult result;
    result.plan = planAutoProduction(db, day, products);
    result.replaced = !replaced.isEmpty();
    say(AutoTexts::producing);

    QStringList codes;
    for (const EarlierRun& r : replaced)
        codes << stock::voucherStockCodes(db, r.id);
    for (const ConsumptionRow& row : result.plan.consumption)
        codes << row.stokKodu;
    codes.removeDuplicates();
    stock::lockStockCodes(db, codes);
    QStringList warehouses;
    for (const ConsumptionRow& row : result.plan.consumption)
        if (!warehouses.contains(row.depo))
            warehouses << row.depo;
    for (const QString& depo : warehouses)
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM DEPO WHERE KODU = :k"), {{QStringLiteral("k"), depo}})
                .toInt() == 0)
            throw UserError(AutoTexts::unknownWarehouse.arg(depo));
    QStringList used;
    for (const ConsumptionRow& row : result.plan.consumption)
        used << row.stokKodu;
    if (const QStringList gone = stock::codesWithoutCard(db, used); !gone.isEmpty())
        throw UserError(stock::StockCardTexts::cardGone.arg(gone.first()));

    // The first earlier voucher is rewritten in place (its ID and number stay); the others go.
    const EarlierRun* kept = replaced.isEmpty() ? nullptr : &replaced.first();
    for (const EarlierRun& r : replaced)
        if (&r != kept || result.plan.consumption.isEmpty())
            deleteProductionVoucher(writer, r.id);
    if (!result.plan.consumption.isEmpty()) {
        say(AutoTexts::issuing);
        stock::Voucher v;
        v.header.tarih = day;
        v.header.dtarih = day;
        v.header.aciklama = description;
        v.header.cdepo = result.plan.consumption.first().depo;
        v.ayir = AutoTexts::marker;
        for (const ConsumptionRow& row : result.plan.consumption)
            v.lines.append(issueLine(row.stokKodu, row.birim, row.tuketilen, row.depo, row.islemTuru));
        if (kept) {
            v.id = kept->id;
            v.header.fisNo = kept->fisNo;
            v.kullanici = kept->kullanici;
            v.sonTarihKullanici = writer.stamp;
        } else {
            v.kullanici = writer.stamp;
        }
        result.voucherId = writeProductionVoucher(writer, v);
        result.fisNo = v.header.fisNo;
        result.lines = v.lines.size();
    }
    if (writer.costNow)
        stock::costSavedLines(db, codes);
    if (result.voucherId > 0) {
        result.total = Amount::fromVariant(
            db.scalar(QStringLiteral("SELECT TUTAR FROM STOKFIS WHERE ID = :id"), {{QStringLiteral("id"), result.voucherId}}));
        if (writer.costNow)
            takeBookedPrices(db, result.voucherId, &result.plan.consumption);
    }
    if (!dryRun)
        tx.commit();
    return result;
}

} // namespace zs::production
