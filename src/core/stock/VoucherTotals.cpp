/*
 * Keeps voucher header totals in step with their lines. refreshVoucherTotals sums the given
 * vouchers again, and mendVoucherTotals checks every voucher. On PostgreSQL, one UPDATE per batch
 * lets the server sum and change only differing headers, and the amount in words is then written
 * from the grand totals it returns. On SQLite, the lines are read and summed with Amount in fixed
 * point, compared with the stored totals, and only the differing headers are written through a
 * BulkWriter. Both paths round a production voucher's amount to two places, as headerTotalsOf
 * does.
 */
#include "stock/VoucherTotals.h"

#include "db/BulkWriter.h"
#include "db/Database.h"
#include "db/NativeRows.h"
#include "stock/CostLines.h"
#include "stock/CostWriter.h"
#include "stock/VoucherArithmetic.h"

#include <QSqlQuery>

#include <algorithm>
#include <unordered_map>

namespace zs::stock {

namespace {

using Type = BulkWriter::Type;

// Sorting makes batches cover ascending keys, independent of QSet's hash order.
std::vector<int> sorted(const QSet<int>& ids)
{
    std::vector<int> v(ids.cbegin(), ids.cend());
    std::sort(v.begin(), v.end());
    return v;
}

// A PostgreSQL array literal of ids[from, to), such as {3,7,9}; the query casts it to integer[].
QString intArray(const std::vector<int>& ids, size_t from, size_t to)
{
    QString text = QStringLiteral("{");
    for (size_t i = from; i < to; ++i) {
        if (i > from)
            text += u',';
        text += QString::number(ids[i]);
    }
    return text + u'}';
}

// JSON text for SQLite's json_each, such as [3,7,9].
QString jsonArray(const std::vector<int>& ids)
{
    QString text = QStringLiteral("[");
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i)
            text += u',';
        text += QString::number(ids[i]);
    }
    return text + u']';
}

// The grand total in words goes with the totals, so a printed voucher spells what it adds up to.
BulkWriter totalsWriter(Database& db)
{
    return BulkWriter::update(db, QStringLiteral("STOKFIS"), {QStringLiteral("ID"), Type::Integer},
                              {{QStringLiteral("TUTAR"), Type::Number},
                               {QStringLiteral("TUTARKDV"), Type::Number},
                               {QStringLiteral("GTOPLAM"), Type::Number},
                               {QStringLiteral("VergilerDahilToplam"), Type::Number},
                               {QStringLiteral("YAZI"), Type::Text}});
}

void addTotals(BulkWriter& w, int id, const HeaderTotals& t)
{
    // The grand total fills both grand-total columns, and the words are cut to wordsColumnWidth.
    w.add({id, decimalText(t.tutar), decimalText(t.kdv), decimalText(t.gtoplam), decimalText(t.gtoplam),
           amountInWords(t.gtoplam).left(wordsColumnWidth)});
}

// The totals as a header holds them; nullopt when one of them is NULL (never what lines add up to).
std::optional<HeaderTotals> storedTotals(const NativeRows& r, int o)
{
    for (int i = o; i < o + 4; ++i)
        if (r.isNull(i))
            return std::nullopt;
    // The two stored grand totals must also agree; otherwise the header counts as differing and is
    // rewritten.
    if (r.amount(o + 2) != r.amount(o + 3))
        return std::nullopt;
    return HeaderTotals{r.amount(o), r.amount(o + 1), r.amount(o + 2)};
}

