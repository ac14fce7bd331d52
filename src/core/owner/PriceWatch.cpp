/*
 * Builds the purchase price change report. priceChanges reads each item's latest purchase in the
 * period together with the purchase before it, keeps the items whose price moved by at least the
 * threshold, and sorts them. addSalesEffect then prices each kept change against what the period's
 * sales used of the item. priceWatch runs these two steps in that order. priceWatchData turns the
 * result into the report's lines and summary, loadPriceWatch writes those lines into the list's
 * snapshot table, and priceHistoryChart draws one item's purchase prices.
 */
#include "owner/PriceWatch.h"

#include "db/DbError.h"
#include "owner/OwnerReports.h"
#include "product/ProductSales.h"
#include "reports/ReportValues.h"
#include "reports/SnapshotTable.h"

#include <QHash>

#include <algorithm>

namespace zs::owner {

namespace {

// The number 100 as an Amount, built from its raw scaled value so that the percentage stays in
// Amount arithmetic.
const Amount hundred = Amount::fromRaw(100 * Amount::scale);

// Rises first, the steepest first; a rise from a price of 0 (no percentage) before them all.
bool steeperFirst(const PriceChange& a, const PriceChange& b)
{
    // Changes without a percentage sort ahead of everything else. Equal percentages, and pairs
    // that both lack one, fall back to the stock code. Example: +25 comes before +3, which comes
    // before -4.
    if (a.degisim.has_value() != b.degisim.has_value())
        return !a.degisim.has_value();
    if (a.degisim && *a.degisim != *b.degisim)
        return *a.degisim > *b.degisim;
    return a.stokKodu < b.stokKodu;
}

} // namespace

PriceWatch priceWatch(Database& db, const QDate& from, const QDate& to, const std::optional<Amount>& minChange)
{
    PriceWatch r = priceChanges(db, from, to, minChange);
    addSalesEffect(db, r);
    return r;
}

void addSalesEffect(Database& db, PriceWatch& r)
{
    // With no changes nothing is looked up, and totalEffect keeps the value it had.
    if (r.changes.isEmpty())
        return;
    // A few codes are looked up by name; many are cheaper in one pass over every recipe line.
    QStringList codes;
    // Above 20 changes the code list stays empty, which hands stockUsedBySales the one-pass read
    // over every item.
    if (r.changes.size() <= 20)
        for (const PriceChange& c : r.changes)
            codes << c.stokKodu;
    const QHash<QString, Amount> used = product::stockUsedBySales(db, r.from, r.to, codes);
    // Reset before summing, so that running this twice on one report does not count the effects
    // twice.
    r.totalEffect = {};
    for (PriceChange& c : r.changes) {
        // Example: a rise from 10 to 12 with 30 units used gives (12 - 10) x 30 = 60. An item the
        // sales did not use takes the hash's default Amount, so its effect is zero.
        c.etki = ((c.son - c.onceki) * used.value(c.stokKodu)).rounded(2);
        r.totalEffect += c.etki;
    }
}

PriceWatch priceChanges(Database& db, const QDate& from, const QDate& to, const std::optional<Amount>& minChange)
{
    checkPeriod(from, to);
    // A threshold of exactly 0 is allowed, and it keeps every change.
    if (minChange && *minChange < Amount())
        throw UserError(QStringLiteral("En az değişim oranı sıfırdan küçük olamaz."));
    PriceWatch r;
    r.from = from;
    r.to = to;
    r.minChange = minChange;

    const QList<stock::LatestPurchase> latest = stock::latestPurchasesIn(db, from, to);
    if (latest.isEmpty())
        return r;
    const QHash<QString, CardFacts> cards = cardFacts(db);
    const QHash<QString, QString> vendors = vendorNames(db);
    for (const stock::LatestPurchase& p : latest) {
        // An item with no earlier purchase, or one bought again at the same price, makes no line.
        if (!p.previousPrice || *p.previousPrice == p.last.fiyat)
            continue;
        PriceChange c;
        c.stokKodu = p.last.stokKodu;
        c.stokAdi = cards.value(c.stokKodu).adi;
        c.onceki = *p.previousPrice;
        c.son = p.last.fiyat;
        c.sonTarih = p.last.tarih;
        // From a price of 0 there is no percentage; degisim stays empty, and the threshold test
        // below lets such a change through.
        if (!c.onceki.isZero())
            c.degisim = ((c.son - c.onceki) * hundred / c.onceki).rounded(2);
        // The threshold is compared with the absolute percentage. With a threshold of 5, a fall of
        // -4.99 is dropped and a fall of -5.00 is kept.
        if (minChange && c.degisim && (*c.degisim < Amount() ? -*c.degisim : *c.degisim) < *minChange)
            continue;
        c.satici = p.last.satici;
        c.saticiAdi = vendors.value(c.satici);
        r.changes.append(c);
    }
    std::sort(r.changes.begin(), r.changes.end(), steeperFirst);
    return r;
}

ReportData priceWatchData(const PriceWatch& r)
{
    ReportData data;
    ReportDataset rows{priceWatchList().alias, priceWatchList().columnNames(), {}, std::nullopt};
    int rises = 0;
    for (const PriceChange& c : r.changes) {
        // Equal prices were skipped earlier, so every change that is not a rise is a fall; AZALAN
        // below is the count minus the rises.
        rises += c.son > c.onceki ? 1 : 0;
        rows.rows.append({c.stokKodu, c.stokAdi, quantityValue(c.onceki), quantityValue(c.son),
                          c.degisim ? moneyValue(*c.degisim) : QVariant(), c.satici, moneyValue(c.etki), c.saticiAdi,
                          c.sonTarih});
    }
    data.add(rows);
    data.add(
        {QStringLiteral("DMFIYATOZET"),
         {QStringLiteral("BASLANGIC"), QStringLiteral("BITIS"), QStringLiteral("ENAZDEGISIM"), QStringLiteral("KALEM"),
          QStringLiteral("ARTAN"), QStringLiteral("AZALAN"), QStringLiteral("TOPLAMETKI")},
         {{r.from, r.to, r.minChange ? moneyValue(*r.minChange) : QVariant(), int(r.changes.size()), rises,
           int(r.changes.size()) - rises, moneyValue(r.totalEffect)}},
         std::nullopt});
    // In " %%1", arg fills only %1, so the first % stays as a literal percent sign ahead of the
    // number, in the Turkish way of writing it.
    QString filter = DateRange{r.from, r.to}.text();
    if (r.minChange)
        filter += QStringLiteral(" : en az %%1 değişim").arg(formatTurkish(*r.minChange, 2));
    data.setHeading(priceWatchList().title, filter);
    return data;
}

ChartSpec priceHistoryChart(const QString& stokAdi, const QList<stock::Purchase>& purchases)
{
    ChartSpec c;
    c.kind = ChartSpec::Kind::Lines;
    // Without an item name the title falls back to a general one.
    c.title = stokAdi.isEmpty() ? QStringLiteral("Alış fiyatları") : stokAdi + QStringLiteral(": alış fiyatları");
    c.yTitle = QStringLiteral("Alış fiyatı");
    ChartSpec::Series prices{QStringLiteral("Alış fiyatı"), {}};
    for (const stock::Purchase& p : purchases) {
        // One point per purchase in the order given, so two purchases on the same day give two
        // points.
        c.dates.append(p.tarih);
        prices.values.append(p.fiyat.toDouble());
    }
    c.series = {prices};
    c.decimals = 2;
    c.fromZero = false; // a few percent up or down must show
    c.width = 640;
    c.height = 300;
    return c;
}

const ReportList& priceWatchList()
{
    using F = ListColumn::Footer;
    // Built once, on the first call, and the same object is returned to every caller.
    static const ReportList list = [] {
        ReportList l;
        l.title = QStringLiteral("Alış Fiyat Değişimi");
        l.objectName = QStringLiteral("TfFiyatDegisim");
        l.reportName = QStringLiteral("FiyatDegisim");
        l.alias = QStringLiteral("DMQFIYAT");
        l.table = QStringLiteral("TMP_FIYAT");
        l.layoutFile = QStringLiteral("FiyatDegisim.grid");
        // priceWatchData fills rows by position against columnNames(), so this order must match
        // the order of the values it appends.
        l.columns = {shownColumn("STOKKODU", "Stok Kodu", 90, F::Count),
                     shownColumn("STOKADI", "Stok Adı", 200),
                     shownColumn("ONCEKIFIYAT", "Önceki Fiyat", 95, F::None, 2),
                     shownColumn("SONFIYAT", "Son Fiyat", 95, F::None, 2),
                     shownColumn("DEGISIM", "Değişim %", 80, F::None, 2),
                     shownColumn("SATICI", "Satıcı", 70),
                     shownColumn("ETKI", "Satışlara Etkisi", 110, F::Sum, 2),
                     shownColumn("SATICIADI", "Satıcı Adı", 160),
                     dateColumn("SONTARIH", "Son Alış Tarihi", 90)};
        l.numeric = {QStringLiteral("ONCEKIFIYAT"), QStringLiteral("SONFIYAT"), QStringLiteral("DEGISIM"),
                     QStringLiteral("ETKI")};
        l.dates = {QStringLiteral("SONTARIH")};
        l.codeColumns = {QStringLiteral("STOKKODU"), QStringLiteral("SATICI")};
        l.printPermission = Permission{QStringLiteral("Rapor"), QStringLiteral("YAZDIR")};
        l.exportPermission = Permission{QStringLiteral("Rapor"), QStringLiteral("RAPOR")};
        return l;
    }();
    return list;
}

void loadPriceWatch(Database& db, const PriceWatch& report)
{
    // priceWatchData always adds a dataset under the list's alias, so find has one to return here.
    listSnapshot(db, priceWatchList()).fill(*priceWatchData(report).find(priceWatchList().alias));
}

} // namespace zs::owner
