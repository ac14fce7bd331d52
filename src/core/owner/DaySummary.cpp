/*
 * Builds the owner's one-day summary from the database and turns it into report datasets and two
 * charts. daySummary reads one stream of sales by day and revenue group that covers both the
 * 12-week and the 30-day windows. It folds each sale into today, the last seven days, the per-day
 * totals and the week buckets. It then adds the day's purchases, the stock value at day end, the
 * items at or below par, the steepest price rises and the last count variance. daySummaryData, the
 * chart builders and daySummaryList only read a DaySummary that daySummary has already filled.
 */
#include "owner/DaySummary.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/TurkishCollation.h"
#include "owner/OwnerReports.h"
#include "product/ProductSales.h"
#include "reports/ReportValues.h"
#include "stock/CostVariance.h"
#include "stock/DayBalances.h"
#include "stock/ParLevels.h"
#include "stock/StockCount.h"

#include <QMap>
#include <QSqlQuery>

#include <algorithm>
#include <limits>

namespace zs::owner {

namespace {

// Window lengths: sales days and weeks, price-watch days, and how many rises are kept. The sales
// query starts at the earlier of the two windows' first days, so either window may be the longer
// one.
constexpr int salesDays = 30;
constexpr int weeks = 12;
constexpr int priceDays = 30;
constexpr int priceRises = 5;

// Every bucket a sale belongs to takes both its amount and its cost, so a bucket's food cost %
// always compares like with like.
void add(SalesAndCost& to, const product::DayGroupSale& sale)
{
    to.ciro += sale.tutar;
    to.maliyet += sale.maliyet;
}

// Every warehouse's stock at the end of the day at the moving average cost: the cost table's
// value after all lines, less what the lines booked after the day added (a receipt adds its
// amount, an issue takes its amount away; a transfer does both).
Amount stockValueAtEndOf(Database& db, const QDate& day)
{
    // Cards with a null average cost are left out, so they add nothing to the value.
    const Amount now = Amount::fromVariant(db.scalar(
        QStringLiteral("SELECT COALESCE(SUM(MIKTAR * ORTMALIYET), 0) FROM STOKMALIYET WHERE ORTMALIYET IS NOT NULL")));
    // Worked example: the cost table holds 1000, and after the day there is a 200 receipt and a 50
    // issue. Then later is 150 and the value at day end is 850. A transfer fills both GDEPO and
    // CDEPO, so its amount cancels out.
    const Amount later = Amount::fromVariant(
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN COALESCE(GDEPO, '') <> '' THEN TUTAR ELSE 0 END), 0) - "
                                 "COALESCE(SUM(CASE WHEN COALESCE(CDEPO, '') <> '' THEN TUTAR ELSE 0 END), 0) "
                                 "FROM STOKHAREKET WHERE TARIH > :t"),
                  {{QStringLiteral("t"), day}}));
    return (now - later).rounded(2);
}

// Takes every par level and keeps those whose warehouse holds no more than the minimum at day end.
// Each kept item carries its card name, and the list is sorted by warehouse, then Turkish name
// order, then code.
QList<BelowPar> itemsBelowPar(Database& db, const QDate& day)
{
    const QList<stock::ParLevel> levels = stock::parLevels(db);
    // With no par levels set, the balance and card queries are skipped.
    if (levels.isEmpty())
        return {};
    const stock::DayBalances balances = stock::parBalancesAtEndOf(db, day);
    const QHash<QString, CardFacts> cards = cardFacts(db);
    QList<BelowPar> below;
    for (const stock::ParLevel& p : levels) {
        // A warehouse or code with no balance row takes the default Amount.
        const Amount onHand = balances.value(p.depo).value(p.stokKodu);
        // Being exactly at the minimum counts: 5 on hand against a minimum of 5 is listed.
        if (onHand <= p.asgari)
            below.append({p.stokKodu, cards.value(p.stokKodu).adi, p.depo, onHand, p.asgari, p.azami});
    }
    std::sort(below.begin(), below.end(), [](const BelowPar& a, const BelowPar& b) {
        if (a.depo != b.depo)
            return a.depo < b.depo;
        const int n = compareTurkish(a.stokAdi, b.stokAdi);
        return n != 0 ? n < 0 : a.stokKodu < b.stokKodu;
    });
    return below;
}