// PostgreSQL: the totals of these vouchers (sorted by key) summed by the server over their lines
// as they stand when the statement runs, rounded half away from zero like Amount; only totals that
// differ are written.
qint64 serverVoucherTotals(Database& db, const std::vector<int>& ids, bool lockFirst)
{
    // The sums of these vouchers' lines, or of every voucher's (one grouping of all the lines).
    const bool every = ids.empty();
    // With no ids, every header is joined to the grouped lines, so a voucher without lines sums to
    // 0 and is not production. With ids, unnest keeps each key even when it has no line.
    const QString sums =
        every ? QStringLiteral("SELECT f.ID AS id, COALESCE(x.t, 0) AS t, COALESCE(x.k, 0) AS k, COALESCE(x.p, false) AS p "
                               "FROM STOKFIS f LEFT JOIN (SELECT FISID, SUM(TUTAR) AS t, SUM(KDVTUTAR) AS k, bool_or(%1) "
                               "AS p FROM STOKHAREKET GROUP BY FISID) x ON x.FISID = f.ID")
                    .arg(QLatin1String(productionLineCondition))
              : QStringLiteral("SELECT v.id, COALESCE(SUM(h.TUTAR), 0) AS t, COALESCE(SUM(h.KDVTUTAR), 0) AS k, "
                               "COALESCE(bool_or(h.%1), false) AS p FROM unnest(CAST(:ids AS integer[])) AS v(id) "
                               "LEFT JOIN STOKHAREKET h ON h.FISID = v.id GROUP BY v.id")
                    .arg(QLatin1String(productionLineCondition));
    // s.a is the amount to store, rounded to two places for production vouchers only. IS DISTINCT
    // FROM treats a NULL stored total as differing, and headers that already match are not
    // updated.
    const QString update =
        QStringLiteral("UPDATE STOKFIS SET TUTAR = s.a, TUTARKDV = s.k, GTOPLAM = ROUND(s.t + s.k, 2), "
                       "VergilerDahilToplam = ROUND(s.t + s.k, 2) "
                       "FROM (SELECT id, t, k, CASE WHEN p THEN ROUND(t, 2) ELSE t END AS a FROM (%1) AS x) AS s "
                       "WHERE STOKFIS.ID = s.id AND (STOKFIS.TUTAR IS DISTINCT FROM s.a OR "
                       "STOKFIS.TUTARKDV IS DISTINCT FROM s.k OR STOKFIS.GTOPLAM IS DISTINCT FROM ROUND(s.t + s.k, 2) "
                       "OR STOKFIS.VergilerDahilToplam IS DISTINCT FROM ROUND(s.t + s.k, 2)) "
                       "RETURNING STOKFIS.ID, STOKFIS.GTOPLAM")
            .arg(sums);
    constexpr size_t batch = 5000;
    qint64 written = 0;
    // With ids there is one pass per 5000 keys, so 12000 ids give passes starting at 0, 5000 and
    // 10000. With none, from == 0 forces exactly one pass.
    for (size_t from = 0; from < ids.size() || (every && from == 0); from += batch) {
        QVariantMap params;
        if (!every) {
            const QString array = intArray(ids, from, std::min(ids.size(), from + batch));
            params.insert(QStringLiteral("ids"), array);
            if (lockFirst) {
                // Takes the header rows in key order before the sums are read.
                QSqlQuery& lock = db.execCached(
                    QStringLiteral("SELECT ID FROM STOKFIS WHERE ID = ANY(CAST(:ids AS integer[])) ORDER BY ID FOR UPDATE"),
                    params);
                lock.finish();
            }
        }
        QSqlQuery& q = db.execCached(update, params);
        // The words follow the totals the server wrote.
        std::vector<std::pair<int, Amount>> totals;
        while (q.next())
            totals.emplace_back(q.value(0).toInt(), Amount::fromVariant(q.value(1)));
        q.finish();
        written += qint64(totals.size());
        // Only headers the UPDATE changed come back, so the words are rewritten for those alone.
        BulkWriter words = BulkWriter::update(db, QStringLiteral("STOKFIS"), {QStringLiteral("ID"), Type::Integer},
                                              {{QStringLiteral("YAZI"), Type::Text}});
        for (const auto& [id, total] : totals)
            words.add({id, amountInWords(total).left(wordsColumnWidth)});
        words.flush();
    }
    return written;
}

