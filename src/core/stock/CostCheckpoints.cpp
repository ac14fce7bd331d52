/*
 * Turns a cost walk's state into a text record and back, decides which states a walk keeps, and
 * stores them in MALIYETNOKTA. A walk calls CheckpointRecorder::after once per fed line; it takes
 * checkpointOf whenever the chain's line count is a multiple of the spacing, and finish adds the
 * state after the last line. restoreChain decodes a stored record and passes it to
 * CostChain::restore, so the walk goes on from that line. CheckpointStore finds the newest
 * checkpoint per code, streams all of them, or swaps rows by id inside the caller's transaction,
 * one row per statement on SQLite and as batched arrays on PostgreSQL.
 */
#include "stock/CostCheckpoints.h"

#include "db/Database.h"
#include "db/NativeRows.h"
#include "stock/CostWriter.h"

#include <QSqlQuery>

namespace zs::stock {

namespace {

// Measured on a million lines: with 128 lines between checkpoints a day's production walks a few
// dozen lines of a code at most, a back-dated voucher in the first month rewrites a handful of
// checkpoints per code, and the checkpoints of the whole table are under 2 % of its rows.
int spacing = 128;

// Every field after the warehouse code is comma-led, which is the shape Fields::next expects.
void field(QString& out, Amount a)
{
    out += u',';
    out += decimalText(a);
}
// An absent value writes nothing between the commas; decodeWarehouses reads an empty field as the
// matching flag (hasAvg, hasPurchase) being false.
void optionalField(QString& out, bool present, Amount a)
{
    out += u',';
    if (present)
        out += decimalText(a);
}

// A cursor over the encoded text.
class Fields {
public:
    explicit Fields(std::string_view text) : m_text(text) {}
    bool atEnd() const { return m_at >= m_text.size(); }
    // "<length>:<text>" of the warehouse code, counted in UTF-16 units as QString counts them.
    bool code(QString* out)
    {
        // The code comes with its length, so it may itself hold ',' or ';' and still be read. For
        // "2:D1,..." the digits give 2. Empty digits give length 0, which accepts an empty code.
        size_t colon = m_text.find(':', m_at);
        if (colon == std::string_view::npos)
            return false;
        int length = 0;
        for (size_t i = m_at; i < colon; ++i) {
            if (m_text[i] < '0' || m_text[i] > '9')
                return false;
            length = length * 10 + (m_text[i] - '0');
        }
        // The code is ASCII in practice; take UTF-8 bytes until `length` UTF-16 units are read.
        size_t end = colon + 1;
        QString code;
        // Each pass takes one UTF-8 sequence, a lead byte plus its 10xxxxxx continuation bytes,
        // and adds one or two UTF-16 units to match what QString::size counted when encoding.
        while (code.size() < length && end < m_text.size()) {
            size_t next = end + 1;
            while (next < m_text.size() && (static_cast<unsigned char>(m_text[next]) & 0xC0) == 0x80)
                ++next;
            code += QString::fromUtf8(m_text.data() + end, qsizetype(next - end));
            end = next;
        }
        // The text ended early, or the last sequence overran the length: the record is malformed.
        if (code.size() != length)
            return false;
        *out = code;
        m_at = end;
        return true;
    }
    // The next ","-led field, empty when absent.
    bool next(std::string_view* out)
    {
        // A field ends at the next ',' or ';', so field values may contain neither; only the
        // length-led code can.
        if (m_at >= m_text.size() || m_text[m_at] != ',')
            return false;
        const size_t start = m_at + 1;
        size_t end = start;
        while (end < m_text.size() && m_text[end] != ',' && m_text[end] != ';')
            ++end;
        *out = m_text.substr(start, end - start);
        m_at = end;
        return true;
    }
    bool endRecord()
    {
        if (m_at >= m_text.size() || m_text[m_at] != ';')
            return false;
        ++m_at;
        return true;
    }

private:
    std::string_view m_text;
    size_t m_at = 0;
};

// An invalid date binds as a NULL of date type rather than an untyped value.
QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }

// The order matters: checkpointFrom reads these columns by index 0 to 6.
constexpr const char* columns = "ID, STOKKODU, TARIH, HAREKETID, SIRA, SONALIS, DEPOLAR";

// A NULL SONALIS leaves lastPurchase empty, which restore turns into "no purchase known".
Checkpoint checkpointFrom(const NativeRows& r)
{
    Checkpoint c;
    c.id = int(r.integer(0));
    c.sk = r.text(1);
    c.position = {r.date(2), int(r.integer(3)), r.integer(4)};
    if (!r.isNull(5))
        c.lastPurchase = r.amount(5);
    c.warehouses = r.text(6);
    return c;
}

} // namespace

