/*
 * Suggests what to order for one warehouse on a day and lays the suggestion out per vendor.
 * orderSuggestion gathers the warehouse's par levels, its recent use and its day-end balances. It
 * works out a quantity for each code that has a par level or recent use, and keeps only positive
 * ones. It then attaches each item's last purchase vendor and price, and sorts the lines so each
 * vendor's lines sit together. orderSuggestionData builds the vendor pages, the summary and the
 * chart from the line rows it is given, so its totals follow the rows actually shown.
 * loadOrderSuggestion fills the grid's snapshot table.
 */
#include "owner/OrderSuggestion.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/TurkishCollation.h"
#include "owner/OwnerReports.h"
#include "reports/ReportValues.h"
#include "reports/SnapshotTable.h"
#include "stock/DayBalances.h"
#include "stock/ParLevels.h"
#include "stock/PurchaseHistory.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace zs::owner {

namespace {

// The page label for lines whose latest purchase has no vendor, or that have no purchase at all.
const QString noVendor = QStringLiteral("Satıcısı belli olmayan kalemler");

// What left the warehouse for use in the 28 days up to the day, by stock code: every issue but a
// transfer to another warehouse and a return to the vendor.
QHash<QString, Amount> recentUse(Database& db, const QString& depo, const QDate& date)
{
    // The window runs from usageDays − 1 days before the date up to the date, both ends included.
    // COALESCE keeps lines with a null ISLEM as use, since NOT IN on NULL would drop them.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT STOKKODU, SUM(ADET) FROM STOKHAREKET WHERE TARIH >= :a AND "
                       "TARIH <= :b AND CDEPO = :d AND COALESCE(ISLEM, '') NOT IN ('TRANSFER', 'IADE') "
                       "GROUP BY STOKKODU"),
        {{QStringLiteral("a"), date.addDays(1 - usageDays)}, {QStringLiteral("b"), date}, {QStringLiteral("d"), depo}});
    QHash<QString, Amount> use;
    while (q.next())
        use.insert(q.value(0).toString(), Amount::fromVariant(q.value(1)));
    return use;
}

// An item without a par level shows null rather than zero for its minimum and maximum.
QVariant optionalQuantity(const std::optional<Amount>& a)
{
    return a ? quantityValue(*a) : QVariant();
}

} // namespace

OrderSuggestion orderSuggestion(Database& db, const QString& depo, const QDate& date, int days)
{
    // days must be at least 1, and the date must be valid; otherwise a user error is thrown.
    if (days < 1)
        throw UserError(QStringLiteral("Sipariş edilecek gün sayısı en az 1 olmalıdır."));
    if (!date.isValid())
        throw UserError(QStringLiteral("Tarih girilmelidir."));
    OrderSuggestion r;
    r.depo = depo;
    r.depoAdi = warehouseName(db, depo);
    r.date = date;
    r.days = days;

    QHash<QString, stock::ParLevel> pars;
    for (const stock::ParLevel& p : stock::parLevels(db, depo))
        pars.insert(p.stokKodu, p);
    const QHash<QString, Amount> use = recentUse(db, depo, date);
    // A warehouse with no balances yields an empty hash, so every item reads the default on-hand
    // amount.
    const QHash<QString, Amount> onHand = stock::balancesAtEndOf(db, date, depo).value(depo);
    // The candidates are every code with a par level plus every code used recently, each counted
    // once.
    QSet<QString> codes(pars.keyBegin(), pars.keyEnd());
    for (auto it = use.keyBegin(); it != use.keyEnd(); ++it)
        codes.insert(*it);

    const QHash<QString, CardFacts> cards = cardFacts(db);
    const QHash<QString, QString> vendors = vendorNames(db);
    const Amount period = Amount::fromRaw(usageDays * Amount::scale);
    const Amount orderDays = Amount::fromRaw(int64_t(days) * Amount::scale);
    for (const QString& sk : codes) {
        OrderLine l;
        l.stokKodu = sk;
        l.eldeki = onHand.value(sk);
        // Daily use is the window's total divided by usageDays.
        l.gunluk = use.value(sk) / period;
        if (const auto par = pars.constFind(sk); par != pars.constEnd()) {
            l.asgari = par->asgari;
            l.azami = par->azami;
            // With a par level, an order is placed only at or below the minimum, and it tops the
            // stock up to the maximum. For example, 3 on hand with a minimum of 5 and a maximum of
            // 20 gives an order of 17. Above the minimum, oneri keeps its default, which the check
            // below drops.
            if (l.eldeki <= par->asgari)
                l.oneri = par->azami - l.eldeki;
        } else {
            // The use over the days to order for, worked out before dividing so it is not rounded twice.
            l.oneri = use.value(sk) * orderDays / period - l.eldeki;
        }
        // Items with nothing to order are skipped before their card details are copied.
        if (l.oneri <= Amount())
            continue;
        const CardFacts card = cards.value(sk);
        l.stokAdi = card.adi;
        l.birim = card.birim;
        r.lines.append(l);
    }
    // The vendor and price of each line's latest purchase up to the day.
    QStringList ordered;
    for (const OrderLine& l : r.lines)
        ordered << l.stokKodu;
    // Latest purchases are fetched only for the lines that were kept.
    const QHash<QString, stock::Purchase> last = stock::latestPurchasesUpTo(db, ordered, date);
    for (OrderLine& l : r.lines)
        if (const auto p = last.constFind(l.stokKodu); p != last.constEnd()) {
            l.fiyat = p->fiyat;
            l.satici = p->satici;
            l.saticiAdi = vendors.value(l.satici);
        }
    // Lines without a vendor sort last. The rest sort by Turkish vendor name, then vendor code, so
    // each vendor's lines sit together, then by Turkish stock name and stock code.
    std::sort(r.lines.begin(), r.lines.end(), [](const OrderLine& a, const OrderLine& b) {
        if (a.satici.isEmpty() != b.satici.isEmpty())
            return b.satici.isEmpty();
        if (const int v = compareTurkish(a.saticiAdi, b.saticiAdi); v != 0)
            return v < 0;
        if (a.satici != b.satici)
            return a.satici < b.satici;
        if (const int n = compareTurkish(a.stokAdi, b.stokAdi); n != 0)
            return n < 0;
        return a.stokKodu < b.stokKodu;
    });
    return r;
}

