/*
 * Builds the cost variance report of one warehouse between two approved stock count days. For each
 * item it compares theoretical use, taken from the recipes of products moved out, with actual use,
 * taken from stock lines net of count surplus and unsold production, and values both at the
 * closing day's book price. costVariance validates its inputs, sums the movements, filters by
 * group, splits counted items from uncounted ones, totals them and sorts them. varianceReportData
 * and varianceChart read those sorted lines to build datasets and the top-ten loss chart, and
 * loadVariance fills the report list's table from the items dataset.
 */
#include "stock/CostVariance.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "reports/ReportValues.h"
#include "stock/StockCount.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace zs::stock {

// costVariance raises this message for whichever end of the period lacks an approved count.
QString VarianceTexts::missingCount(const QString& depo, const QDate& day)
{
    return QStringLiteral("%1 deposunun %2 tarihli onaylanmış sayımı yok.").arg(depo, formatDate(day));
}

namespace {

// True when at least one approved count header of the warehouse has that exact date.
bool hasApprovedCount(Database& db, const QString& depo, const QDate& day)
{
    return db.scalar(
                 QStringLiteral("SELECT COUNT(*) FROM SAYIM WHERE DEPO = :d AND TARIH = :t AND DURUM = :s"),
                 {{QStringLiteral("d"), depo}, {QStringLiteral("t"), day}, {QStringLiteral("s"), CountState::approved}})
               .toInt() > 0;
}

// The codes the approved counts of the warehouse on that day counted (a count lists only the
// cards it counted).
QSet<QString> countedCodes(Database& db, const QString& depo, const QDate& day)
{
    // DISTINCT merges a code that appears on several lines or in several approved counts of the
    // day.
    QSet<QString> codes;
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT DISTINCT L.STOKKODU FROM SAYIMSATIR L JOIN SAYIM C ON C.ID = L.SAYIMID "
                               "WHERE C.DEPO = :d AND C.TARIH = :t AND C.DURUM = :s"),
                {{QStringLiteral("d"), depo}, {QStringLiteral("t"), day}, {QStringLiteral("s"), CountState::approved}});
    while (q.next())
        codes.insert(q.value(0).toString());
    return codes;
}

// What went into portions a manual production made in the warehouse in the period and that no
// product movement has taken out yet (sold, served, thrown away), by stock code: the portions left
// times the recipe's quantity, as the production issued it.
QHash<QString, Amount> unsoldProduction(Database& db, const QVariantMap& period)
{
    QHash<QString, Amount> left;
    // Per product moved out of the warehouse in the period: portions produced minus every other
    // movement's quantity. HAVING keeps only products that were produced at all.
    QSqlQuery q = db.exec(QStringLiteral("SELECT KODU, SUM(CASE WHEN ISLEMTURU = 'URETIM' THEN ADET ELSE 0 END), "
                                         "SUM(CASE WHEN ISLEMTURU = 'URETIM' THEN 0 ELSE ADET END) FROM URUNHAR "
                                         "WHERE TARIH > :a AND TARIH <= :b AND CDEPART = :d GROUP BY KODU "
                                         "HAVING SUM(CASE WHEN ISLEMTURU = 'URETIM' THEN ADET ELSE 0 END) > 0"),
                          period);
    QHash<QString, Amount> portions;
    while (q.next()) {
        const Amount unsold = Amount::fromVariant(q.value(1)) - Amount::fromVariant(q.value(2));
        // Example: 10 produced and 7 sold leaves 3 unsold. 10 produced and 12 sold gives -2, which
        // is dropped rather than lowering use.
        if (unsold > Amount())
            portions.insert(q.value(0).toString(), unsold);
    }
    // One recipe query per product. Each ingredient gains the unsold portions times its ORAN,
    // rounded to 4 places, summed across products. Example: 3 portions × 0.25 gives 0.75.
    for (auto it = portions.cbegin(); it != portions.cend(); ++it) {
        QSqlQuery r = db.exec(QStringLiteral("SELECT STOKKODU, ORAN FROM RECETE WHERE URUNKODU = :p"),
                              {{QStringLiteral("p"), it.key()}});
        while (r.next())
            left[r.value(0).toString()] += (it.value() * Amount::fromVariant(r.value(1))).rounded(4);
    }
    return left;
}

} // namespace

Amount VarianceReport::theoreticalShare() const
{
    return percentOf(theoreticalValue, revenue);
}
Amount VarianceReport::actualShare() const
{
    return percentOf(actualValue, revenue);
}