int checkpointSpacing() { return spacing; }

// Recorders built while this object lives copy the test spacing into m_spacing; the destructor
// puts back the value it replaced.
CheckpointSpacingForTests::CheckpointSpacingForTests(int lines) : m_previous(spacing) { spacing = lines; }
CheckpointSpacingForTests::~CheckpointSpacingForTests() { spacing = m_previous; }

// Each warehouse becomes "<length>:<code>", eleven comma-led fields (qty, avg, value, last
// purchase price, its date, the five moved totals, the price count) and a closing ';'. Warehouse
// "D1" starts its record "2:D1".
QString encodeWarehouses(const std::vector<WarehouseCost>& warehouses)
{
    QString out;
    out.reserve(int(warehouses.size()) * 96);
    for (const WarehouseCost& w : warehouses) {
        out += QString::number(w.depo.size()) + u':' + w.depo;
        field(out, w.qty);
        optionalField(out, w.hasAvg, w.avg);
        field(out, w.value);
        optionalField(out, w.hasPurchase, w.lastPurchase);
        out += u',';
        if (w.lastPurchaseDate.isValid())
            out += w.lastPurchaseDate.toString(Qt::ISODate);
        const MovedTotals& m = w.moved;
        field(out, m.receivedQty);
        field(out, m.receivedAmount);
        field(out, m.issuedQty);
        field(out, m.issuedAmount);
        field(out, m.receiptPriceSum);
        // Written as a plain integer; decodeWarehouses reads it back as an amount and takes its
        // whole part.
        out += u',' + QString::number(m.receiptPriceCount);
        out += u';';
    }
    return out;
}

// All or nothing: *warehouses is assigned only after every record parsed; on false it is left as
// it was. Empty text gives no warehouses and true.
bool decodeWarehouses(std::string_view text, std::vector<WarehouseCost>* warehouses)
{
    Fields f(text);
    std::vector<WarehouseCost> result;
    while (!f.atEnd()) {
        WarehouseCost w;
        // Exactly eleven fields per record: one missing fails in next(), one extra fails in
        // endRecord().
        std::string_view v[11];
        if (!f.code(&w.depo))
            return false;
        for (std::string_view& each : v)
            if (!f.next(&each))
                return false;
        if (!f.endRecord())
            return false;
        w.qty = amountFromText(v[0]);
        w.hasAvg = !v[1].empty();
        w.avg = w.hasAvg ? amountFromText(v[1]) : Amount();
        w.value = amountFromText(v[2]);
        w.hasPurchase = !v[3].empty();
        w.lastPurchase = w.hasPurchase ? amountFromText(v[3]) : Amount();
        w.lastPurchaseDate = v[4].empty() ? QDate() : dateFromText(v[4]);
        MovedTotals& m = w.moved;
        m.receivedQty = amountFromText(v[5]);
        m.receivedAmount = amountFromText(v[6]);
        m.issuedQty = amountFromText(v[7]);
        m.issuedAmount = amountFromText(v[8]);
        m.receiptPriceSum = amountFromText(v[9]);
        m.receiptPriceCount = amountFromText(v[10]).raw() / Amount::scale;
        result.push_back(std::move(w));
    }
    *warehouses = std::move(result);
    return true;
}

Checkpoint checkpointOf(const QString& sk, const CostChain& chain)
{
    Checkpoint c;
    c.sk = sk;
    c.position = chain.position();
    if (chain.hasPurchase())
        c.lastPurchase = chain.lastPurchase();
    c.warehouses = encodeWarehouses(chain.warehouses());
    return c;
}

