/*
 * Fills a period database with a large, reproducible load of warehouses, vendors, stock cards and
 * stock vouchers with their lines, to give the program volume to work on. generateScaleData takes
 * every random choice from one generator seeded from the options, so equal options give equal
 * data, and it does all its writes inside one transaction. Rows go through BulkInsert, which
 * gathers the values of many rows and sends them as one multi-row INSERT. Its flush() sends the
 * remainder and must be called before the object goes out of scope, since held rows are never sent
 * otherwise.
 */
#include "demo/ScaleData.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "services/Amount.h"

#include <QDate>
#include <QSqlQuery>

#include <algorithm>
#include <random>
#include <vector>

namespace zs::demo {

namespace {

// The first eight warehouses take these names. Later ones are called "Depo" followed by their
// code.
const char* const warehouseNames[] = {"Ana Depo", "Mutfak", "Bar", "Pastane", "Soğuk Oda", "Banket", "Kat Ofisi",
                                      "Personel Mutfağı"};
// Each stock card draws its unit and its VAT rate uniformly from these two tables.
const char* const units[] = {"KG", "LT", "AD", "PK"};
const int vatRates[] = {1, 8, 10, 20};

// Inserts rows in multi-row statements: one round trip per `perStatement` rows on either engine.
class BulkInsert {
public:
    // head is the INSERT INTO part with its column list, and columns must equal that list's
    // length. The full-size statement is prepared once here and reused for every full batch.
    BulkInsert(Database& db, QString head, int columns, int perStatement)
        : m_db(db), m_head(std::move(head)), m_columns(columns), m_per(perStatement)
    {
        m_full = m_db.prepare(sql(m_per));
    }

    // row must hold exactly `columns` values, because they are appended flat. A batch is sent when
    // the flat list reaches perStatement × columns values, e.g. 100 × 4 = 400 for the vendors.
    void add(const QVariantList& row)
    {
        m_rows.append(row);
        if (m_rows.size() == m_per * m_columns)
            run(m_full, m_per);
    }

    // The remainder needs its own statement sized to it: 250 rows at 100 per statement leave 50,
    // which are sent with a 50-row statement prepared here.
    void flush()
    {
        if (m_rows.isEmpty())
            return;
        const int n = int(m_rows.size()) / m_columns;
        QSqlQuery tail = m_db.prepare(sql(n));
        run(tail, n);
    }

private:
    // For 3 columns and 2 rows this builds head + " VALUES (?,?,?),(?,?,?)".
    QString sql(int rows) const
    {
        QString one = QStringLiteral("(");
        for (int c = 0; c < m_columns; ++c)
            one += c ? QStringLiteral(",?") : QStringLiteral("?");
        one += u')';
        QStringList all;
        for (int r = 0; r < rows; ++r)
            all << one;
        return m_head + QStringLiteral(" VALUES ") + all.join(u',');
    }

    // Placeholders are bound by position, row after row, so held value i goes to placeholder i.
    // The held values are cleared once the statement has run.
    void run(QSqlQuery& q, int rows)
    {
        for (int i = 0; i < rows * m_columns; ++i)
            q.bindValue(i, m_rows.at(i));
        m_db.execPrepared(q);
        m_rows.clear();
    }

    Database& m_db;
    QString m_head;
    int m_columns;
    int m_per;
    QSqlQuery m_full;
    QVariantList m_rows;
};

struct Card {
    QString code;
    QString unit;
    int vat;
    double basePrice;
};

// A QVariant typed as QString but given no value. Line rows pass it for a warehouse side the
// voucher does not use, while the header gets empty text there.
QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }

} // namespace

