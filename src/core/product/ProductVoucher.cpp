/*
 * Stores product vouchers as a URUNFIS header row plus URUNHAR line rows, and hands out their
 * numbers. An insert or update takes the number lock, then checks or picks a FISNO, recomputes the
 * line amounts and writes the header. It then deletes the voucher's lines and inserts them all
 * again in bulk. A WriteScope either joins the caller's transaction or opens its own writer
 * transaction. Loading reads the header, then the lines in ID order. productBalance sums the
 * lines, counting production as plus and every other type as minus.
 */
#include "product/ProductVoucher.h"

#include "db/BulkWriter.h"
#include "db/Database.h"
#include "db/SqlNames.h"
#include "records/RecordEngine.h"
#include "services/Session.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <limits>

namespace zs::product {

namespace ProductVoucherTypes {
const QStringList& all()
{
    static const QStringList types{sale, unpaid, complimentary, staffMeal, waste, production};
    return types;
}

bool isType(const QString& type)
{
    return all().contains(type);
}

// Any type other than a sale, unpaid or complimentary takes the cost, including a text that is not
// one of the six types.
Amount linePrice(const QString& type, Amount salePrice, Amount cost)
{
    if (type == sale)
        return salePrice;
    if (type == unpaid || type == complimentary)
        return {};
    return cost;
}
} // namespace ProductVoucherTypes

namespace {

QVariant dateOrNull(const QDate& d)
{
    // An invalid date is bound as a typed null QDate, so the column receives NULL.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

double figure(Amount a, int places)
{
    // Header figures use two places (TOPLAM), line figures four; rounding happens here, before the
    // value becomes a double for binding.
    return a.rounded(places).toDouble();
}

// The header columns a write binds, by column; MODU 0 releases any edit lock.
QVariantMap headerValues(const ProductVoucher& v)
{
    // TOPLAM is worked out from the lines here rather than read from the voucher. The header's NO
    // is always "1", and SAAT and ACIKLAMA are cut to 20 and 150 characters.
    return {{QStringLiteral("TARIH"), dateOrNull(v.tarih)},
            {QStringLiteral("ISLEMTURU"), v.islemTuru},
            {QStringLiteral("FISNO"), v.fisNo},
            {QStringLiteral("SAAT"), v.saat.left(20)},
            {QStringLiteral("NO"), QStringLiteral("1")},
            {QStringLiteral("CDEPART"), v.cdepart},
            {QStringLiteral("TOPLAM"), figure(productVoucherTotal(v), 2)},
            {QStringLiteral("PKODU"), v.pkodu},
            {QStringLiteral("SDEPART"), v.sdepart},
            {QStringLiteral("KULLANICI"), v.kullanici},
            {QStringLiteral("ACIKLAMA"), v.aciklama.left(150)},
            {QStringLiteral("SonTarihKullanici"), v.sonTarihKullanici},
            {QStringLiteral("MODU"), 0}};
}

} // namespace

void writeProductVoucherLines(Database& db, const ProductVoucher& v, const QString& savedAt)
{
    // Every write replaces all of the voucher's lines; the delete must come before the inserts, or
    // the old lines would stay beside the new.
    db.exec(QStringLiteral("DELETE FROM URUNHAR WHERE FISID = :id"), {{QStringLiteral("id"), v.id}});
    // In bulk: an imported day of a till holds thousands of lines.
    using Type = BulkWriter::Type;
    // The values passed to add() further down must follow this column order one to one.
    BulkWriter lines = BulkWriter::insert(
        db, QStringLiteral("URUNHAR"),
        {{QStringLiteral("TARIH"), Type::Date},     {QStringLiteral("SAAT"), Type::Text},
         {QStringLiteral("\"NO\""), Type::Text},    {QStringLiteral("ISLEMTURU"), Type::Text},
         {QStringLiteral("CDEPART"), Type::Text},   {QStringLiteral("KODU"), Type::Text},
         {QStringLiteral("ADET"), Type::Number},    {QStringLiteral("FIYAT"), Type::Number},
         {QStringLiteral("TUTAR"), Type::Number},   {QStringLiteral("PKODU"), Type::Text},
         {QStringLiteral("SDEPART"), Type::Text},   {QStringLiteral("FISID"), Type::Integer},
         {QStringLiteral("KULLANICI"), Type::Text}, {QStringLiteral("FISNO"), Type::Integer},
         {QStringLiteral("SonTarihKullanici"), Type::Text}, {QStringLiteral("MODU"), Type::Integer}});
    const QString time = (savedAt.isEmpty() ? v.saat : savedAt).left(20);
    for (const ProductVoucherLine& l : v.lines)
        lines.add({dateOrNull(v.tarih), time, v.no.left(20), v.islemTuru, v.cdepart, l.kodu, figure(l.adet, 4),
                   figure(l.fiyat, 4), figure(l.tutar, 4), v.pkodu, v.sdepart, v.id, v.kullanici, v.fisNo,
                   v.sonTarihKullanici, 0});
    lines.flush();
}

// The lock of the record flow's code check, so the editor's saves queue with production's.
void lockProductVoucherNumbers(Database& db)
{
    lockCodes(db, QStringLiteral("URUNFIS"));
}

namespace {

// Joins the caller's transaction, or opens one when there is none. A refusal inside the caller's
// transaction must leave it usable, so a joined scope never rolls back.
class WriteScope {
public:
    explicit WriteScope(Database& db)
    {
        if (db.inTransaction())
            db.takeWriteLock();
        else
            m_own.emplace(db, Transaction::Mode::Writer);
    }
    // A joined scope leaves the commit to the caller's transaction.
    void commit()
    {
        if (m_own)
            m_own->commit();
    }

private:
    std::optional<Transaction> m_own;
};

// The first number from `from` on that no voucher holds.
int firstFreeNumber(Database& db, qint64 from)
{
    // A start outside 1..INT_MAX falls back to firstProductVoucherNumber (1000001).
    if (from > std::numeric_limits<int>::max() || from < 1)
        from = firstProductVoucherNumber;
    if (!productVoucherNumberTaken(db, int(from)))
        return int(from);
    // The end of the run of used numbers that starts at `from`, counted wide: the run may end at
    // the largest number the column holds.
    const qint64 gap = db.scalar(QStringLiteral("SELECT MIN(F.FISNO + CAST(1 AS BIGINT)) FROM URUNFIS F WHERE "
                                                "F.FISNO >= :f AND NOT EXISTS (SELECT 1 FROM URUNFIS G WHERE "
                                                "G.FISNO = F.FISNO + CAST(1 AS BIGINT))"),
                                 {{QStringLiteral("f"), int(from)}})
                           .toLongLong();
    // Example: with 1000001 to 1000003 used and `from` 1000001, the query gives 1000004. When the
    // run reaches the largest int, the search starts again from 1.
    return gap <= std::numeric_limits<int>::max() ? int(gap) : firstFreeNumber(db, 1);
}

} // namespace

QString voucherTime(const QTime& time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

std::optional<int> parseProductVoucherNumber(const QString& text)
{
    // At most ten characters, since the largest int has ten digits. Only ASCII digits pass, so
    // signs, inner spaces and decimal points are refused. "0" and "2147483648" are refused by the
    // range check.
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 10)
        return std::nullopt;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const qint64 n = t.toLongLong();
    if (n < 1 || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(n);
}

bool productVoucherNumberTaken(Database& db, int fisNo, int exceptId)
{
    // `exceptId` lets an edited voucher keep its own number.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM URUNFIS WHERE FISNO = :no AND ID <> :id"),
                     {{QStringLiteral("no"), fisNo}, {QStringLiteral("id"), exceptId}})
               .toInt() > 0;
}

int nextProductVoucherNumber(Database& db)
{
    // The newest voucher is the one with the highest ID, not the one with the highest number. If
    // the last save typed 500, the next proposal starts its search at 501. A NULL or missing
    // number starts the search at 1000001.
    const QVariant newest = db.scalar(QStringLiteral("SELECT FISNO FROM URUNFIS ORDER BY ID DESC LIMIT 1"));
    if (!newest.isValid() || newest.isNull())
        return firstFreeNumber(db, firstProductVoucherNumber);
    return firstFreeNumber(db, newest.toLongLong() + 1);
}

void recomputeProductVoucher(ProductVoucher& v)
{
    // Each amount is rounded to four places: 1.5 × 2.12345 = 3.185175 becomes 3.1852.
    for (ProductVoucherLine& l : v.lines)
        l.tutar = (l.adet * l.fiyat).rounded(4);
}

Amount productVoucherTotal(const ProductVoucher& v)
{
    Amount total;
    for (const ProductVoucherLine& l : v.lines)
        total += l.tutar;
    // The line amounts are already rounded, and the sum is rounded once more to two places: 1.0004
    // + 1.0004 = 2.0008 gives 2.00.
    return total.rounded(2);
}

bool insertProductVoucher(Database& db, ProductVoucher& v, const QString& savedAt)
{
    WriteScope tx(db);
    // The lock comes before the number is checked and is held until the transaction ends, so two
    // saves cannot both pass the check for one number.
    lockProductVoucherNumbers(db);
    // A zero number takes the next free one. A given number that is taken returns false before
    // anything is written, and the scope never commits.
    if (v.fisNo == 0)
        v.fisNo = nextProductVoucherNumber(db);
    else if (productVoucherNumberTaken(db, v.fisNo))
        return false;
    recomputeProductVoucher(v);
    const QVariantMap values = headerValues(v);
    QStringList columns, holders;
    // Columns and placeholders are built in the same loop over the map's sorted keys, so they stay
    // paired.
    for (auto it = values.begin(); it != values.end(); ++it) {
        columns << sqlColumn(it.key());
        holders << u':' + it.key();
    }
    // The ID must be known before the lines are written, since every line carries it as FISID.
    v.id = db.insertReturningId(QStringLiteral("INSERT INTO URUNFIS (%1) VALUES (%2) RETURNING ID")
                                    .arg(columns.join(QStringLiteral(", ")), holders.join(QStringLiteral(", "))),
                                values);
    writeProductVoucherLines(db, v, savedAt);
    tx.commit();
    return true;
}

bool insertProductVoucher(Session& session, ProductVoucher& v)
{
    // One clock reading serves the date and the time, so the two agree. The lines are stamped with
    // the save time even when the caller gave its own SAAT.
    const QDateTime now = session.clock().now();
    if (v.kullanici.isEmpty())
        v.kullanici = session.stamp();
    if (!v.tarih.isValid())
        v.tarih = now.date();
    const QString time = voucherTime(now.time());
    if (v.saat.isEmpty())
        v.saat = time;
    return insertProductVoucher(session.db(), v, time);
}

bool updateProductVoucher(Database& db, ProductVoucher& v, const QString& savedAt)
{
    WriteScope tx(db);
    lockProductVoucherNumbers(db);
    // The voucher's own ID is excluded, so keeping an unchanged number passes.
    if (productVoucherNumberTaken(db, v.fisNo, v.id))
        return false;
    recomputeProductVoucher(v);
    QVariantMap values = headerValues(v);
    QStringList sets;
    for (auto it = values.begin(); it != values.end(); ++it)
        sets << sqlColumn(it.key()) + QStringLiteral(" = :") + it.key();
    // ID is added after the SET list is built, so it binds only the WHERE clause and is not
    // rewritten.
    values.insert(QStringLiteral("ID"), v.id);
    db.exec(QStringLiteral("UPDATE URUNFIS SET %1 WHERE ID = :ID").arg(sets.join(QStringLiteral(", "))), values);
    writeProductVoucherLines(db, v, savedAt);
    tx.commit();
    return true;
}

std::optional<ProductVoucher> loadProductVoucher(Database& db, int id)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM URUNFIS WHERE ID = :id"), {{QStringLiteral("id"), id}});
    if (!q.next())
        return std::nullopt;
    const QSqlRecord r = q.record();
    ProductVoucher v;
    v.id = id;
    v.fisNo = r.value(QStringLiteral("FISNO")).toInt();
    v.tarih = dateValue(r.value(QStringLiteral("TARIH")));
    v.saat = r.value(QStringLiteral("SAAT")).toString();
    v.no = r.value(QStringLiteral("NO")).toString();
    v.islemTuru = r.value(QStringLiteral("ISLEMTURU")).toString();
    v.cdepart = r.value(QStringLiteral("CDEPART")).toString();
    v.sdepart = r.value(QStringLiteral("SDEPART")).toString();
    v.pkodu = r.value(QStringLiteral("PKODU")).toString();
    v.aciklama = r.value(QStringLiteral("ACIKLAMA")).toString();
    v.kullanici = r.value(QStringLiteral("KULLANICI")).toString();
    v.sonTarihKullanici = r.value(QStringLiteral("SonTarihKullanici")).toString();
    // Releases the header query before the lines are read.
    q.finish();
    // The MIN subquery gives one name per line even when a product code is on several URUN rows.
    QSqlQuery lines = db.exec(QStringLiteral("SELECT KODU, (SELECT MIN(ADI) FROM URUN WHERE URUN.KODU = URUNHAR.KODU), "
                                             "ADET, FIYAT, TUTAR FROM URUNHAR WHERE FISID = :id ORDER BY ID"),
                              {{QStringLiteral("id"), id}});
    while (lines.next())
        v.lines.append({lines.value(0).toString(), lines.value(1).toString(), Amount::fromVariant(lines.value(2)),
                        Amount::fromVariant(lines.value(3)), Amount::fromVariant(lines.value(4))});
    return v;
}

void deleteProductVoucher(Database& db, int id)
{
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM URUNHAR WHERE FISID = :id"), {{QStringLiteral("id"), id}});
    db.exec(QStringLiteral("DELETE FROM URUNFIS WHERE ID = :id"), {{QStringLiteral("id"), id}});
    tx.commit();
}

Amount productBalance(Database& db, const QString& depot, const QString& code, const QDate& asOf)
{
    // The optional date condition is appended to a fixed text, so only two query texts are ever
    // run. Example: URETIM 10, SATIS 3 and ZAYII 1 give 6.
    static const QString balance = QStringLiteral(
        "SELECT COALESCE(SUM(CASE WHEN ISLEMTURU = 'URETIM' THEN ADET ELSE -ADET END), 0) FROM URUNHAR "
        "WHERE KODU = :k AND CDEPART = :d");
    QVariantMap params{{QStringLiteral("k"), code}, {QStringLiteral("d"), depot}};
    if (asOf.isValid())
        params.insert(QStringLiteral("t"), asOf);
    QSqlQuery& q = db.execCached(asOf.isValid() ? balance + QStringLiteral(" AND TARIH <= :t") : balance, params);
    // With no result row the balance is zero.
    const Amount result = q.next() ? Amount::fromVariant(q.value(0)) : Amount();
    q.finish();
    return result;
}

} // namespace zs::product