// Finds the latest approved count up to the day, then the same warehouse's previous approved
// count, and measures the cost variance between those two dates. If there is no earlier count,
// there is nothing to compare and no result.
std::optional<LastCountVariance> lastCountVariance(Database& db, const QDate& day)
{
    // ID DESC settles which of several counts on the same latest date is taken.
    QSqlQuery last = db.exec(QStringLiteral("SELECT DEPO, TARIH FROM SAYIM WHERE DURUM = :s AND TARIH <= :t "
                                            "ORDER BY TARIH DESC, ID DESC LIMIT 1"),
                             {{QStringLiteral("s"), stock::CountState::approved}, {QStringLiteral("t"), day}});
    if (!last.next())
        return std::nullopt;
    const QString depo = last.value(0).toString();
    const QDate to = dateValue(last.value(1));
    // The first result is ended before the next statement runs on the same database.
    last.finish();
    // A strictly earlier date is used, so another count on the same day never becomes the start of
    // the span.
    const QVariant before = db.scalar(
        QStringLiteral("SELECT MAX(TARIH) FROM SAYIM WHERE DEPO = :d AND DURUM = :s AND TARIH < :t"),
        {{QStringLiteral("d"), depo}, {QStringLiteral("s"), stock::CountState::approved}, {QStringLiteral("t"), to}});
    if (before.isNull())
        return std::nullopt;
    const stock::VarianceReport v = stock::costVariance(db, depo, dateValue(before), to);
    return LastCountVariance{v.depo, v.depoAdi, v.from, v.to, v.varianceValue(), v.theoreticalShare(), v.actualShare()};
}

} // namespace

// Cost as a percentage of revenue, as worked out by percentOf.
Amount SalesAndCost::yuzde() const
{
    return percentOf(maliyet, ciro);
}

DaySummary daySummary(Database& db, const QDate& date)
{
    // An invalid date is rejected as a user error before any query runs.
    if (!date.isValid())
        throw UserError(QStringLiteral("Tarih girilmelidir."));
    DaySummary s;
    s.date = date;
    // This is the Monday of the day's week, moved back 11 weeks. For a Wednesday (dayOfWeek 3) it
    // steps back 2 days to Monday, then 77 more days. weeks[11] is therefore the day's own week.
    const QDate firstMonday = date.addDays(1 - date.dayOfWeek()).addDays(-7 * (weeks - 1));
    // Going back 29 days gives a window of 30 days that includes the day itself.
    const QDate firstDay = date.addDays(1 - salesDays);
    for (int w = 0; w < weeks; ++w)
        s.weeks.append({firstMonday.addDays(7 * w), {}});
    // Each of the 30 days starts at zero, so days without sales still get a bar. QMap keeps the
    // days in date order.
    QMap<QDate, Amount> perDay;
    for (int d = 0; d < salesDays; ++d)
        perDay.insert(firstDay.addDays(d), Amount());

    QMap<QString, SalesAndCost> byGroup;
    for (const product::DayGroupSale& sale : product::salesByDayAndGroup(db, std::min(firstMonday, firstDay), date)) {
        if (sale.tarih == date) {
            add(s.today, sale);
            add(byGroup[sale.gelirGrup], sale);
        }
        // The condition after date minus 7 admits the day and the six days before it.
        if (sale.tarih > date.addDays(-7))
            add(s.lastSevenDays, sale);
        // Only dates inside the 30-day window are counted; older sales fetched for the weeks are
        // ignored here.
        if (const auto day = perDay.find(sale.tarih); day != perDay.end())
            *day += sale.tutar;
        // The week index is days since the first Monday divided by 7. A sale 15 days in goes to
        // week 2. The last possible sale, the day itself, is at most 83 days in, which gives index
        // 11.
        if (sale.tarih >= firstMonday)
            add(s.weeks[firstMonday.daysTo(sale.tarih) / 7].sales, sale);
    }
    for (auto it = perDay.cbegin(); it != perDay.cend(); ++it)
        s.dailySales.append({it.key(), it.value()});

    QHash<QString, QString> groupNames;
    {
        // Revenue group names, used to label the groups in the breakdown.
        QSqlQuery q = db.exec(QStringLiteral("SELECT KODU, ADI FROM GELIRGRUP"));
        while (q.next())
            groupNames.insert(q.value(0).toString(), q.value(1).toString());
    }
    // byGroup is a QMap, so the groups come out in code order. An empty code gets a fixed label,
    // and a code missing from GELIRGRUP gets an empty name.
    for (auto it = byGroup.cbegin(); it != byGroup.cend(); ++it)
        s.groups.append({it.key(), it.key().isEmpty() ? QStringLiteral("Gelir grubu yok") : groupNames.value(it.key()),
                         it.value()});

    {
        // DISTINCT FISID counts each purchase voucher once, however many lines it has.
        QSqlQuery q = db.exec(QStringLiteral("SELECT COUNT(DISTINCT FISID), COALESCE(SUM(TUTAR), 0) FROM STOKHAREKET "
                                             "WHERE TARIH = :t AND DURUM = 'GIRIS'"),
                              {{QStringLiteral("t"), date}});
        if (q.next()) {
            s.purchaseVouchers = q.value(0).toInt();
            s.purchases = Amount::fromVariant(q.value(1));
        }
    }
    s.stockValue = stockValueAtEndOf(db, date);
    s.belowPar = itemsBelowPar(db, date);
    // The steepest rises come first; only the five kept need their effect on the sales.
    PriceWatch rises = priceChanges(db, date.addDays(1 - priceDays), date);
    // Only strict rises stay; a price that fell or stayed the same is dropped.
    rises.changes.removeIf([](const PriceChange& c) { return c.son <= c.onceki; });
    // mid keeps everything when there are fewer than five rises.
    rises.changes = rises.changes.mid(0, priceRises);
    // The sales effect is computed after trimming, so it is worked out only for the rises that are
    // kept.
    addSalesEffect(db, rises);
    s.priceRises = rises.changes;
    s.lastCount = lastCountVariance(db, date);
    return s;
}

