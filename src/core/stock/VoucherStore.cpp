/*
 * Reads and writes stock vouchers: the header in STOKFIS and the lines in STOKHAREKET, plus the
 * helpers that propose and lock voucher numbers and take the snapshot an edit is compared against.
 * The header sets the order of calls: lockVoucherNumber comes before the first write.
 * headerValues, fed by totalsOf, supplies the values for insertHeader or updateHeader, and
 * writeLines follows. None of the writers opens a transaction; each runs inside the caller's.
 * Production vouchers (ISLEMTIPI 'URETIM') share the table but not the numbering, so the
 * taken-number check and the proposal both leave them out.
 */
#include "stock/VoucherStore.h"

#include "db/BulkWriter.h"
#include "db/Database.h"
#include "services/NextCode.h"
#include "stock/StockVoucherKind.h"

#include <QSqlQuery>

namespace zs::stock {

namespace {
// The proposal when no numbered non-production voucher exists, or when nextCode answers a blank
// code.
const QString firstNumber = QStringLiteral("1000001");

// An empty code is bound as a typed NULL string rather than '', so a missing warehouse is stored
// as NULL.
QVariant codeOrNull(const QString& code)
{
    return code.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(code);
}
// An invalid date, such as one never set, is bound as a typed NULL date instead of an invalid
// QDate.
QVariant dateOrNull(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}
// Rounds before converting to double, so 1.23456 is written as 1.2346 at the default 4 places.
// Grand totals use 2 places and the VAT rate uses 0.
double money(Amount a, int places = 4)
{
    return a.rounded(places).toDouble();
}

// The header as an edit finds it: the fields the editor shows and the two stamps.
const QStringList& snapshotColumns()
{
    // Built once on first call: the voucher kind's field columns, then the two stamps.
    // takeSnapshot reads by position in this order, so the stamps are compared too.
    static const QStringList columns = [] {
        QStringList c;
        for (const FieldDef& f : stockVoucherKind().fields)
            c << f.column;
        return c << QStringLiteral("KULLANICI") << QStringLiteral("SonTarihKullanici");
    }();
    return columns;
}
} // namespace

bool voucherNumberTaken(Database& db, const QString& fisNo, int exceptId)
{
    // exceptId lets an edited voucher keep its own number without counting as a clash.
    return db.scalar(QStringLiteral(
                         "SELECT COUNT(*) FROM STOKFIS WHERE ISLEMTIPI <> 'URETIM' AND FISNO = :no AND ID <> :id"),
                     {{QStringLiteral("no"), fisNo}, {QStringLiteral("id"), exceptId}})
               .toInt() > 0;
}

QString nextVoucherNumber(Database& db)
{
    // The newest voucher that has a number: one written without a number (by a tool outside the
    // program) would otherwise send the proposal back to the first number and past a thousand taken.
    const QVariant newest = db.scalar(QStringLiteral("SELECT FISNO FROM STOKFIS WHERE ISLEMTIPI <> 'URETIM' AND "
                                                     "COALESCE(FISNO, '') <> '' ORDER BY ID DESC LIMIT 1"));
    // No row means there is no numbered non-production voucher yet.
    if (!newest.isValid())
        return firstNumber;
    QString number = nextCode(newest.toString());
    if (number.trimmed().isEmpty())
        return firstNumber;
    // A number typed by hand may already stand further on: propose the first free one.
    for (int tries = 0; tries < 1000 && voucherNumberTaken(db, number); ++tries)
        number = nextCode(number);
    return number;
}

QList<VoucherLine> loadVoucherLines(Database& db, int id)
{
    // The name comes from a subquery, not a join, so a line whose stock card is gone is still
    // loaded, with an empty name. MIN keeps the subquery to one value. SiraNo, then ID for ties,
    // gives the grid order that writeLines stores.
    QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU, (SELECT MIN(STOKADI) FROM STOK WHERE STOK.STOKKODU = "
                                         "STOKHAREKET.STOKKODU), BIRIM, KDVORAN, ADET, FIYAT, KDVTUTAR, TUTAR "
                                         "FROM STOKHAREKET WHERE FISID = :id ORDER BY SiraNo, ID"),
                          {{QStringLiteral("id"), id}});
    QList<VoucherLine> lines;
    // Columns are read by position, so the SELECT list and this initialiser must stay in step.
    while (q.next())
        lines.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                      Amount::fromVariant(q.value(3)), Amount::fromVariant(q.value(4)), Amount::fromVariant(q.value(5)),
                      Amount::fromVariant(q.value(6)), Amount::fromVariant(q.value(7))});
    return lines;
}

