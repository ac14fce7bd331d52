/*
 * Keeps STOKMALIYET, the per-warehouse cost rows of each stock code, in step with what a finished
 * cost chain worked out. costRowsOf turns a chain's warehouses into the wanted rows, readAll and
 * readMany load the stored rows grouped by code, and sync compares the two and queues only rows
 * that differ into three bulk writers: update by ID, insert with code and warehouse, and delete by
 * ID. flush then sends the queued writes. The column lists must keep one order, because rowFrom
 * reads by offset and the writers bind values by position.
 */
#include "stock/CostTable.h"

#include "db/Database.h"
#include "db/NativeRows.h"
#include "stock/CostWriter.h"

namespace zs::stock {

namespace {

using Type = BulkWriter::Type;

// rowFrom reads these by offset after STOKKODU at column 0, so adding or moving a column here
// means shifting the offsets there.
constexpr const char* rowColumns = "ID, DEPO, MIKTAR, ORTMALIYET, SONFIYAT, SONTARIH, GIRENADET, GIRENTUTAR, "
                                   "CIKANADET, CIKANTUTAR, GIRISFIYATTOPLAM, GIRISFIYATSAYI";

// A NULL stays absent rather than becoming zero, so a warehouse with no average cost does not
// compare equal to one whose average is zero.
std::optional<Amount> optionalAmount(const NativeRows& r, int column)
{
    if (r.isNull(column))
        return std::nullopt;
    return r.amount(column);
}

CostRow rowFrom(const NativeRows& r, int offset)
{
    CostRow row;
    row.id = int(r.integer(offset));
    row.depo = r.text(offset + 1);
    row.miktar = r.amount(offset + 2);
    row.ortMaliyet = optionalAmount(r, offset + 3);
    row.sonFiyat = optionalAmount(r, offset + 4);
    row.sonTarih = r.date(offset + 5);
    MovedTotals& m = row.moved;
    m.receivedQty = r.amount(offset + 6);
    m.receivedAmount = r.amount(offset + 7);
    m.issuedQty = r.amount(offset + 8);
    m.issuedAmount = r.amount(offset + 9);
    m.receiptPriceSum = r.amount(offset + 10);
    m.receiptPriceCount = r.integer(offset + 11);
    return row;
}

// An absent amount is written as a typed null double, so the writer binds NULL for it.
QVariant number(const std::optional<Amount>& a)
{
    return a ? QVariant(a->toDouble()) : QVariant(QMetaType::fromType<double>());
}

// The figures of a row, in the order of figureColumns().
QVariantList figuresOf(const CostRow& w)
{
    const MovedTotals& m = w.moved;
    return {w.miktar.toDouble(),
            number(w.ortMaliyet),
            number(w.sonFiyat),
            w.sonTarih.isValid() ? QVariant(w.sonTarih) : QVariant(QMetaType::fromType<QDate>()),
            m.receivedQty.toDouble(),
            m.receivedAmount.toDouble(),
            m.issuedQty.toDouble(),
            m.issuedAmount.toDouble(),
            m.receiptPriceSum.toDouble(),
            m.receiptPriceCount};
}

// Each name here must match figuresOf value by value. The update writer uses these as the columns
// it sets on the row with the given ID.
QList<BulkWriter::Column> figureColumns()
{
    return {{QStringLiteral("MIKTAR"), Type::Number},           {QStringLiteral("ORTMALIYET"), Type::Number},
            {QStringLiteral("SONFIYAT"), Type::Number},         {QStringLiteral("SONTARIH"), Type::Date},
            {QStringLiteral("GIRENADET"), Type::Number},        {QStringLiteral("GIRENTUTAR"), Type::Number},
            {QStringLiteral("CIKANADET"), Type::Number},        {QStringLiteral("CIKANTUTAR"), Type::Number},
            {QStringLiteral("GIRISFIYATTOPLAM"), Type::Number}, {QStringLiteral("GIRISFIYATSAYI"), Type::Integer}};
}

// Insert rows lead with code and warehouse, as sync builds them: {sk, depo} followed by figuresOf.
QList<BulkWriter::Column> insertColumns()
{
    return QList<BulkWriter::Column>{{QStringLiteral("STOKKODU"), Type::Text}, {QStringLiteral("DEPO"), Type::Text}} +
           figureColumns();
}

} // namespace

std::vector<CostRow> costRowsOf(const CostChain& chain)
{
    std::vector<CostRow> rows;
    rows.reserve(chain.warehouses().size());
    for (const WarehouseCost& w : chain.warehouses()) {
        CostRow r;
        r.depo = w.depo;
        r.miktar = w.qty;
        r.moved = w.moved;
        // The average and the last purchase are filled only when the chain has them; otherwise
        // they stay absent and the date stays invalid, and both are written as NULL.
        if (w.hasAvg)
            r.ortMaliyet = w.avg;
        if (w.hasPurchase) {
            r.sonFiyat = w.lastPurchase;
            r.sonTarih = w.lastPurchaseDate;
        }
        rows.push_back(r);
    }
    return rows;
}

CostTable::CostTable(Database& db)
    : m_db(db),
      m_updates(BulkWriter::update(db, QStringLiteral("STOKMALIYET"), {QStringLiteral("ID"), Type::Integer},
                                   figureColumns())),
      m_inserts(BulkWriter::insert(db, QStringLiteral("STOKMALIYET"), insertColumns())),
      m_deletes(BulkWriter::remove(db, QStringLiteral("STOKMALIYET"), {QStringLiteral("ID"), Type::Integer}))
{
}

// Rows come in ID order, so each code's list is lowest ID first. That is the row sync keeps when a
// warehouse appears twice.
QHash<QString, std::vector<CostRow>> CostTable::readAll()
{
    NativeRows r = NativeRows::stream(
        m_db, QStringLiteral("SELECT STOKKODU, %1 FROM STOKMALIYET ORDER BY ID").arg(QLatin1String(rowColumns)));
    QHash<QString, std::vector<CostRow>> rows;
    while (r.next())
        rows[r.text(0)].push_back(rowFrom(r, 1));
    return rows;
}

QHash<QString, std::vector<CostRow>> CostTable::readMany(const QStringList& codes)
{
    QHash<QString, std::vector<CostRow>> rows;
    // SQLite runs one statement per code. Other engines run one statement with an array parameter.
    // A code with no stored rows is absent from the result.
    if (m_db.dialect().isSqlite()) {
        // SQLite looks each code up along its index faster than it joins a list.
        const QString sql =
            QStringLiteral("SELECT STOKKODU, %1 FROM STOKMALIYET WHERE STOKKODU = ? ORDER BY ID").arg(QLatin1String(rowColumns));
        for (const QString& sk : codes) {
            NativeRows r(m_db, sql, {sk});
            while (r.next())
                rows[sk].push_back(rowFrom(r, 1));
        }
        return rows;
    }
    NativeRows r(m_db,
                 QStringLiteral("SELECT STOKKODU, %1 FROM STOKMALIYET WHERE STOKKODU = ANY(CAST(? AS text[])) ORDER BY ID")
                     .arg(QLatin1String(rowColumns)),
                 {textList(m_db, codes)});
    while (r.next())
        rows[r.text(0)].push_back(rowFrom(r, 1));
    return rows;
}

// Example: stored [id 5 depot A, id 9 depot A], wanted [A, B]. Id 5 is matched to A and updated
// only if its figures differ, B is inserted, and id 9 is deleted. The answer is 3, or 2 when id 5
// was already equal.
int CostTable::sync(const QString& sk, const std::vector<CostRow>& stored, const std::vector<CostRow>& wanted)
{
    int written = 0;
    std::vector<bool> used(stored.size(), false);
    for (const CostRow& w : wanted) {
        // The first stored row of the warehouse is kept; any duplicate is removed below.
        size_t match = stored.size();
        for (size_t i = 0; i < stored.size(); ++i)
            if (!used[i] && stored[i].depo == w.depo) {
                match = i;
                break;
            }
        if (match < stored.size()) {
            used[match] = true;
            // Rows whose figures are unchanged are neither written nor counted.
            if (stored[match].sameFigures(w))
                continue;
            m_updates.add(QVariantList{stored[match].id} + figuresOf(w));
        } else {
            m_inserts.add(QVariantList{sk, w.depo} + figuresOf(w));
        }
        ++written;
    }
    for (size_t i = 0; i < stored.size(); ++i)
        if (!used[i]) {
            m_deletes.add({stored[i].id});
            ++written;
        }
    return written;
}

void CostTable::flush()
{
    m_deletes.flush();
    m_updates.flush();
    m_inserts.flush();
}

} // namespace zs::stock