// SQLite sums REAL columns in binary: the lines are read and summed in fixed point. The write lock
// the costing holds keeps them still.
qint64 sqliteVoucherTotals(Database& db, const std::vector<int>& ids)
{
    const QString list = jsonArray(ids);
    QHash<int, VoucherSums> sums;
    {
        NativeRows r(db, QStringLiteral("SELECT FISID, TUTAR, KDVTUTAR, CASE WHEN %1 THEN 1 ELSE 0 END FROM "
                                        "STOKHAREKET WHERE FISID IN (SELECT value FROM json_each(?))")
                             .arg(QLatin1String(productionLineCondition)),
                     {list});
        while (r.next()) {
            // A voucher's first line creates zero sums. The voucher counts as production when any
            // of its lines meets the condition.
            VoucherSums& s = sums[int(r.integer(0))];
            s.tutar += r.amount(1);
            s.kdv += r.amount(2);
            s.production = s.production || r.integer(3) == 1;
        }
    }
    BulkWriter writer = totalsWriter(db);
    NativeRows r(db, QStringLiteral("SELECT ID, TUTAR, TUTARKDV, GTOPLAM, VergilerDahilToplam FROM STOKFIS "
                                    "WHERE ID IN (SELECT value FROM json_each(?))"),
                 {list});
    std::vector<std::pair<int, HeaderTotals>> changed;
    while (r.next()) {
        const int id = int(r.integer(0));
        // A header with no lines gets default sums, so its totals become 0.
        const HeaderTotals wanted = headerTotalsOf(sums.value(id));
        if (storedTotals(r, 1) != wanted)
            changed.emplace_back(id, wanted);
    }
    for (const auto& [id, t] : changed)
        addTotals(writer, id, t);
    writer.flush();
    return qint64(changed.size());
}

} // namespace

// A production amount of 10.005 is stored as 10.01; a non-production one keeps 10.005. The grand
// total comes from grandTotal either way.
HeaderTotals headerTotalsOf(const VoucherSums& s)
{
    const Amount gtoplam = grandTotal(s.tutar, s.kdv);
    return {s.production ? s.tutar.rounded(2) : s.tutar, s.kdv, gtoplam};
}

qint64 refreshVoucherTotals(Database& db, const QSet<int>& vouchers, bool lockFirst)
{
    // Returning here also keeps serverVoucherTotals from taking an empty list to mean every
    // voucher.
    if (vouchers.isEmpty())
        return 0;
    const std::vector<int> ids = sorted(vouchers);
    return db.dialect().isPostgres() ? serverVoucherTotals(db, ids, lockFirst) : sqliteVoucherTotals(db, ids);
}

qint64 mendVoucherTotals(Database& db)
{
    if (db.dialect().isPostgres())
        return serverVoucherTotals(db, {}, false);
    // SQLite: the lines summed in fixed point in the table's order (no sort), then each header
    // compared.
    std::unordered_map<int, VoucherSums> sums;
    {
        NativeRows r(db, QStringLiteral("SELECT FISID, TUTAR, KDVTUTAR, CASE WHEN %1 THEN 1 ELSE 0 END FROM STOKHAREKET")
                             .arg(QLatin1String(productionLineCondition)));
        while (r.next()) {
            VoucherSums& s = sums[int(r.integer(0))];
            s.tutar += r.amount(1);
            s.kdv += r.amount(2);
            s.production = s.production || r.integer(3) == 1;
        }
    }
    std::vector<std::pair<int, HeaderTotals>> changed;
    {
        NativeRows r(db, QStringLiteral("SELECT ID, TUTAR, TUTARKDV, GTOPLAM, VergilerDahilToplam FROM STOKFIS"));
        while (r.next()) {
            const int id = int(r.integer(0));
            const auto it = sums.find(id);
            // A header with no lines gets default sums, so its totals become 0.
            const HeaderTotals wanted = headerTotalsOf(it == sums.end() ? VoucherSums() : it->second);
            if (storedTotals(r, 1) != wanted)
                changed.emplace_back(id, wanted);
        }
    }
    BulkWriter writer = totalsWriter(db);
    for (const auto& [id, t] : changed)
        addTotals(writer, id, t);
    writer.flush();
    return qint64(changed.size());
}

} // namespace zs::stock