ReportData orderSuggestionData(Database& db, const OrderSuggestion& r)
{
    // Rows are built in the list's column order, and the shown-lines overload does the rest.
    ReportDataset lines{orderSuggestionList().alias, orderSuggestionList().columnNames(), {}, std::nullopt};
    for (const OrderLine& l : r.lines)
        lines.rows.append({l.stokKodu, l.stokAdi, quantityValue(l.eldeki), optionalQuantity(l.asgari),
                           optionalQuantity(l.azami), quantityValue(l.gunluk), quantityValue(l.oneri), l.satici,
                           quantityValue(l.fiyat), moneyValue(l.tutar()), l.saticiAdi, l.birim});
    return orderSuggestionData(db, r, lines);
}

ReportData orderSuggestionData(Database& db, const OrderSuggestion& r, const ReportDataset& shownLines)
{
    // A page per vendor: the vendors in the order their lines come, each with its lines.
    ReportDataset vendors{QStringLiteral("DMSIPARISSATICI"),
                          {QStringLiteral("SATICI"), QStringLiteral("SATICIADI"), QStringLiteral("TEL"),
                           QStringLiteral("KALEM"), QStringLiteral("TUTAR")},
                          {},
                          std::nullopt};
    QHash<QString, QString> phones;
    {
        // Rows come ordered by ID and only the first phone number is kept, so for a repeated
        // vendor code the lowest ID wins.
        QSqlQuery q = db.exec(QStringLiteral("SELECT KODU, TEL FROM SATICI ORDER BY ID"));
        while (q.next())
            if (!phones.contains(q.value(0).toString()))
                phones.insert(q.value(0).toString(), q.value(1).toString());
    }
    // Columns are found by name in the given dataset, not by a fixed position.
    const int vendorColumn = shownLines.columnIndex(QStringLiteral("SATICI"));
    const int nameColumn = shownLines.columnIndex(QStringLiteral("SATICIADI"));
    const int amountColumn = shownLines.columnIndex(QStringLiteral("TUTAR"));
    // Each vendor's row in vendors is recorded, so pages follow the order in which vendors first
    // appear.
    QHash<QString, int> rowOf;
    Amount total;
    for (const QVariantList& line : shownLines.rows) {
        const QString vendor = line.value(vendorColumn).toString();
        auto it = rowOf.find(vendor);
        if (it == rowOf.end()) {
            const QString name = line.value(nameColumn).toString();
            it = rowOf.insert(vendor, int(vendors.rows.size()));
            // The page is named after the vendor. An empty vendor gets the fixed label, and a
            // vendor without a name gets its code.
            vendors.rows.append({vendor,
                                 vendor.isEmpty() ? noVendor
                                 : name.isEmpty() ? vendor
                                                  : name,
                                 phones.value(vendor), 0, 0.0});
        }
        QVariantList& v = vendors.rows[*it];
        const Amount amount = Amount::fromVariant(line.value(amountColumn));
        // The line count and the running amount are updated in place; the amount goes back through
        // moneyValue at each step.
        v[3] = v[3].toInt() + 1;
        v[4] = moneyValue(Amount::fromVariant(v[4]) + amount);
        total += amount;
    }
    ReportData data;
    ReportDataset lines = shownLines;
    // Each line is linked to its vendor page through the SATICI column.
    lines.detailOf = ReportDataset::Link{vendors.alias, QStringLiteral("SATICI"), QStringLiteral("SATICI")};
    data.add(lines);
    data.add(vendors);
    data.add({QStringLiteral("DMSIPARISOZET"),
              {QStringLiteral("DEPO"), QStringLiteral("DEPOADI"), QStringLiteral("TARIH"), QStringLiteral("GUN"),
               QStringLiteral("KALEM"), QStringLiteral("SATICISAYI"), QStringLiteral("TUTAR")},
              {{r.depo, r.depoAdi, r.date, r.days, int(shownLines.rows.size()), int(vendors.rows.size()),
                moneyValue(total)}},
              std::nullopt});
    data.addChart(QStringLiteral("GRAFIKSIPARIS"), orderChart(shownLines));
    data.setHeading(orderSuggestionList().title,
                    QStringLiteral("%1 %2 : %3 : %4 günlük").arg(r.depo, r.depoAdi, formatDate(r.date)).arg(r.days));
    return data;
}