std::optional<Voucher> loadVoucher(Database& db, int id)
{
    // Fields are read by name from the record, so SELECT * does not depend on the table's column
    // order.
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM STOKFIS WHERE ID = :id"), {{QStringLiteral("id"), id}});
    // No header row: nullopt, and the lines are not read.
    if (!q.next())
        return std::nullopt;
    const QSqlRecord r = q.record();
    Voucher v;
    v.id = id;
    VoucherHeader& h = v.header;
    h.tarih = dateValue(r.value(QStringLiteral("TARIH")));
    h.fisNo = r.value(QStringLiteral("FISNO")).toString();
    h.aciklama = r.value(QStringLiteral("ACIKLAMA")).toString();
    h.islemTipi = r.value(QStringLiteral("ISLEMTIPI")).toString();
    h.gdepo = r.value(QStringLiteral("GDEPO")).toString();
    h.cdepo = r.value(QStringLiteral("CDEPO")).toString();
    h.cariKodu = r.value(QStringLiteral("CARIKODU")).toString();
    h.dtarih = dateValue(r.value(QStringLiteral("DTARIH")));
    h.dno = r.value(QStringLiteral("DNO")).toString();
    h.teslimAlan = r.value(QStringLiteral("TESLIMALAN")).toString();
    h.teslimEden = r.value(QStringLiteral("TESLIMEDEN")).toString();
    v.kullanici = r.value(QStringLiteral("KULLANICI")).toString();
    v.sonTarihKullanici = r.value(QStringLiteral("SonTarihKullanici")).toString();
    // The header query is finished before the line query runs on the same database.
    q.finish();
    v.lines = loadVoucherLines(db, id);
    return v;
}

int voucherLineCount(Database& db, int id)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET WHERE FISID = :id"), {{QStringLiteral("id"), id}})
        .toInt();
}

// A single line marked 'OtoUret' marks the whole voucher.
bool producedAutomatically(Database& db, int id)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET WHERE FISID = :id AND AYIR = 'OtoUret'"),
                     {{QStringLiteral("id"), id}})
               .toInt() > 0;
}

// A code used on several lines appears once; no order is asked for.
QStringList voucherStockCodes(Database& db, int id)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT STOKKODU FROM STOKHAREKET WHERE FISID = :id"),
                          {{QStringLiteral("id"), id}});
    QStringList codes;
    while (q.next())
        codes << q.value(0).toString();
    return codes;
}

// Header values go through canonicalText before comparison. Line IDs are ordered by ID, so two
// snapshots of an unchanged voucher compare equal.
VoucherSnapshot takeSnapshot(Database& db, int id)
{
    VoucherSnapshot s;
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM STOKFIS WHERE ID = :id").arg(snapshotColumns().join(u',')),
                          {{QStringLiteral("id"), id}});
    // For a voucher that is gone, the header list stays empty and no line IDs are read.
    if (q.next())
        for (int i = 0; i < snapshotColumns().size(); ++i)
            s.header << canonicalText(q.value(i));
    q.finish();
    QSqlQuery lines = db.exec(QStringLiteral("SELECT ID FROM STOKHAREKET WHERE FISID = :id ORDER BY ID"),
                              {{QStringLiteral("id"), id}});
    while (lines.next())
        s.lineIds << lines.value(0).toInt();
    return s;
}

const QStringList& auditedHeaderColumns()
{
    // The columns of the deleted-voucher text, in its order.
    static const QStringList columns = [] {
        QStringList c;
        for (const DeletedLine& line : stockVoucherKind().deletedLines)
            c << line.column;
        return c;
    }();
    return columns;
}