// A checkpoint without a valid date, or whose text does not decode, is refused and the chain is
// not touched. The text goes to UTF-8 because Fields works on bytes.
bool restoreChain(const Checkpoint& c, CostChain& chain)
{
    std::vector<WarehouseCost> warehouses;
    const QByteArray utf8 = c.warehouses.toUtf8();
    if (!c.position.tarih.isValid() || !decodeWarehouses(std::string_view(utf8.constData(), size_t(utf8.size())),
                                                         &warehouses))
        return false;
    chain.restore(std::move(warehouses), c.lastPurchase, c.position);
    return true;
}

CheckpointRecorder::CheckpointRecorder(QString sk) : m_sk(std::move(sk)), m_spacing(spacing) {}

void CheckpointRecorder::after(const MovementLine& line, const CostChain& chain)
{
    m_any = true;
    if (!line.tarih.isValid())
        m_undated = true;
    if (!m_undated && chain.position().count % m_spacing == 0)
        m_kept.push_back(checkpointOf(m_sk, chain));
}

// An undated walk keeps nothing; a walk that fed no line returns m_kept, which is empty. Otherwise
// the final state is added unless the last spaced checkpoint already is it, as after exactly 256
// lines with spacing 128.
std::vector<Checkpoint> CheckpointRecorder::finish(const CostChain& chain)
{
    if (m_undated || !m_any)
        return m_undated ? std::vector<Checkpoint>() : std::move(m_kept);
    if (m_kept.empty() || !(m_kept.back().position == chain.position()))
        m_kept.push_back(checkpointOf(m_sk, chain));
    return std::move(m_kept);
}

// At most one checkpoint per code, the one with the greatest (TARIH, HAREKETID) on or before upTo;
// codes with none are absent from the result.
QHash<QString, Checkpoint> CheckpointStore::latest(const QStringList& codes, const QDate& upTo)
{
    QHash<QString, Checkpoint> found;
    if (codes.isEmpty())
        return found;
    if (m_db.dialect().isSqlite()) {
        // One indexed look-up per code: SQLite has no trip to save.
        const QString sql = upTo.isValid()
            ? QStringLiteral("SELECT %1 FROM MALIYETNOKTA WHERE STOKKODU = ? AND TARIH <= ? "
                             "ORDER BY TARIH DESC, HAREKETID DESC LIMIT 1")
                  .arg(QLatin1String(columns))
            : QStringLiteral("SELECT %1 FROM MALIYETNOKTA WHERE STOKKODU = ? ORDER BY TARIH DESC, HAREKETID DESC "
                             "LIMIT 1")
                  .arg(QLatin1String(columns));
        for (const QString& sk : codes) {
            NativeRows r(m_db, sql, upTo.isValid() ? QVariantList{sk, upTo} : QVariantList{sk});
            if (r.next())
                found.insert(sk, checkpointFrom(r));
        }
        return found;
    }
    // PostgreSQL: every code in one statement, each looked up along the index.
    const QString sql =
        QStringLiteral("SELECT c.ID, c.STOKKODU, c.TARIH, c.HAREKETID, c.SIRA, c.SONALIS, c.DEPOLAR "
                       "FROM unnest(CAST(? AS text[])) AS k(sk) CROSS JOIN LATERAL (SELECT * FROM MALIYETNOKTA m "
                       "WHERE m.STOKKODU = k.sk%1 ORDER BY m.TARIH DESC, m.HAREKETID DESC LIMIT 1) c")
            .arg(upTo.isValid() ? QStringLiteral(" AND m.TARIH <= CAST(? AS date)") : QString());
    QVariantList params{textList(m_db, codes)};
    if (upTo.isValid())
        params << upTo;
    NativeRows r(m_db, sql, params);
    // Rows are keyed by the STOKKODU the row carries, since the lateral join returns codes without
    // a checkpoint as no row at all.
    while (r.next()) {
        Checkpoint c = checkpointFrom(r);
        found.insert(c.sk, std::move(c));
    }
    return found;
}

// Streamed in walk order, so each code's vector lists its checkpoints from first to last.
QHash<QString, std::vector<Checkpoint>> CheckpointStore::readAll()
{
    QHash<QString, std::vector<Checkpoint>> all;
    NativeRows r = NativeRows::stream(
        m_db, QStringLiteral("SELECT %1 FROM MALIYETNOKTA ORDER BY STOKKODU, TARIH, HAREKETID").arg(QLatin1String(columns)));
    while (r.next()) {
        Checkpoint c = checkpointFrom(r);
        all[c.sk].push_back(std::move(c));
    }
    return all;
}