// Draws one bar per vendor, in the order vendors first appear, summing the line amounts as
// doubles.
ChartSpec orderChart(const ReportDataset& lines)
{
    ChartSpec c;
    c.kind = ChartSpec::Kind::HorizontalBars;
    c.title = QStringLiteral("Satıcıya göre sipariş tutarı");
    ChartSpec::Series amounts{QStringLiteral("Tutar"), {}};
    const int vendorColumn = lines.columnIndex(QStringLiteral("SATICI"));
    const int nameColumn = lines.columnIndex(QStringLiteral("SATICIADI"));
    const int amountColumn = lines.columnIndex(QStringLiteral("TUTAR"));
    QHash<QString, qsizetype> at;
    for (const QVariantList& line : lines.rows) {
        const QString vendor = line.value(vendorColumn).toString();
        if (!at.contains(vendor)) {
            at.insert(vendor, c.categories.size());
            const QString name = line.value(nameColumn).toString();
            c.categories.append(vendor.isEmpty() ? QStringLiteral("Satıcısı belli değil")
                                : name.isEmpty() ? vendor
                                                 : name);
            amounts.values.append(0);
        }
        amounts.values[at.value(vendor)] += line.value(amountColumn).toDouble();
    }
    c.series = {amounts};
    c.decimals = 0;
    c.width = 640;
    // The chart is 40 plus 28 per vendor high, with a minimum of 160. Three vendors give 124,
    // which rises to 160; six vendors give 208.
    c.height = std::max(160, 40 + 28 * int(c.categories.size()));
    return c;
}

const ReportList& orderSuggestionList()
{
    using F = ListColumn::Footer;
    // Built once, on first use, and shared after that.
    static const ReportList list = [] {
        ReportList l;
        l.title = QStringLiteral("Sipariş Önerisi");
        l.objectName = QStringLiteral("TfSiparisOneri");
        l.reportName = QStringLiteral("SiparisOneri");
        l.alias = QStringLiteral("DMQSIPARIS");
        l.table = QStringLiteral("TMP_SIPARIS");
        l.layoutFile = QStringLiteral("SiparisOneri.grid");
        l.columns = {shownColumn("STOKKODU", "Stok Kodu", 90, F::Count),
                     shownColumn("STOKADI", "Stok Adı", 190),
                     shownColumn("ELDEKI", "Eldeki", 80, F::None, 3),
                     shownColumn("ASGARI", "Asgari", 70, F::None, 3),
                     shownColumn("AZAMI", "Azami", 70, F::None, 3),
                     shownColumn("GUNLUK", "Günlük Kullanım", 100, F::None, 3),
                     shownColumn("ONERI", "Sipariş", 80, F::None, 3),
                     shownColumn("SATICI", "Satıcı", 70),
                     shownColumn("FIYAT", "Son Alış Fiyatı", 100, F::None, 2),
                     shownColumn("TUTAR", "Tutar", 100, F::Sum, 2),
                     shownColumn("SATICIADI", "Satıcı Adı", 170),
                     shownColumn("BIRIM", "Birim", 50)};
        l.numeric = {QStringLiteral("ELDEKI"), QStringLiteral("ASGARI"), QStringLiteral("AZAMI"),
                     QStringLiteral("GUNLUK"), QStringLiteral("ONERI"),  QStringLiteral("FIYAT"),
                     QStringLiteral("TUTAR")};
        l.codeColumns = {QStringLiteral("STOKKODU"), QStringLiteral("SATICI")};
        l.printPermission = Permission{QStringLiteral("Rapor"), QStringLiteral("YAZDIR")};
        l.exportPermission = Permission{QStringLiteral("Rapor"), QStringLiteral("RAPOR")};
        return l;
    }();
    return list;
}

void loadOrderSuggestion(Database& db, const OrderSuggestion& report)
{
    // orderSuggestionData always adds the lines under the list's alias, and those lines fill the
    // snapshot table.
    listSnapshot(db, orderSuggestionList()).fill(*orderSuggestionData(db, report).find(orderSuggestionList().alias));
}

} // namespace zs::owner