// One map serves both insert and update, so its keys are exactly the columns a save writes. The
// description, document number and quantity text are cut to 150, 20 and 50 characters.
QVariantMap headerValues(const Voucher& v, const VoucherTotals& t)
{
    const VoucherHeader& h = v.header;
    QVariantMap m;
    m[QStringLiteral("TARIH")] = dateOrNull(h.tarih);
    m[QStringLiteral("FISNO")] = h.fisNo;
    m[QStringLiteral("ACIKLAMA")] = h.aciklama.left(150);
    m[QStringLiteral("ISLEMTIPI")] = h.islemTipi;
    m[QStringLiteral("GDEPO")] = h.gdepo;
    m[QStringLiteral("CDEPO")] = h.cdepo;
    m[QStringLiteral("CARIKODU")] = h.cariKodu;
    m[QStringLiteral("DTARIH")] = dateOrNull(h.dtarih);
    m[QStringLiteral("DNO")] = h.dno.left(20);
    m[QStringLiteral("TUTAR")] = money(t.tutar);
    m[QStringLiteral("TUTARKDV")] = money(t.kdv);
    // GTOPLAM and VergilerDahilToplam both get the grand total at two places.
    m[QStringLiteral("GTOPLAM")] = money(t.gtoplam, 2);
    m[QStringLiteral("VergilerDahilToplam")] = money(t.gtoplam, 2);
    m[QStringLiteral("YAZI")] = t.yazi;
    // DURUM comes from the same direction lookup that writeLines uses for each line.
    m[QStringLiteral("DURUM")] = VoucherTypes::direction(h.islemTipi);
    m[QStringLiteral("KALEM")] = QString::number(t.kalem);
    m[QStringLiteral("ADET")] = cellNumber(t.adet).left(50);
    m[QStringLiteral("KULLANICI")] = v.kullanici;
    m[QStringLiteral("TESLIMALAN")] = h.teslimAlan;
    m[QStringLiteral("TESLIMEDEN")] = h.teslimEden;
    // Discount and per-rate VAT columns are set to 0 on every save, so an update also overwrites
    // whatever they held.
    for (const char* zero : {"IskontaOran", "IskontaTutar", "KDV0Tutar", "KDV1Tutar", "KDV8Tutar", "KDV18Tutar",
                             "KDV10Tutar", "KDV20Tutar"})
        m[QString::fromLatin1(zero)] = 0;
    m[QStringLiteral("SonTarihKullanici")] = v.sonTarihKullanici;
    m[QStringLiteral("MODU")] = 0; // saving releases the edit lock
    return m;
}

// Column names and placeholders come from the same key list in the same order, so each :name binds
// its own value. KAYITZAMANI is an SQL expression from the dialect, not a bound value.
int insertHeader(Database& db, const QVariantMap& values)
{
    QStringList holders;
    for (const QString& c : values.keys())
        holders << u':' + c;
    // When it was entered: a vendor's account lists the lines of one day in that order.
    return db.insertReturningId(QStringLiteral("INSERT INTO STOKFIS (%1, KAYITZAMANI) VALUES (%2, %3) RETURNING ID")
                                    .arg(values.keys().join(QStringLiteral(", ")), holders.join(QStringLiteral(", ")),
                                         db.dialect().entryTime()),
                                values);
}

// Only the map's keys are set; any STOKFIS column not in the map keeps its stored value.
void updateHeader(Database& db, int id, const QVariantMap& values)
{
    QStringList sets;
    for (const QString& c : values.keys())
        sets << c + QStringLiteral(" = :") + c;
    // ID is bound as a parameter next to the values, for the WHERE clause.
    QVariantMap withId = values;
    withId.insert(QStringLiteral("ID"), id);
    db.exec(QStringLiteral("UPDATE STOKFIS SET %1 WHERE ID = :ID").arg(sets.join(QStringLiteral(", "))), withId);
}