void generateScaleData(Database& period, const ScaleOptions& o, const Progress& progress)
{
    // Warehouse counts outside 2 to 99 are rejected. The two-digit codes cap the count at 99, and
    // transfers, consumption and some purchases pick from the warehouses after the first, which
    // needs at least two.
    if (o.lines <= 0 || o.stockCards <= 0 || o.warehouses < 2 || o.warehouses > 99 || o.years <= 0)
        throw UserError(QStringLiteral("Geçersiz ölçek seçenekleri."));
    // Every draw below comes from this generator in a fixed order, so adding or moving a draw
    // changes all the data that follows it.
    std::mt19937 rng(o.seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

    Transaction tx(period);
    const QString stamp = QStringLiteral("01.01.2025 DEMO: Ölçek verisi");

    QStringList depots;
    for (int w = 0; w < o.warehouses; ++w) {
        const QString code = QStringLiteral("%1").arg(w + 1, 2, 10, QLatin1Char('0'));
        depots << code;
        // An existing warehouse code is not inserted again, but it still enters depots and so
        // receives vouchers.
        if (period.scalar(QStringLiteral("SELECT COUNT(*) FROM DEPO WHERE KODU = :k"), {{QStringLiteral("k"), code}}).toInt())
            continue;
        const QString name = w < 8 ? QString::fromUtf8(warehouseNames[w]) : QStringLiteral("Depo %1").arg(code);
        period.exec(QStringLiteral("INSERT INTO DEPO (KODU, ADI, KULLANICI, MODU) VALUES (:k, :a, :u, 0)"),
                    {{QStringLiteral("k"), code}, {QStringLiteral("a"), name}, {QStringLiteral("u"), stamp}});
    }

    // Purchases and returns draw their vendor from these twenty codes, OLC001 to OLC020.
    const int vendors = 20;
    {
        BulkInsert ins(period, QStringLiteral("INSERT INTO SATICI (KODU, UNVANI, KULLANICI, MODU)"), 4, 100);
        for (int v = 1; v <= vendors; ++v)
            ins.add({QStringLiteral("OLC%1").arg(v, 3, 10, QLatin1Char('0')), QStringLiteral("Ölçek Tedarikçi %1").arg(v),
                     stamp, 0});
        ins.flush();
    }

    std::vector<Card> cards;
    {
        BulkInsert ins(period,
                       QStringLiteral("INSERT INTO STOK (STOKKODU, STOKADI, GRUP, BIRIM, KDVORAN, AFIYAT, SFIYAT, TARIH, "
                                      "KULLANICI, MODU)"),
                       10, 200);
        for (int c = 1; c <= o.stockCards; ++c) {
            // Card codes run from OLC000001 upward. basePrice (2 to 400, two decimals) is kept
            // only in memory as the start for line prices, while the card itself is written with
            // zero prices.
            Card card{QStringLiteral("OLC%1").arg(c, 6, 10, QLatin1Char('0')), QString::fromLatin1(units[pick(4)]),
                      vatRates[pick(4)], roundToScale(uniform(2.0, 400.0), 2)};
            cards.push_back(card);
            ins.add({card.code, QStringLiteral("Ölçek Malzeme %1").arg(c), QString(), card.unit, card.vat, 0.0, 0.0,
                     QDate(2015, 1, 1), stamp, 0});
        }
        ins.flush();
    }

    // Voucher dates over the years, in order, so voucher numbers grow with time.
    const QDate last(2025, 12, 31);
    // With years = 1 this runs from 2025-01-01 to 2025-12-31, so days = 365.
    const QDate first = last.addYears(-o.years).addDays(1);
    const qint64 days = first.daysTo(last) + 1;
    // Without a voucher count, lines / 12 vouchers are made: 1,200,000 lines give 100,000
    // vouchers. With one, e.g. 1,000 vouchers for 5,000 lines, the average is max(8, 5) = 8, so a
    // voucher holds 1 to 15 lines.
    const int voucherCount = std::max(1, o.vouchers > 0 ? o.vouchers : o.lines / 12);
    // Lines per voucher vary by up to seven either side of the average (twelve unless asked).
    const int averageLines = std::max(8, o.vouchers > 0 ? o.lines / voucherCount : 12);
    std::vector<qint64> offsets(static_cast<size_t>(voucherCount), 0);
    for (auto& d : offsets)
        d = std::uniform_int_distribution<qint64>(0, days - 1)(rng);
    std::sort(offsets.begin(), offsets.end());

    // IDs continue after the highest existing voucher, and each voucher number is its ID as text.
    const int firstId = period.scalar(QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM STOKFIS")).toInt() + 1;
    BulkInsert headers(period,
                       QStringLiteral("INSERT INTO STOKFIS (ID, TARIH, FISNO, ACIKLAMA, ISLEMTIPI, GDEPO, CDEPO, CARIKODU, "
                                      "TUTAR, TUTARKDV, GTOPLAM, VergilerDahilToplam, DURUM, KALEM, ADET, KULLANICI, "
                                      "IskontaOran, IskontaTutar, MODU)"),
                       19, 100);
    BulkInsert lines(period,
                     QStringLiteral("INSERT INTO STOKHAREKET (FISID, FISNO, SiraNo, TARIH, STOKKODU, CKODU, GDEPO, CDEPO, "
                                    "ADET, FIYAT, TUTAR, BIRIM, DURUM, KDVORAN, KDVTUTAR, KDVDahilTutar, ISLEM, E_GIREN, "
                                    "E_CIKAN, IskontaOran, IskontaTutar, KULLANICI)"),
                     22, 100);

    qint64 written = 0;
    const qint64 total = o.lines;
    // The loop stops once o.lines lines are written, even with vouchers left. If the vouchers run
    // out first, fewer lines are written.
    for (int v = 0; v < voucherCount && written < total; ++v) {
        const QDate date = first.addDays(offsets[size_t(v)]);
        // age lies in [0, 1), so list prices climb from the base price to just under 1.6 times it
        // by the last day.
        const double age = double(offsets[size_t(v)]) / double(days); // prices drift upwards over the years
        // The roll splits the types as follows: 0–29 purchase (30%), 30–51 transfer from the main
        // warehouse (22%), 52–91 consumption (40%), 92–97 waste from any warehouse (6%), and 98–99
        // return from the main warehouse (2%).
        const int roll = pick(100);
        QString type, gdepo, cdepo, vendor;
        if (roll < 30) {
            type = QStringLiteral("ALIS");
            // Four purchases in five go to the main warehouse, the rest to one of the others.
            gdepo = pick(5) ? depots[0] : depots[1 + pick(int(depots.size()) - 1)];
            vendor = QStringLiteral("OLC%1").arg(1 + pick(vendors), 3, 10, QLatin1Char('0'));
        } else if (roll < 52) {
            type = QStringLiteral("TRANSFER");
            cdepo = depots[0];
            gdepo = depots[1 + pick(int(depots.size()) - 1)];
        } else if (roll < 92) {
            type = QStringLiteral("TUKETIM");
            cdepo = depots[1 + pick(int(depots.size()) - 1)];
        } else if (roll < 98) {
            type = QStringLiteral("ZAYII");
            cdepo = depots[pick(int(depots.size()))];
        } else {
            type = QStringLiteral("IADE");
            cdepo = depots[0];
            vendor = QStringLiteral("OLC%1").arg(1 + pick(vendors), 3, 10, QLatin1Char('0'));
        }
        const bool purchase = type == QLatin1String("ALIS");
        const QString durum = purchase ? QStringLiteral("GIRIS") : QStringLiteral("CIKIS");
        const int id = firstId + v;
        const QString fisno = QString::number(id);
        // The line count is clipped to the lines still owed, so the total stops exactly at
        // o.lines.
        const int count = int(std::min<qint64>(averageLines - 7 + pick(15), total - written));
        Amount sumTutar, sumKdv, sumAdet;
        for (int n = 0; n < count; ++n) {
            const Card& card = cards[size_t(pick(int(cards.size())))];
            const double listPrice = card.basePrice * (1.0 + 0.6 * age);
            const Amount adet = Amount::fromDouble(roundToScale(purchase ? uniform(5, 60) : uniform(0.2, 6), 3));
            // Purchases carry the invoice price; issues the price the screen proposed, which the
            // costing corrects.
            const Amount fiyat = Amount::fromDouble(roundToScale(listPrice * (purchase ? uniform(0.9, 1.1) : 1.0), 2));
            const Amount tutar = adet * fiyat;
            // VAT is tutar × rate / 100 in Amount arithmetic: 150.00 at 8% gives 12.00.
            const Amount kdv = tutar * Amount::fromRaw(int64_t(card.vat) * Amount::scale) / Amount::fromRaw(100 * Amount::scale);
            sumTutar += tutar;
            sumKdv += kdv;
            sumAdet += adet;
            lines.add({id, fisno, n + 1, date, card.code, vendor, gdepo.isEmpty() ? nullText() : QVariant(gdepo),
                       cdepo.isEmpty() ? nullText() : QVariant(cdepo), adet.toDouble(), fiyat.toDouble(),
                       tutar.toDouble(), card.unit, durum, card.vat, kdv.toDouble(), (tutar + kdv).toDouble(), type, 0.0,
                       0.0, 0.0, 0.0, stamp});
            // Progress is reported every 10,000 lines and once more after the commit.
            if (++written % 10000 == 0 && progress)
                progress(written, total);
        }
        // The grand total is rounded to two decimals and fills both GTOPLAM and
        // VergilerDahilToplam. KALEM takes the line count as text and ADET the quantity total in
        // Turkish number format.
        const Amount gtoplam = (sumTutar + sumKdv).rounded(2);
        headers.add({id, date, fisno, QStringLiteral("Ölçek verisi"), type, gdepo, cdepo, vendor, sumTutar.toDouble(),
                     sumKdv.toDouble(), gtoplam.toDouble(), gtoplam.toDouble(), durum, QString::number(count),
                     formatTurkish(sumAdet, 3), stamp, 0.0, 0.0, 0});
    }
    // Both inserters are flushed before the commit, since rows still held back would not reach the
    // database otherwise.
    headers.flush();
    lines.flush();
    // The STOKFIS IDs were given explicitly, so on PostgreSQL the key sequence is moved past them,
    // letting later inserts that rely on it avoid these IDs.
    if (period.dialect().isPostgres())
        // Voucher keys were given explicitly: move the key sequence past them.
        period.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('stokfis', 'id'), "
                                   "(SELECT COALESCE(MAX(ID), 1) FROM STOKFIS))"));
    tx.commit();
    if (progress)
        progress(written, total);
}

} // namespace zs::demo