void CheckpointStore::removeCodes(const QStringList& codes)
{
    for (const QString& sk : codes)
        m_db.exec(QStringLiteral("DELETE FROM MALIYETNOKTA WHERE STOKKODU = :sk"), {{QStringLiteral("sk"), sk}});
}

// Deletes run before inserts. The answer is the count of ids and checkpoints passed in, not rows
// the database reports as changed. Stored ids of `added` are not written; the table assigns new
// ones.
qint64 CheckpointStore::replace(const std::vector<int>& removed, const std::vector<Checkpoint>& added)
{
    if (m_db.dialect().isPostgres()) {
        // Up to 5000 ids or rows go into one statement, each as a PostgreSQL array literal
        // "{a,b,...}".
        constexpr size_t batch = 5000;
        for (size_t from = 0; from < removed.size(); from += batch) {
            QStringList ids;
            for (size_t i = from; i < std::min(removed.size(), from + batch); ++i)
                ids << QString::number(removed[i]);
            m_db.execCached(QStringLiteral("DELETE FROM MALIYETNOKTA WHERE ID = ANY(CAST(:ids AS integer[]))"),
                            {{QStringLiteral("ids"), QString(u'{' + ids.join(u',') + u'}')}});
        }
        for (size_t from = 0; from < added.size(); from += batch) {
            QStringList codes, dates, lines, counts, prices, states;
            for (size_t i = from; i < std::min(added.size(), from + batch); ++i) {
                const Checkpoint& c = added[i];
                codes << c.sk;
                dates << c.position.tarih.toString(Qt::ISODate);
                lines << QString::number(c.position.id);
                counts << QString::number(c.position.count);
                // The bare NULL inside the array literal becomes a SQL NULL element, which
                // checkpointFrom reads back as no last purchase.
                prices << (c.lastPurchase ? decimalText(*c.lastPurchase) : QStringLiteral("NULL"));
                states << c.warehouses;
            }
            m_db.execCached(
                QStringLiteral("INSERT INTO MALIYETNOKTA (STOKKODU, TARIH, HAREKETID, SIRA, SONALIS, DEPOLAR) "
                               "SELECT * FROM unnest(CAST(:k AS text[]), CAST(:t AS date[]), CAST(:h AS integer[]), "
                               "CAST(:s AS integer[]), CAST(:p AS numeric[]), CAST(:d AS text[]))"),
                {{QStringLiteral("k"), textList(m_db, codes)},
                 {QStringLiteral("t"), QString(u'{' + dates.join(u',') + u'}')},
                 {QStringLiteral("h"), QString(u'{' + lines.join(u',') + u'}')},
                 {QStringLiteral("s"), QString(u'{' + counts.join(u',') + u'}')},
                 {QStringLiteral("p"), QString(u'{' + prices.join(u',') + u'}')},
                 {QStringLiteral("d"), textList(m_db, states)}});
        }
        return qint64(removed.size() + added.size());
    }
    // SQLite: one cached prepared statement run per id and per checkpoint.
    const QString remove = QStringLiteral("DELETE FROM MALIYETNOKTA WHERE ID = ?");
    for (int id : removed)
        runSqlite(m_db, cachedSqliteStatement(m_db, remove), {id}, remove);
    const QString insert = QStringLiteral(
        "INSERT INTO MALIYETNOKTA (STOKKODU, TARIH, HAREKETID, SIRA, SONALIS, DEPOLAR) VALUES (?, ?, ?, ?, ?, ?)");
    for (const Checkpoint& c : added)
        runSqlite(m_db, cachedSqliteStatement(m_db, insert),
                  {c.sk, dateOrNull(c.position.tarih), c.position.id, c.position.count,
                   c.lastPurchase ? QVariant(c.lastPurchase->toDouble()) : QVariant(QMetaType::fromType<double>()),
                   c.warehouses},
                  insert);
    return qint64(removed.size() + added.size());
}

} // namespace zs::stock