// Adds one STOKHAREKET row per grid line. Each add() list must follow the column list one for one.
// A blank line warehouse or receiver falls back to the header's. KDVDahilTutar is the amount plus
// VAT, so 100 + 18 gives 118.
void writeLines(Database& db, int id, const Voucher& v, const QString& userDisplay)
{
    // In bulk: a day's automatic production writes thousands of lines, which on PostgreSQL would
    // otherwise cost a trip to the server each.
    using Type = BulkWriter::Type;
    BulkWriter lines = BulkWriter::insert(
        db, QStringLiteral("STOKHAREKET"),
        {{QStringLiteral("FISID"), Type::Integer},       {QStringLiteral("FISNO"), Type::Text},
         {QStringLiteral("TARIH"), Type::Date},          {QStringLiteral("CKODU"), Type::Text},
         {QStringLiteral("GDEPO"), Type::Text},          {QStringLiteral("CDEPO"), Type::Text},
         {QStringLiteral("STOKKODU"), Type::Text},       {QStringLiteral("BIRIM"), Type::Text},
         {QStringLiteral("KDVORAN"), Type::Number},      {QStringLiteral("ADET"), Type::Number},
         {QStringLiteral("FIYAT"), Type::Number},        {QStringLiteral("KDVTUTAR"), Type::Number},
         {QStringLiteral("TUTAR"), Type::Number},        {QStringLiteral("KDVDahilTutar"), Type::Number},
         {QStringLiteral("ISLEM"), Type::Text},          {QStringLiteral("DURUM"), Type::Text},
         {QStringLiteral("TEDEN"), Type::Text},          {QStringLiteral("TALAN"), Type::Text},
         {QStringLiteral("AYIR"), Type::Text},           {QStringLiteral("SICIL_NO"), Type::Text},
         {QStringLiteral("KULLANICI"), Type::Text},      {QStringLiteral("E_GIREN"), Type::Number},
         {QStringLiteral("E_CIKAN"), Type::Number},      {QStringLiteral("SiraNo"), Type::Integer},
         {QStringLiteral("IskontaOran"), Type::Number},  {QStringLiteral("IskontaTutar"), Type::Number},
         {QStringLiteral("SonTarihKullanici"), Type::Text}, {QStringLiteral("MODU"), Type::Integer}});
    const VoucherHeader& h = v.header;
    // SiraNo counts from 1 in grid order; loadVoucherLines sorts by it.
    int order = 0;
    for (const VoucherLine& l : v.lines)
        lines.add({id,
                   h.fisNo,
                   dateOrNull(h.tarih),
                   h.cariKodu,
                   codeOrNull(h.gdepo),
                   codeOrNull(l.cdepo.isEmpty() ? h.cdepo : l.cdepo),
                   l.stokKodu,
                   l.birim.left(5),
                   money(l.kdvOran, 0),
                   money(l.adet),
                   money(l.fiyat),
                   money(l.kdvTutar),
                   money(l.tutar),
                   money(l.tutar + l.kdvTutar),
                   h.islemTipi,
                   VoucherTypes::direction(h.islemTipi),
                   h.teslimEden,
                   l.talan.isEmpty() ? h.teslimAlan : l.talan,
                   v.ayir,
                   QStringLiteral(""),
                   userDisplay,
                   0,
                   0,
                   ++order,
                   0,
                   0,
                   v.sonTarihKullanici,
                   0});
    lines.flush();
}

// With propose, a table-wide lock first makes proposing saves queue; the chosen number itself is
// then locked. If two saves both pick 1000042, the second one, once through, finds it taken and
// proposes the next number. Without propose, the given number is locked and the loop returns at
// once.
void lockVoucherNumber(Database& db, QString* fisNo, bool propose)
{
    if (propose)
        db.lockUntilCommit(QStringLiteral("STOKFIS.FISNO")); // proposals one after the other
    for (int tries = 0; tries < 100; ++tries) {
        if (propose)
            *fisNo = nextVoucherNumber(db);
        db.lockUntilCommit(QStringLiteral("STOKFIS.FISNO:") + *fisNo);
        // A save that held this number first may have taken it meanwhile: propose again.
        if (!propose || !voucherNumberTaken(db, *fisNo))
            return;
    }
}

// Only tutar and kdvTutar are overwritten; the rate, quantity and price as typed are the source.
void recomputeLines(Voucher& v)
{
    for (VoucherLine& l : v.lines) {
        const LineAmounts a = lineAmounts(l.kdvOran, l.adet, l.fiyat);
        l.tutar = a.tutar;
        l.kdvTutar = a.kdvTutar;
    }
}

// Hands each line's quantity, amount and VAT to voucherTotals, which adds them up.
VoucherTotals totalsOf(const Voucher& v)
{
    QList<CountedLine> counted;
    for (const VoucherLine& l : v.lines)
        counted.append({l.adet, l.tutar, l.kdvTutar});
    return voucherTotals(counted);
}

} // namespace zs::stock