ReportData daySummaryData(const DaySummary& s)
{
    const auto money = moneyValue;
    const auto qty = quantityValue;
    ReportData data;
    const std::optional<LastCountVariance>& c = s.lastCount;
    // A single row. When there is no count pair, the count columns are null and SAYIMDURUMU
    // carries the explanation instead.
    data.add(
        {QStringLiteral("DMOZET"),
         {QStringLiteral("TARIH"), QStringLiteral("CIRO"), QStringLiteral("MALIYET"), QStringLiteral("YUZDE"),
          QStringLiteral("CIRO7"), QStringLiteral("MALIYET7"), QStringLiteral("YUZDE7"), QStringLiteral("ALIS"),
          QStringLiteral("ALISFIS"), QStringLiteral("STOKDEGERI"), QStringLiteral("SEVIYEALTI"),
          QStringLiteral("SAYIMDEPO"), QStringLiteral("SAYIMDEPOADI"), QStringLiteral("SAYIMBASLANGIC"),
          QStringLiteral("SAYIMBITIS"), QStringLiteral("SAPMATUTAR"), QStringLiteral("TEORIKYUZDE"),
          QStringLiteral("GERCEKYUZDE"), QStringLiteral("SAYIMDURUMU")},
         {{s.date, money(s.today.ciro), money(s.today.maliyet), money(s.today.yuzde()), money(s.lastSevenDays.ciro),
           money(s.lastSevenDays.maliyet), money(s.lastSevenDays.yuzde()), money(s.purchases), s.purchaseVouchers,
           money(s.stockValue), int(s.belowPar.size()), c ? c->depo : QString(), c ? c->depoAdi : QString(),
           c ? QVariant(c->from) : QVariant(), c ? QVariant(c->to) : QVariant(), c ? money(c->variance) : QVariant(),
           c ? money(c->theoreticalShare) : QVariant(), c ? money(c->actualShare) : QVariant(),
           c ? QString() : QStringLiteral("Karşılaştırılacak iki onaylı sayım yok.")}},
         std::nullopt});
    ReportDataset groups{QStringLiteral("DMOZETGELIR"),
                         {QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("CIRO"),
                          QStringLiteral("MALIYET"), QStringLiteral("YUZDE")},
                         {},
                         std::nullopt};
    for (const RevenueGroupSales& g : s.groups)
        groups.rows.append({g.kodu, g.adi, money(g.sales.ciro), money(g.sales.maliyet), money(g.sales.yuzde())});
    data.add(groups);
    ReportDataset below{QStringLiteral("DMOZETSEVIYE"),
                        {QStringLiteral("STOKKODU"), QStringLiteral("STOKADI"), QStringLiteral("DEPO"),
                         QStringLiteral("ELDEKI"), QStringLiteral("ASGARI"), QStringLiteral("AZAMI")},
                        {},
                        std::nullopt};
    for (const BelowPar& b : s.belowPar)
        below.rows.append({b.stokKodu, b.stokAdi, b.depo, qty(b.eldeki), qty(b.asgari), qty(b.azami)});
    data.add(below);
    ReportDataset rises{QStringLiteral("DMOZETFIYAT"),
                        {QStringLiteral("STOKKODU"), QStringLiteral("STOKADI"), QStringLiteral("ONCEKIFIYAT"),
                         QStringLiteral("SONFIYAT"), QStringLiteral("DEGISIM"), QStringLiteral("SATICIADI"),
                         QStringLiteral("ETKI")},
                        {},
                        std::nullopt};
    // A missing change value becomes null, and the vendor falls back to its code when it has no
    // name.
    for (const PriceChange& p : s.priceRises)
        rises.rows.append({p.stokKodu, p.stokAdi, qty(p.onceki), qty(p.son), p.degisim ? money(*p.degisim) : QVariant(),
                           p.saticiAdi.isEmpty() ? p.satici : p.saticiAdi, money(p.etki)});
    data.add(rises);
    ReportDataset weekRows{
        QStringLiteral("DMOZETHAFTA"),
        {QStringLiteral("HAFTA"), QStringLiteral("CIRO"), QStringLiteral("MALIYET"), QStringLiteral("YUZDE")},
        {},
        std::nullopt};
    for (const WeekCost& w : s.weeks)
        weekRows.rows.append({w.monday, money(w.sales.ciro), money(w.sales.maliyet), money(w.sales.yuzde())});
    data.add(weekRows);
    ReportDataset days{
        QStringLiteral("DMOZETGUN"), {QStringLiteral("TARIH"), QStringLiteral("CIRO")}, {}, std::nullopt};
    for (const auto& [day, amount] : s.dailySales)
        days.rows.append({day, money(amount)});
    data.add(days);
    // The charts are built from the same summary, so they match the datasets above.
    data.addChart(QStringLiteral("GRAFIKSATIS"), dailySalesChart(s));
    data.addChart(QStringLiteral("GRAFIKMALIYET"), weeklyFoodCostChart(s));
    data.setHeading(daySummaryList().title, formatDate(s.date));
    return data;
}