// The distinct dates of the warehouse's approved counts, earliest first.
QList<QDate> approvedCountDays(Database& db, const QString& depo)
{
    QList<QDate> days;
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT DISTINCT TARIH FROM SAYIM WHERE DEPO = :d AND DURUM = :s ORDER BY TARIH"),
                {{QStringLiteral("d"), depo}, {QStringLiteral("s"), CountState::approved}});
    while (q.next())
        days << dateValue(q.value(0));
    return days;
}

// Checks run in this order: the warehouse exists, the group exists when one is given, from comes
// before to, and both days have an approved count. Each failure throws a UserError.
VarianceReport costVariance(Database& db, const QString& depo, const QDate& from, const QDate& to, const QString& grup)
{
    VarianceReport r;
    r.depo = depo;
    r.from = from;
    r.to = to;
    r.grup = grup;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT ADI FROM DEPO WHERE KODU = :k"), {{QStringLiteral("k"), depo}});
        if (!q.next())
            throw UserError(QStringLiteral("Depo bulunamadı: %1").arg(depo));
        r.depoAdi = q.value(0).toString();
    }
    if (!grup.isEmpty()) {
        QSqlQuery q =
            db.exec(QStringLiteral("SELECT ACIKLAMA FROM SGRUP WHERE KODU = :k"), {{QStringLiteral("k"), grup}});
        if (!q.next())
            throw UserError(QStringLiteral("Stok grubu bulunamadı: %1").arg(grup));
        r.grupAdi = q.value(0).toString();
    }
    // Equal days are rejected as well.
    if (!(from < to))
        throw UserError(VarianceTexts::wrongOrder);
    for (const QDate& day : {from, to})
        if (!hasApprovedCount(db, depo, day))
            throw UserError(VarianceTexts::missingCount(depo, day));

    // Every period query binds :d, :a and :b from this map. TARIH > from and <= to leaves out the
    // opening count day's lines and takes in the closing day's.
    const QVariantMap period{{QStringLiteral("d"), depo}, {QStringLiteral("a"), from}, {QStringLiteral("b"), to}};
    QHash<QString, VarianceLine> byCode;
    QHash<QString, Amount> deliveries;
    // The stock lines of the warehouse in the period (the date index), summed per item: what left
    // it for use, what a count found over, the wastage vouchers, the count's shortages and what
    // was delivered into it.
    {
        // The first sum takes everything out of the warehouse except transfers and returns, so
        // wastage and count shortages are included. The last sum uses COALESCE, so a delivery with
        // NULL ISLEM still counts.
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT STOKKODU, "
                           "SUM(CASE WHEN CDEPO = :d AND ISLEM NOT IN ('TRANSFER', 'IADE') THEN ADET ELSE 0 END), "
                           "SUM(CASE WHEN GDEPO = :d AND ISLEM = 'SAYIM' THEN ADET ELSE 0 END), "
                           "SUM(CASE WHEN CDEPO = :d AND ISLEM = 'ZAYII' THEN ADET ELSE 0 END), "
                           "SUM(CASE WHEN CDEPO = :d AND ISLEM = 'SAYIM' THEN ADET ELSE 0 END), "
                           "SUM(CASE WHEN GDEPO = :d AND COALESCE(ISLEM, '') <> 'SAYIM' THEN ADET ELSE 0 END) "
                           "FROM STOKHAREKET WHERE TARIH > :a AND TARIH <= :b AND (GDEPO = :d OR CDEPO = :d) "
                           "GROUP BY STOKKODU"),
            period);
        while (q.next()) {
            // Grouping gives one row per code, so plain assignment is the first write to each
            // line.
            VarianceLine& l = byCode[q.value(0).toString()];
            const Amount used = Amount::fromVariant(q.value(1));
            const Amount surplus = Amount::fromVariant(q.value(2));
            // Example: 12 out, 2 of them a count shortage, and a count surplus of 1: actual is 11
            // and the count difference is 2 - 1 = 1.
            l.actual = used - surplus;
            l.wastage = Amount::fromVariant(q.value(3));
            l.countDifference = Amount::fromVariant(q.value(4)) - surplus;
            deliveries.insert(q.value(0).toString(), Amount::fromVariant(q.value(5)));
        }
    }
    // The product movements of the warehouse by recipe. Production ("URETIM") is left out: its
    // ingredients left by its own issue voucher, and the dish produced is counted when it sells.
    {
        // Theoretical use is each non-waste, non-production product quantity times the recipe
        // ratio, summed per ingredient. Wasted products add their ingredients to the wastage from
        // waste vouchers.
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT R.STOKKODU, "
                           "SUM(CASE WHEN U.ISLEMTURU = 'ZAYII' THEN 0 ELSE U.ADET * R.ORAN END), "
                           "SUM(CASE WHEN U.ISLEMTURU = 'ZAYII' THEN U.ADET * R.ORAN ELSE 0 END) "
                           "FROM URUNHAR U JOIN RECETE R ON R.URUNKODU = U.KODU "
                           "WHERE U.TARIH > :a AND U.TARIH <= :b AND U.CDEPART = :d AND U.ISLEMTURU <> 'URETIM' "
                           "GROUP BY R.STOKKODU"),
            period);
        while (q.next()) {
            VarianceLine& l = byCode[q.value(0).toString()];
            l.theoretical = Amount::fromVariant(q.value(1)).rounded(4);
            l.wastage += Amount::fromVariant(q.value(2)).rounded(4);
        }
    }
    const QHash<QString, Amount> unsold = unsoldProduction(db, period);
    // Sales amount out of the warehouse in the period, 0 when there were none.
    r.revenue = Amount::fromVariant(
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(TUTAR), 0) FROM URUNHAR WHERE TARIH > :a AND TARIH <= :b AND "
                                 "CDEPART = :d AND ISLEMTURU = 'SATIS'"),
                  period));

    struct Card {
        QString name, unit, group;
    };
    QHash<QString, Card> cards;
    {
        // All cards are loaded. A code with no card reads as an empty name, unit and group.
        QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU, STOKADI, BIRIM, GRUP FROM STOK"));
        while (q.next())
            cards.insert(q.value(0).toString(), {q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    }
    // With a group given, codes whose card group differs are dropped, and so are codes with no
    // card. erase returns the next item, so the loop advances without incrementing.
    if (!grup.isEmpty())
        for (auto it = byCode.begin(); it != byCode.end();)
            it = cards.value(it.key()).group == grup ? std::next(it) : byCode.erase(it);
    // Book prices at the closing day for the remaining codes only. A code missing from the result
    // gets a default price.
    const QHash<QString, BookFigures> costs = bookFigures(db, depo, to, byCode.keys());
    // An item counts as counted only if both the opening and the closing counts listed it.
    const QSet<QString> counted = countedCodes(db, depo, from) & countedCodes(db, depo, to);
    for (auto it = byCode.begin(); it != byCode.end(); ++it) {
        VarianceLine& l = it.value();
        const Card card = cards.value(it.key());
        const Amount price = costs.value(it.key()).price.rounded(4);
        if (!counted.contains(it.key())) {
            // Its actual use is unknowable: opening or closing stock was never counted.
            const UncountedLine u{it.key(), card.name, card.unit, price, deliveries.value(it.key()), l.theoretical};
            // An uncounted item is listed only if it had deliveries or theoretical use. It stays
            // out of every total.
            if (!u.deliveries.isZero() || !u.theoretical.isZero())
                r.uncounted.append(u);
            continue;
        }
        // Ingredients issued into unsold portions are still on hand as food, so they are taken off
        // actual use.
        l.unsoldProduction = unsold.value(it.key());
        l.actual -= l.unsoldProduction;
        // Lines that are all zero after that subtraction are left out.
        if (l.actual.isZero() && l.theoretical.isZero() && l.wastage.isZero() && l.countDifference.isZero())
            continue;
        l.stokKodu = it.key();
        l.stokAdi = card.name;
        l.birim = card.unit;
        l.price = price;
        r.lines.append(l);
        r.theoreticalValue += l.theoretical * l.price;
        r.wastageValue += l.wastage * l.price;
        r.countDifferenceValue += l.countDifference * l.price;
        r.actualValue += l.actual * l.price;
    }
    // Largest loss value first, then by code on ties. The chart code relies on the first line
    // holding the largest loss.
    std::sort(r.lines.begin(), r.lines.end(), [](const VarianceLine& a, const VarianceLine& b) {
        const Amount lossA = a.variance() * a.price, lossB = b.variance() * b.price;
        return lossA != lossB ? lossA > lossB : a.stokKodu < b.stokKodu;
    });
    std::sort(r.uncounted.begin(), r.uncounted.end(), [](const UncountedLine& a, const UncountedLine& b) {
        const Amount va = a.theoretical * a.price, vb = b.theoretical * b.price;
        return va != vb ? va > vb : a.stokKodu < b.stokKodu;
    });
    return r;
}

ReportData varianceReportData(const VarianceReport& r)
{
    const auto money = moneyValue;
    const auto qty = quantityValue;
    ReportData data;
    // Each row's values follow varianceList's column order, from STOKKODU to SATILMAYANURETIM,
    // fifteen in all.
    ReportDataset items{varianceList().alias, varianceList().columnNames(), {}, std::nullopt};
    for (const VarianceLine& l : r.lines)
        items.rows.append({l.stokKodu, l.stokAdi, l.birim, qty(l.price), qty(l.theoretical),
                           money(l.theoretical * l.price), qty(l.wastage), money(l.wastage * l.price),
                           qty(l.countDifference), money(l.countDifference * l.price), qty(l.actual),
                           money(l.actual * l.price), qty(l.variance()), money(l.variance() * l.price),
                           qty(l.unsoldProduction)});
    data.add(items);
    const ReportDataset uncounted = uncountedDataset(r);
    data.add(uncounted);

    // Uncounted items are valued only for the summary row.
    Amount uncountedTheoretical, uncountedDeliveries;
    for (const UncountedLine& u : r.uncounted) {
        uncountedTheoretical += u.theoretical * u.price;
        uncountedDeliveries += u.deliveries * u.price;
    }
    // A single summary row whose seventeen values follow the names in order. GRUPADI shows "all
    // groups" when no group was chosen.
    data.add(
        {QStringLiteral("DMSAPMAOZET"),
         {QStringLiteral("DEPO"), QStringLiteral("DEPOADI"), QStringLiteral("BASLANGIC"), QStringLiteral("BITIS"),
          QStringLiteral("CIRO"), QStringLiteral("TEORIKTUTAR"), QStringLiteral("ZAYITUTAR"),
          QStringLiteral("SAYIMFARKITUTAR"), QStringLiteral("GERCEKTUTAR"), QStringLiteral("SAPMATUTAR"),
          QStringLiteral("TEORIKYUZDE"), QStringLiteral("GERCEKYUZDE"), QStringLiteral("GRUP"),
          QStringLiteral("GRUPADI"), QStringLiteral("SAYILMAYAN"), QStringLiteral("SAYILMAYANTEORIKTUTAR"),
          QStringLiteral("SAYILMAYANTESLIMATTUTAR")},
         {{r.depo, r.depoAdi, r.from, r.to, money(r.revenue), money(r.theoreticalValue), money(r.wastageValue),
           money(r.countDifferenceValue), money(r.actualValue), money(r.varianceValue()), money(r.theoreticalShare()),
           money(r.actualShare()), r.grup, r.grup.isEmpty() ? QStringLiteral("Bütün gruplar") : r.grupAdi,
           int(r.uncounted.size()), money(uncountedTheoretical), money(uncountedDeliveries)}},
         std::nullopt});

    // The bars of a template that draws its own: the ten largest losses, each as wide as its
    // share of the largest.
    ReportDataset chart{
        QStringLiteral("DMSAPMAGRAFIK"),
        {QStringLiteral("STOKADI"), QStringLiteral("SAPMATUTAR"), QStringLiteral("ORAN"), QStringLiteral("KALAN")},
        {},
        std::nullopt};
    // Thanks to the sort, the first line holds the largest loss.
    const Amount largest = r.lines.isEmpty() ? Amount() : r.lines.first().variance() * r.lines.first().price;
    for (const VarianceLine& l : r.lines) {
        const Amount loss = l.variance() * l.price;
        // Because lines are sorted, the first loss that is not positive means all later ones are
        // not positive either.
        if (chart.rows.size() == 10 || loss <= Amount())
            break;
        // Example: a loss of 250 against a largest of 1000 gives width 25 and KALAN 75. Small
        // losses still get width 1.
        const int width =
            std::max(1, int((loss * Amount::fromRaw(100 * Amount::scale) / largest).rounded(0).toDouble()));
        chart.rows.append({l.stokAdi, money(loss), width, 100 - width});
    }
    data.add(chart);
    data.addChart(QStringLiteral("GRAFIKSAPMA"), varianceChart(r));
    QString heading = QStringLiteral("%1 - %2 : %3 - %4").arg(r.depo, r.depoAdi, formatDate(r.from), formatDate(r.to));
    if (!r.grup.isEmpty())
        heading += QStringLiteral(" : grup %1 %2").arg(r.grup, r.grupAdi);
    data.setHeading(QStringLiteral("Maliyet Sapma Raporu"), heading);
    return data;
}

// Picks the same ten lines as the bars dataset. Its height is 40 plus 26 per bar, at least 140, so
// ten bars give 300.
ChartSpec varianceChart(const VarianceReport& r)
{
    ChartSpec c;
    c.kind = ChartSpec::Kind::HorizontalBars;
    c.title = QStringLiteral("En büyük on kayıp");
    ChartSpec::Series losses{QStringLiteral("Sapma tutarı"), {}};
    for (const VarianceLine& l : r.lines) {
        const Amount loss = l.variance() * l.price;
        if (losses.values.size() == 10 || loss <= Amount())
            break;
        // The item code stands in when the card has no name.
        c.categories.append(l.stokAdi.isEmpty() ? l.stokKodu : l.stokAdi);
        losses.values.append(loss.rounded(2).toDouble());
    }
    c.series = {losses};
    c.decimals = 0;
    c.width = 900;
    c.height = std::max(140, 40 + 26 * int(c.categories.size()));
    return c;
}

// The uncounted items in their sorted order, each valued at its price.
ReportDataset uncountedDataset(const VarianceReport& r)
{
    ReportDataset d{QStringLiteral("DMQSAYILMAYAN"),
                    {QStringLiteral("STOKKODU"), QStringLiteral("STOKADI"), QStringLiteral("BIRIM"),
                     QStringLiteral("FIYAT"), QStringLiteral("TESLIMAT"), QStringLiteral("TESLIMATTUTAR"),
                     QStringLiteral("TEORIK"), QStringLiteral("TEORIKTUTAR")},
                    {},
                    std::nullopt};
    for (const UncountedLine& u : r.uncounted)
        d.rows.append({u.stokKodu, u.stokAdi, u.birim, quantityValue(u.price), quantityValue(u.deliveries),
                       moneyValue(u.deliveries * u.price), quantityValue(u.theoretical),
                       moneyValue(u.theoretical * u.price)});
    return d;
}

const ReportList& varianceList()
{
    using F = ListColumn::Footer;
    // Built once, on first use, and shared after that.
    static const ReportList list = [] {
        ReportList l;
        l.title = QStringLiteral("Maliyet Sapma Raporu");
        l.objectName = QStringLiteral("TfMaliyetSapma");
        l.reportName = QStringLiteral("MaliyetSapma");
        l.alias = QStringLiteral("DMQSAPMA");
        l.table = QStringLiteral("TMP_SAPMA");
        // These column names and their order must match the rows varianceReportData builds for
        // this alias.
        l.columns = {shownColumn("STOKKODU", "Stok Kodu", 90, F::Count),
                     shownColumn("STOKADI", "Stok Adı", 180),
                     shownColumn("BIRIM", "Birim", 50),
                     shownColumn("FIYAT", "Birim Maliyet", 90, F::None, 4),
                     shownColumn("TEORIK", "Teorik Kullanım", 95, F::None, 3),
                     shownColumn("TEORIKTUTAR", "Teorik Tutar", 95, F::Sum, 2),
                     shownColumn("ZAYI", "Kayıtlı Zayi", 90, F::None, 3),
                     shownColumn("ZAYITUTAR", "Zayi Tutarı", 90, F::Sum, 2),
                     shownColumn("SAYIMFARKI", "Sayım Farkı", 90, F::None, 3),
                     shownColumn("SAYIMFARKITUTAR", "Sayım Farkı Tutarı", 110, F::Sum, 2),
                     shownColumn("GERCEK", "Gerçek Kullanım", 95, F::None, 3),
                     shownColumn("GERCEKTUTAR", "Gerçek Tutar", 95, F::Sum, 2),
                     shownColumn("SAPMA", "Sapma", 80, F::None, 3),
                     shownColumn("SAPMATUTAR", "Sapma Tutarı", 95, F::Sum, 2),
                     shownColumn("SATILMAYANURETIM", "Satılmayan Üretim", 110, F::None, 3)};
        l.numeric = {QStringLiteral("FIYAT"),           QStringLiteral("TEORIK"),
                     QStringLiteral("TEORIKTUTAR"),     QStringLiteral("ZAYI"),
                     QStringLiteral("ZAYITUTAR"),       QStringLiteral("SAYIMFARKI"),
                     QStringLiteral("SAYIMFARKITUTAR"), QStringLiteral("GERCEK"),
                     QStringLiteral("GERCEKTUTAR"),     QStringLiteral("SAPMA"),
                     QStringLiteral("SAPMATUTAR"),      QStringLiteral("SATILMAYANURETIM")};
        l.codeColumns = {QStringLiteral("STOKKODU")};
        // Printing and exporting require the same permission.
        l.printPermission = Permission{QStringLiteral("Sayim"), QStringLiteral("RAPOR")};
        l.exportPermission = Permission{QStringLiteral("Sayim"), QStringLiteral("RAPOR")};
        return l;
    }();
    return list;
}

void loadVariance(Database& db, const VarianceReport& report)
{
    // Rebuilds the datasets from the report and fills the list's snapshot with the items dataset
    // only.
    listSnapshot(db, varianceList()).fill(*varianceReportData(report).find(varianceList().alias));
}

} // namespace zs::stock
