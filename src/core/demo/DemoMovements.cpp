/*
 * Writes the planned demo vouchers and account movements into the company's tables, with one
 * Inserter per table. writeStockVouchers and writeProductVouchers turn each planned voucher into a
 * header row plus its line rows, and pass the id returned by the header's insert into each line's
 * FISID. Product sales are also split into point-of-sale checks, and banquets and open tables get
 * their own rows. writeAccounts derives vendor payments from the same purchase vouchers and adds
 * staff advances. Each writer stores what every Inserter's finish() returns in ctx.rows, under the
 * table name.
 */
#include "demo/DemoWriter.h"

#include "demo/DemoCatalog.h"
#include "services/NextCode.h"

#include <QLocale>

#include <cmath>

namespace zs::demo {

namespace {

// Quantities as the voucher screen shows them in its text fields: "12,5".
QString quantityText(Amount a)
{
    // Rounds to four decimals before formatting, then strips trailing zeros and a bare point. For
    // example, 12.5 becomes "12.5000", then "12.5", then "12,5"; 3 becomes "3.0000", then "3.",
    // then "3".
    QString t = QString::number(a.rounded(4).toDouble(), 'f', 4);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t.replace(u'.', u',');
}

// Spells a non-negative whole number as run-together Turkish words, three digits at a time from
// the trillions down.
QString words(qint64 n)
{
    static const char* units[] = {"", "bir", "iki", "üç", "dört", "beş", "altı", "yedi", "sekiz", "dokuz"};
    static const char* tens[] = {"", "on", "yirmi", "otuz", "kırk", "elli", "altmış", "yetmiş", "seksen", "doksan"};
    static const char* suffix[] = {"trilyon", "milyar", "milyon", "bin", ""};
    // Left-pads to fifteen digits so that each of the five groups of three lines up with its
    // suffix; right(15) keeps only the lowest fifteen digits of a longer number.
    const QString digits = QStringLiteral("%1").arg(n, 15, 10, QLatin1Char('0')).right(15);
    QString out;
    for (int g = 0; g < 5; ++g) {
        const int h = digits[g * 3].digitValue(), t = digits[g * 3 + 1].digitValue(), u = digits[g * 3 + 2].digitValue();
        const int value = h * 100 + t * 10 + u;
        // A zero group adds nothing, so 0 gives an empty string and 1000005 skips the thousands
        // entirely.
        if (value == 0)
            continue;
        // One thousand is said as a bare "bin", with no "bir" before it.
        if (g == 3 && value == 1) {
            out += QStringLiteral("bin");
            continue;
        }
        // A hundreds digit of 1 gives a bare "yüz", while 2 and above put the digit's word first.
        // Example: 1250 splits into the groups 001 and 250, giving "bin" and then
        // "iki"+"yüz"+"elli", so "binikiyüzelli".
        if (h >= 2)
            out += QString::fromUtf8(units[h]);
        if (h >= 1)
            out += QStringLiteral("yüz");
        out += QString::fromUtf8(tens[t]) + QString::fromUtf8(units[u]) + QString::fromUtf8(suffix[g]);
    }
    return out;
}

} // namespace

// Spells a positive amount as lira and kuruş words for a voucher's written total; zero or negative
// amounts give an empty string.
QString amountInWords(Amount amount)
{
    if (amount.raw() <= 0)
        return {};
    // Lira are the whole units. The remainder below one unit, divided by 100 and rounded, is taken
    // as the kuruş.
    const qint64 lira = amount.raw() / Amount::scale;
    const double fraction = double(amount.raw() % Amount::scale) / 100.0;
    const qint64 kurus = qint64(std::nearbyint(fraction)); // halves to the even neighbour
    // There are three shapes: lira only as "... TL", kuruş only as "... KR", or both with the lira
    // first.
    if (lira > 0 && kurus == 0)
        return words(lira) + QStringLiteral(" TL");
    if (lira == 0)
        return words(kurus) + QStringLiteral(" KR");
    return words(lira) + QStringLiteral(" TL ") + words(kurus) + QStringLiteral(" KR");
}

// Writes each planned stock voucher as one STOKFIS header and its STOKHAREKET lines. Line prices
// come from the plan as they are: the purchase price, or the average cost that book() set for
// issues.
void writeStockVouchers(DemoContext& ctx)
{
    Inserter fis(ctx.db, QStringLiteral("STOKFIS"),
                 QStringLiteral("TARIH,FISNO,ACIKLAMA,ISLEMTIPI,GDEPO,CDEPO,CARIKODU,DTARIH,DNO,TUTAR,TUTARKDV,GTOPLAM,"
                                "VergilerDahilToplam,YAZI,DURUM,KALEM,ADET,KULLANICI,TESLIMALAN,TESLIMEDEN,IskontaOran,"
                                "IskontaTutar,KDV0Tutar,KDV1Tutar,KDV8Tutar,KDV18Tutar,KDV10Tutar,KDV20Tutar,SonTarihKullanici,MODU")
                     .split(u','),
                 true);
    Inserter har(ctx.db, QStringLiteral("STOKHAREKET"),
                 QStringLiteral("FISID,FISNO,TARIH,CKODU,GDEPO,CDEPO,STOKKODU,BIRIM,KDVORAN,ADET,FIYAT,KDVTUTAR,TUTAR,ISLEM,"
                                "TEDEN,TALAN,AYIR,SICIL_NO,KULLANICI,DURUM,E_GIREN,E_CIKAN,SiraNo,IskontaOran,IskontaTutar,"
                                "KDVDahilTutar,SonTarihKullanici,MODU")
                     .split(u','));
    // Voucher numbers start at the successor of "1000000" and take one nextCode step per voucher,
    // in plan order.
    QString number = QStringLiteral("1000000");
    for (const PlanStockVoucher& v : ctx.plan.stockVouchers) {
        number = nextCode(number);
        // Only purchases count as incoming; returns, transfers, consumption and waste are all
        // written as outgoing.
        const QString durum = v.kind == QLatin1String("ALIS") ? QStringLiteral("GIRIS") : QStringLiteral("CIKIS");
        // Lines first in memory: the header carries their totals.
        struct Line { Amount amount, vat; };
        QList<Line> lines;
        Amount total, vatTotal, quantity;
        for (const PlanStockLine& l : v.lines) {
            const int rate = ctx.plan.stocks[l.stock].vatRate;
            // Each line is rounded to four decimals before summing. writeAccounts repeats exactly
            // this rounding, so its monthly payments equal the sum of these headers' grand totals.
            // Example: 2.5 units at 40 gives 100, and a VAT rate of 8 adds 8, for a grand total of
            // 108.
            const Amount amount = (l.quantity * l.price).rounded(4);
            const Amount vat = (amount * Amount::fromDouble(rate / 100.0)).rounded(4);
            lines << Line{amount, vat};
            total += amount;
            vatTotal += vat;
            quantity += l.quantity;
        }
        const Amount grand = (total + vatTotal).rounded(2);
        const QString stamp = ctx.stamp(v.date);
        // The header's insert returns its id, which every line below carries as FISID. DTARIH gets
        // the voucher date only when there is a document number, and the written-out total is cut
        // to 50 characters.
        const int id = fis.insert({v.date, number, v.note, v.kind, v.in, v.out, v.vendor, v.document.isEmpty() ? QVariant() : QVariant(v.date),
                                   v.document, num(total, 4), num(vatTotal, 4), num(grand, 2), num(grand, 2),
                                   amountInWords(grand).left(50), durum, QString::number(v.lines.size()), quantityText(quantity),
                                   stamp, v.receiver, v.deliverer, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, blank(), 0});
        // SiraNo counts the lines from 1 in plan order. A line's VAT-inclusive amount is its own
        // rounded amount plus its own rounded VAT.
        for (int i = 0; i < v.lines.size(); ++i) {
            const PlanStockLine& l = v.lines[i];
            const PlanStock& s = ctx.plan.stocks[l.stock];
            // A line names a warehouse only on the side it moves; the other side stays NULL.
            har.insert({id, number, v.date, v.vendor, v.in.isEmpty() ? QVariant() : QVariant(v.in),
                        v.out.isEmpty() ? QVariant() : QVariant(v.out), s.code, s.unit, s.vatRate, num(l.quantity, 4),
                        num(l.price, 4), num(lines[i].vat, 4), num(lines[i].amount, 4), v.kind, v.deliverer, v.receiver,
                        blank(), blank(), ctx.user, durum, 0.0, 0.0, i + 1, 0.0, 0.0,
                        num(lines[i].amount + lines[i].vat, 4), blank(), 0});
        }
    }
    // finish() runs only after all vouchers are inserted, and its result is stored under the
    // table's name.
    ctx.rows[QStringLiteral("STOKFIS")] = fis.finish();
    ctx.rows[QStringLiteral("STOKHAREKET")] = har.finish();
}

// The tills' guest checks behind a day's sales: the units handed out round the checks, about
// eight units a check, so the checks add up to the voucher.
static void writeChecks(DemoContext& ctx, const PlanProductVoucher& v, Inserter& check, Inserter& checkLine)
{
    // Only whole units count: each quantity is truncated before summing, so a fractional part
    // never appears on a check.
    qint64 units = 0;
    for (const PlanProductLine& l : v.lines)
        units += qint64(l.quantity.toDouble());
    // There is one check per eight units, with at least one check. Units are dealt round-robin:
    // with 20 units n is 2, so units 1, 3, 5… go to the first check and 2, 4, 6… to the second,
    // and each product appears as one count per check.
    const int n = int(std::max<qint64>(1, units / 8));
    QVector<QMap<int, int>> perCheck(n); // product -> units
    int cursor = 0;
    for (const PlanProductLine& l : v.lines)
        for (int u = 0; u < int(l.quantity.toDouble()); ++u)
            perCheck[cursor++ % n][l.product] += 1;
    for (const QMap<int, int>& lines : perCheck) {
        // A check's total is its counts times the products' sale prices. When a voucher has no
        // whole units, one check with a zero total and no lines is still written.
        Amount total;
        for (auto it = lines.cbegin(); it != lines.cend(); ++it)
            total += Amount::fromDouble(it.value()) * ctx.plan.products[it.key()].price;
        const int id = check.insert({v.department, v.date, num(total, 2)});
        for (auto it = lines.cbegin(); it != lines.cend(); ++it)
            checkLine.insert({id, ctx.plan.products[it.key()].code, num(double(it.value()), 4),
                              num(ctx.plan.products[it.key()].price, 4), v.date});
    }
}

// Writes every planned product voucher as URUNFIS and URUNHAR rows, splits sales into checks and
// books one reservation per banquet day. It then adds today's open tables and two future banquet
// bookings.
void writeProductVouchers(DemoContext& ctx)
{
    Inserter fis(ctx.db, QStringLiteral("URUNFIS"),
                 QStringLiteral("TARIH,ISLEMTURU,FISNO,SAAT,NO,CDEPART,SDEPART,PKODU,TOPLAM,ACIKLAMA,KULLANICI,SonTarihKullanici,MODU")
                     .split(u','),
                 true);
    Inserter har(ctx.db, QStringLiteral("URUNHAR"),
                 QStringLiteral("FISID,FISNO,TARIH,SAAT,NO,ISLEMTURU,CDEPART,SDEPART,KODU,ADET,FIYAT,TUTAR,PKODU,KULLANICI,"
                                "SonTarihKullanici,MODU")
                     .split(u','));
    Inserter check(ctx.db, QStringLiteral("A_Adisyon"), {QStringLiteral("DEPKODU"), QStringLiteral("TARIH"), QStringLiteral("TUTAR")}, true);
    Inserter checkLine(ctx.db, QStringLiteral("A_AdsSatir"),
                       {QStringLiteral("ADISYONID"), QStringLiteral("URUNKODU"), QStringLiteral("ADET"), QStringLiteral("FIYAT"), QStringLiteral("TARIH")});
    Inserter reservation(ctx.db, QStringLiteral("B_Rez"), {QStringLiteral("DEPARTMAN"), QStringLiteral("TARIH"), QStringLiteral("ACIKLAMA")});
    static const QMap<QString, QString> departmentName{
        {QStringLiteral("01"), QStringLiteral("Restoran")}, {QStringLiteral("02"), QStringLiteral("Bar")},
        {QStringLiteral("03"), QStringLiteral("Teras")},    {QStringLiteral("04"), QStringLiteral("Banket Salonu")},
        {QStringLiteral("20"), QStringLiteral("Paket Servis")}};
    // Product voucher numbers are plain integers counting up from 1000001, separate from the stock
    // voucher numbering.
    int number = 1000000;
    QDate lastBanquet;
    for (const PlanProductVoucher& v : ctx.plan.productVouchers) {
        ++number;
        // Sales are priced at the product's sale price and treats on the house at zero. Every
        // other kind, such as staff meals and waste, is priced at the product's cost from
        // ctx.productCost, rounded to four decimals.
        auto priceOf = [&](int product) {
            if (v.kind == QLatin1String("SATIS"))
                return ctx.plan.products[product].price;
            if (v.kind == QLatin1String("IKRAM"))
                return Amount();
            return ctx.productCost[product].rounded(4);
        };
        Amount total;
        // The header total sums the line amounts, each rounded to four decimals, and is then
        // written rounded to two.
        for (const PlanProductLine& l : v.lines)
            total += (l.quantity * priceOf(l.product)).rounded(4);
        // Sales get a late-evening time; every other kind gets an afternoon time.
        const QString time = v.kind == QLatin1String("SATIS") ? QStringLiteral("23:45:00") : QStringLiteral("15:30:00");
        // An unknown department code gives an empty name here, because QMap::value returns a
        // default QString.
        const QString note = v.note.isEmpty() ? QStringLiteral("Günlük satış - %1").arg(departmentName.value(v.department)) : v.note;
        const QString stamp = ctx.stamp(v.date);
        const int id = fis.insert({v.date, v.kind, number, time, blank(), v.warehouse, v.department, v.person, num(total, 2),
                                   note, stamp, blank(), 0});
        for (int i = 0; i < v.lines.size(); ++i) {
            const PlanProductLine& l = v.lines[i];
            const Amount price = priceOf(l.product);
            har.insert({id, number, v.date, time, blank(), v.kind, v.warehouse, v.department, ctx.plan.products[l.product].code,
                        num(l.quantity, 4), num(price, 4), num(l.quantity * price, 4), v.person, stamp, blank(), 0});
        }
        // Banquet sales in department 04 get no checks; they appear as reservations instead.
        if (v.kind == QLatin1String("SATIS") && v.department != QLatin1String("04"))
            writeChecks(ctx, v, check, checkLine);
        // A banquet's set menu can fall into several vouchers on the same date, one per warehouse,
        // so lastBanquet keeps it to one reservation. The guest count is the first line's
        // quantity, because the plan gives every banquet line the same guest count.
        if (v.department == QLatin1String("04") && v.date != lastBanquet) {
            lastBanquet = v.date;
            reservation.insert({v.department, v.date, QStringLiteral("Düğün yemeği - %1 kişi").arg(int(v.lines.first().quantity.toDouble()))});
        }
    }
    // Tonight's open tables and the banquets booked ahead.
    Inserter open(ctx.db, QStringLiteral("ADISYON"), {QStringLiteral("DEPKODU"), QStringLiteral("TARIH"), QStringLiteral("TUTAR")});
    // Four open tables dated today: three in department 01 and one in 02, at 420, 735, 1050 and
    // 1365.
    for (int i = 0; i < 4; ++i)
        open.insert({i < 3 ? QStringLiteral("01") : QStringLiteral("02"), ctx.plan.today, num(420.0 + 315.0 * i, 2)});
    // This finds the first Saturday strictly after today; if today is a Saturday, that is a week
    // later. The second booking falls two weeks after it.
    QDate next = ctx.plan.today.addDays(1);
    while (next.dayOfWeek() != 6)
        next = next.addDays(1);
    reservation.insert({QStringLiteral("04"), next, QStringLiteral("Nişan yemeği - 90 kişi")});
    reservation.insert({QStringLiteral("04"), next.addDays(14), QStringLiteral("Şirket yemeği - 140 kişi")});
    ctx.rows[QStringLiteral("URUNFIS")] = fis.finish();
    ctx.rows[QStringLiteral("URUNHAR")] = har.finish();
    ctx.rows[QStringLiteral("A_Adisyon")] = check.finish();
    ctx.rows[QStringLiteral("A_AdsSatir")] = checkLine.finish();
    ctx.rows[QStringLiteral("ADISYON")] = open.finish();
    ctx.rows[QStringLiteral("B_Rez")] = reservation.finish();
}

// Writes vendor ledger rows into SATCISL and staff ledger rows into PERSISL, using the same column
// list for both.
void writeAccounts(DemoContext& ctx)
{
    const QStringList columns = QStringLiteral("KODU,TARIH,FISID,DEPT,ENO,BORC,ALACAK,ACIKLAMA,KULLANICI,SonTarihKullanici,MODU").split(u',');
    Inserter satcisl(ctx.db, QStringLiteral("SATCISL"), columns);
    // Each vendor: the balance carried over, then the payment of every closed month's invoices.
    int receipt = 0;
    const QDate opening = ctx.plan.start.addDays(-1);
    int n = 0;
    for (const catalog::Vendor& vendor : catalog::vendors()) {
        const QString code = QString::fromUtf8(vendor.code);
        // The carried-over balance is a credit dated the day before the plan starts. The first
        // vendor gets 4500 + 2750 × 1 = 7250, and every seventh vendor gets 4500 because n % 7 is
        // 0.
        satcisl.insert({code, opening, 0, QStringLiteral("01"), QStringLiteral("DEVIR"), 0.0, num(4500.0 + 2750.0 * (++n % 7), 2),
                        QStringLiteral("Önceki dönemden devir"), ctx.stamp(opening), blank(), 0});
        QMap<QDate, Amount> perMonth;
        // Only purchase vouchers from this vendor count. Each is rounded like its STOKFIS grand
        // total and summed under the first day of its month.
        for (const PlanStockVoucher& v : ctx.plan.stockVouchers)
            if (v.kind == QLatin1String("ALIS") && v.vendor == code) {
                Amount sum;
                for (const PlanStockLine& l : v.lines) {
                    const Amount amount = (l.quantity * l.price).rounded(4);
                    sum += amount + (amount * Amount::fromDouble(ctx.plan.stocks[l.stock].vatRate / 100.0)).rounded(4);
                }
                perMonth[QDate(v.date.year(), v.date.month(), 1)] += sum.rounded(2);
            }
        for (auto it = perMonth.cbegin(); it != perMonth.cend(); ++it) {
            // A month's invoices are paid as a debit on the tenth of the next month, and payments
            // that would fall after today are left out. The receipt counter runs across all
            // vendors, so numbers start at 3101 and never repeat.
            const QDate paid = it.key().addMonths(1).addDays(9);
            if (paid > ctx.plan.today)
                continue;
            satcisl.insert({code, paid, 0, QStringLiteral("01"), QStringLiteral("DEKONT-%1").arg(3100 + ++receipt),
                            num(it.value(), 2), 0.0,
                            QStringLiteral("%1 ayı ödemesi").arg(QLocale(QLocale::Turkish).monthName(it.key().month())),
                            ctx.stamp(paid), blank(), 0});
        }
    }
    Inserter persisl(ctx.db, QStringLiteral("PERSISL"), columns);
    // Salary advances to a few of the staff, paid back from the next salary.
    int advance = 0;
    // Advances are given 8, 17, 26, 35 and 44 days after the plan start, for 2500, 3500, 4500,
    // 2500 and 3500, numbered AV-001 to AV-005.
    for (const char* person : {"P004", "P007", "P011", "P012", "P015"}) {
        const QDate given = ctx.plan.start.addDays(8 + 9 * advance);
        const double amount = 2500.0 + 1000.0 * (advance % 3);
        ++advance;
        persisl.insert({QString::fromLatin1(person), given, 0, QStringLiteral("01"), QStringLiteral("AV-%1").arg(advance, 3, 10, QLatin1Char('0')),
                        num(amount, 4), 0.0, QStringLiteral("Maaş avansı"), ctx.stamp(given), blank(), 0});
        // The repayment falls on the first day of the month after the advance. It is written only
        // if that day is not after today, as a credit with the matching MS number.
        const QDate deducted = QDate(given.year(), given.month(), 1).addMonths(1);
        if (deducted <= ctx.plan.today)
            persisl.insert({QString::fromLatin1(person), deducted, 0, QStringLiteral("01"), QStringLiteral("MS-%1").arg(advance, 3, 10, QLatin1Char('0')),
                            0.0, num(amount, 4), QStringLiteral("Maaştan kesinti"), ctx.stamp(deducted), blank(), 0});
    }
    ctx.rows[QStringLiteral("SATCISL")] = satcisl.finish();
    ctx.rows[QStringLiteral("PERSISL")] = persisl.finish();
}

} // namespace zs::demo