ChartSpec dailySalesChart(const DaySummary& s)
{
    ChartSpec c;
    c.kind = ChartSpec::Kind::Bars;
    c.title = QStringLiteral("Son 30 günün satışları");
    ChartSpec::Series sales{QStringLiteral("Satış"), {}};
    for (const auto& [day, amount] : s.dailySales) {
        c.categories.append(day.toString(QStringLiteral("dd.MM")));
        // Amounts are rounded to two decimals before they become doubles for the chart.
        sales.values.append(amount.rounded(2).toDouble());
    }
    c.series = {sales};
    c.width = 700;
    c.height = 280;
    return c;
}

ChartSpec weeklyFoodCostChart(const DaySummary& s)
{
    ChartSpec c;
    c.kind = ChartSpec::Kind::Lines;
    c.title = QStringLiteral("Haftalık gıda maliyeti (%)");
    ChartSpec::Series share{QStringLiteral("Gıda maliyeti %"), {}};
    for (const WeekCost& w : s.weeks) {
        c.categories.append(w.monday.toString(QStringLiteral("dd.MM")));
        // A week without sales has no food cost: no point rather than a fall to zero.
        share.values.append(w.sales.ciro.isZero() ? std::numeric_limits<double>::quiet_NaN()
                                                  : w.sales.yuzde().toDouble());
    }
    c.series = {share};
    // One decimal is shown on the chart's values.
    c.decimals = 1;
    c.width = 700;
    c.height = 280;
    return c;
}

// The description is built once, on first use, and the same object is returned after that.
const ReportList& daySummaryList()
{
    static const ReportList list = [] {
        ReportList l;
        l.title = QStringLiteral("Günün Özeti");
        l.objectName = QStringLiteral("TfGunOzeti");
        l.reportName = QStringLiteral("GunOzeti");
        l.alias = QStringLiteral("DMOZET");
        l.printPermission = Permission{QStringLiteral("Rapor"), QStringLiteral("YAZDIR")};
        l.exportPermission = Permission{QStringLiteral("Rapor"), QStringLiteral("RAPOR")};
        return l;
    }();
    return list;
}

} // namespace zs::owner
