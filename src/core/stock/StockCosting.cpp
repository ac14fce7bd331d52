#include "stock/StockCosting.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "stock/CostChain.h"
#include "stock/CostTable.h"
#include "stock/CostWriter.h"
#include "stock/CostingLock.h"
#include "stock/VoucherArithmetic.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <functional>
#include <optional>

namespace zs::stock {

namespace {

IndexDef costingIndex()
{
    for (const IndexDef& i : Schema::periodIndexes())
        if (i.name == QLatin1String("IX_STOKHAREKET_MALIYET"))
            return i;
    throw DbError(QStringLiteral("IX_STOKHAREKET_MALIYET tanımlı değil."));
}

const QStringList lineColumns{QStringLiteral("FIYAT"), QStringLiteral("TUTAR"), QStringLiteral("KDVTUTAR"),
                              QStringLiteral("KDVDahilTutar")};

// The walk of one code reads only what the covering index IX_STOKHAREKET_MALIYET holds (the amount
// for the warehouse totals among it); the full pass also reads the VAT, to total the vouchers it
// reprices.
// The flags and the purchase date come out of the server ready-made: fewer texts to convert.
// The kind of line in one figure: 1 a return to the vendor, 2 a stock count's difference.
constexpr const char* walkSelect =
    "ID, FISID, CASE WHEN DURUM = 'GIRIS' THEN TARIH END, GDEPO, CDEPO, ADET, FIYAT, KDVORAN, "
    "CASE WHEN DURUM = 'GIRIS' THEN 1 ELSE 0 END, CASE ISLEM WHEN 'IADE' THEN 1 WHEN 'SAYIM' THEN 2 ELSE 0 END, TUTAR";
constexpr const char* fullSelect =
    "ID, FISID, CASE WHEN DURUM = 'GIRIS' THEN TARIH END, GDEPO, CDEPO, ADET, FIYAT, KDVORAN, "
    "CASE WHEN DURUM = 'GIRIS' THEN 1 ELSE 0 END, CASE ISLEM WHEN 'IADE' THEN 1 WHEN 'SAYIM' THEN 2 ELSE 0 END, "
    "TUTAR, KDVTUTAR";

MovementLine lineFrom(const QSqlQuery& q, int o, bool vat)
{
    MovementLine l;
    l.id = q.value(o).toInt();
    l.fisId = q.value(o + 1).toInt();
    l.tarih = q.value(o + 2);
    l.gdepo = q.value(o + 3).toString();
    l.cdepo = q.value(o + 4).toString();
    l.adet = Amount::fromVariant(q.value(o + 5));
    l.fiyat = Amount::fromVariant(q.value(o + 6));
    l.hasFiyat = !q.isNull(o + 6);
    l.kdvOran = q.value(o + 7).toInt();
    l.purchase = q.value(o + 8).toInt() == 1;
    const int kind = q.value(o + 9).toInt();
    l.vendorReturn = kind == 1;
    l.counted = kind == 2;
    l.tutar = Amount::fromVariant(q.value(o + 10));
    if (vat)
        l.kdvTutar = Amount::fromVariant(q.value(o + 11));
    return l;
}

// SQLite's default page cache (2 MB) thrashes while most of a large table and its costing index
// are rewritten; a larger one for the write phase, the connection's own size given back after.
class LargeSqliteCache {
public:
    LargeSqliteCache(Database& db, bool wanted) : m_db(db), m_active(wanted && db.dialect().isSqlite())
    {
        if (!m_active)
            return;
        m_previous = db.scalar(QStringLiteral("PRAGMA cache_size")).toInt();
        db.exec(QStringLiteral("PRAGMA cache_size = -262144"));
    }
    ~LargeSqliteCache()
    {
        if (!m_active)
            return;
        try {
            m_db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(m_previous));
        } catch (...) {
            // A cache size is no reason to fail a finished rebuild.
        }
    }
    LargeSqliteCache(const LargeSqliteCache&) = delete;
    LargeSqliteCache& operator=(const LargeSqliteCache&) = delete;

private:
    Database& m_db;
    bool m_active;
    int m_previous = -2000;
};

void writeLines(Database& db, const std::vector<Repriced>& lines, std::function<void(qint64)> written = {})
{
    BatchUpdate update(db, QStringLiteral("STOKHAREKET"), QStringLiteral("ID"), lineColumns);
    update.onWritten(std::move(written));
    for (const Repriced& r : lines)
        update.add(r.id, {r.fiyat, r.tutar, r.kdvTutar, r.kdvDahilTutar});
    update.flush();
}

struct VoucherSums {
    Amount tutar;
    Amount kdv;
};

// The grand total in words goes with the totals, so a printed voucher spells what it adds up to.
qint64 writeVoucherTotals(Database& db, const std::vector<std::pair<int, VoucherSums>>& vouchers)
{
    BatchUpdate update(db, QStringLiteral("STOKFIS"), QStringLiteral("ID"),
                       {QStringLiteral("TUTAR"), QStringLiteral("TUTARKDV"), QStringLiteral("GTOPLAM"),
                        QStringLiteral("VergilerDahilToplam")},
                       5000, {QStringLiteral("YAZI")});
    for (const auto& [id, s] : vouchers) {
        const Amount total = grandTotal(s.tutar, s.kdv);
        update.add(id, {s.tutar, s.kdv, total, total}, {amountInWords(total).left(wordsColumnWidth)});
    }
    update.flush();
    return update.affected();
}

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

// PostgreSQL: the totals of these vouchers (sorted by key) summed by the server over their lines
// as they stand when the statement runs, rounded half away from zero like Amount; only totals that
// differ are written. `lockFirst` takes the vouchers' rows before summing: a voucher can hold lines
// of codes that another save is costing at the same time, and a sum taken before that save commits
// would write its old figures back.
qint64 serverVoucherTotals(Database& db, const std::vector<int>& ids, bool lockFirst)
{
    constexpr size_t batch = 5000;
    qint64 written = 0;
    for (size_t from = 0; from < ids.size(); from += batch) {
        const QString array = intArray(ids, from, std::min(ids.size(), from + batch));
        if (lockFirst) {
            QSqlQuery& lock = db.execCached(
                QStringLiteral("SELECT ID FROM STOKFIS WHERE ID = ANY(CAST(:ids AS integer[])) ORDER BY ID FOR UPDATE"),
                {{QStringLiteral("ids"), array}});
            lock.finish();
        }
        QSqlQuery& q = db.execCached(
            QStringLiteral(
                "UPDATE STOKFIS SET TUTAR = s.t, TUTARKDV = s.k, GTOPLAM = ROUND(s.t + s.k, 2), "
                "VergilerDahilToplam = ROUND(s.t + s.k, 2) "
                "FROM (SELECT v.id, COALESCE(SUM(h.TUTAR), 0) AS t, COALESCE(SUM(h.KDVTUTAR), 0) AS k "
                "FROM unnest(CAST(:ids AS integer[])) AS v(id) LEFT JOIN STOKHAREKET h ON h.FISID = v.id "
                "GROUP BY v.id) AS s WHERE STOKFIS.ID = s.id AND (STOKFIS.TUTAR IS DISTINCT FROM s.t OR "
                "STOKFIS.TUTARKDV IS DISTINCT FROM s.k OR STOKFIS.GTOPLAM IS DISTINCT FROM ROUND(s.t + s.k, 2) "
                "OR STOKFIS.VergilerDahilToplam IS DISTINCT FROM ROUND(s.t + s.k, 2)) "
                "RETURNING STOKFIS.ID, STOKFIS.GTOPLAM"),
            {{QStringLiteral("ids"), array}});
        // The words follow the totals the server wrote.
        std::vector<std::pair<int, Amount>> totals;
        while (q.next())
            totals.emplace_back(q.value(0).toInt(), Amount::fromVariant(q.value(1)));
        q.finish();
        written += qint64(totals.size());
        BatchUpdate words(db, QStringLiteral("STOKFIS"), QStringLiteral("ID"), {}, int(batch),
                          {QStringLiteral("YAZI")});
        for (const auto& [id, total] : totals)
            words.add(id, {}, {amountInWords(total).left(wordsColumnWidth)});
        words.flush();
    }
    return written;
}

// Totals of a few vouchers, summed over all their lines as they stand now.
void refreshVoucherTotals(Database& db, const QSet<int>& idSet)
{
    std::vector<int> ids(idSet.cbegin(), idSet.cend());
    std::sort(ids.begin(), ids.end());
    if (db.dialect().isPostgres()) {
        serverVoucherTotals(db, ids, true);
        return;
    }
    // SQLite sums REAL columns in binary; sum in fixed point. The write lock keeps the lines still.
    std::vector<std::pair<int, VoucherSums>> sums;
    for (int id : ids) {
        QSqlQuery& q =
            db.execCached(QStringLiteral("SELECT SUM(TUTAR), SUM(KDVTUTAR) FROM STOKHAREKET WHERE FISID = :id"),
                          {{QStringLiteral("id"), id}});
        VoucherSums s;
        if (q.next()) {
            s.tutar = Amount::fromVariant(q.value(0));
            s.kdv = Amount::fromVariant(q.value(1));
        }
        q.finish();
        sums.emplace_back(id, s);
    }
    writeVoucherTotals(db, sums);
}

// The lines of one code in the costing's order, up to and including `upTo` when it is valid.
std::vector<MovementLine> linesOfCode(Database& db, const QString& sk, const QDate& upTo = {})
{
    QSqlQuery& q =
        upTo.isValid()
            ? db.execCached(
                  QStringLiteral("SELECT %1 FROM STOKHAREKET WHERE STOKKODU = :sk AND TARIH <= :t ORDER BY TARIH, ID")
                      .arg(QLatin1String(walkSelect)),
                  {{QStringLiteral("sk"), sk}, {QStringLiteral("t"), upTo}})
            : db.execCached(costingLinesSql(true), {{QStringLiteral("sk"), sk}});
    std::vector<MovementLine> lines;
    while (q.next())
        lines.push_back(lineFrom(q, 0, false));
    q.finish();
    return lines;
}

} // namespace

void walkStockCode(Database& db, const QString& sk, CostChain& chain, const QDate& upTo)
{
    chain.reset();
    for (const MovementLine& l : linesOfCode(db, sk, upTo))
        chain.feed(l);
}

QString costingLinesSql(bool oneStockCode)
{
    if (oneStockCode)
        return QStringLiteral("SELECT %1 FROM STOKHAREKET WHERE STOKKODU = :sk ORDER BY TARIH, ID")
            .arg(QLatin1String(walkSelect));
    return QStringLiteral("SELECT STOKKODU, %1 FROM STOKHAREKET ORDER BY STOKKODU, TARIH, ID")
        .arg(QLatin1String(fullSelect));
}

namespace {

// Writes the repriced lines of one or more codes and totals their vouchers once each.
void writeRepriced(Database& db, std::vector<Repriced>& repriced)
{
    std::sort(repriced.begin(), repriced.end(), [](const Repriced& a, const Repriced& b) { return a.id < b.id; });
    writeLines(db, repriced);
    QSet<int> vouchers;
    for (const Repriced& r : repriced)
        vouchers.insert(r.fisId);
    refreshVoucherTotals(db, vouchers);
}

} // namespace

namespace {

// Codes walked per read. PostgreSQL reads the lines of many codes in one statement, ordered by code
// along the costing index, instead of paying a trip to the server per code; SQLite has no trip to
// save and looks one code up faster by itself than through a list.
qsizetype codesPerRead(const Database& db)
{
    return db.dialect().isPostgres() ? 500 : 1;
}

// The lines of these codes, by code, each code's in the costing's order.
QHash<QString, std::vector<MovementLine>> linesOf(Database& db, const QStringList& codes)
{
    QHash<QString, std::vector<MovementLine>> lines;
    if (codes.size() == 1) {
        // One code: its own statement, without the code repeated in every row.
        lines.insert(codes.first(), linesOfCode(db, codes.first()));
        return lines;
    }
    QSqlQuery& q =
        db.execCached(QStringLiteral("SELECT STOKKODU, %1 FROM STOKHAREKET WHERE %2 ORDER BY STOKKODU, TARIH, ID")
                          .arg(QLatin1String(walkSelect),
                               oneOfTexts(db, QStringLiteral("STOKKODU"), QStringLiteral("codes"), codes.size())),
                      {{QStringLiteral("codes"), textList(db, codes)}});
    QString current;
    std::vector<MovementLine>* into = nullptr;
    while (q.next()) {
        const QString sk = q.value(0).toString();
        if (!into || sk != current) {
            current = sk;
            into = &lines[sk];
        }
        into->push_back(lineFrom(q, 1, false));
    }
    q.finish();
    return lines;
}

} // namespace

void costSavedLines(Database& db, const QStringList& stockCodes)
{
    Transaction tx(db, Transaction::Mode::Writer);
    lockStockCodes(db, stockCodes);
    QStringList codes = stockCodes;
    codes.removeDuplicates();
    CostTable table(db);
    std::vector<Repriced> repriced;
    const qsizetype perRead = codesPerRead(db);
    for (qsizetype from = 0; from < codes.size(); from += perRead) {
        const QStringList batch = codes.mid(from, perRead);
        const QHash<QString, std::vector<MovementLine>> lines = linesOf(db, batch);
        const QHash<QString, std::vector<CostRow>> stored = table.readMany(batch);
        QHash<QString, Amount> lastPurchases;
        for (const QString& sk : batch) {
            CostChain chain;
            if (const auto it = lines.constFind(sk); it != lines.cend())
                for (const MovementLine& l : *it)
                    if (std::optional<Repriced> r = chain.feed(l))
                        repriced.push_back(*r);
            table.sync(sk, stored.value(sk), costRowsOf(chain));
            if (chain.hasPurchase())
                lastPurchases.insert(sk, chain.lastPurchase());
        }
        writeCardsLastPurchase(db, lastPurchases);
    }
    writeRepriced(db, repriced);
    tx.commit();
}

void up_StokCikisDuzenleStogaGore(Database& db, const QString& sk, const QVariant& /*voucherId*/)
{
    costSavedLines(db, {sk});
}

void up_StokMaliyetGuncelle(Database& db, const QString& sk)
{
    costSavedLines(db, {sk});
}

qint64 up_StokCikisDuzenleTamamen(Database& db, const CostProgress& progress)
{
    return rebuildAllCosts(db, progress, true).lines;
}

RebuildStats rebuildAllCosts(Database& db, const CostProgress& progress, bool reprice)
{
    // SQLite: the write lock from the start, so a busy file is waited for (the busy timeout) rather
    // than failing at the first write after the long read.
    std::optional<Transaction> tx;
    try {
        tx.emplace(db, Transaction::Mode::Writer);
        lockAllCosting(db);
    } catch (const DbError& e) {
        if (db.dialect().isSqlite() && e.driverMessage().contains(QLatin1String("locked"), Qt::CaseInsensitive))
            throw UserError(writerBusyMessage());
        throw;
    }
    // The rebuild can be run again after a crash: the server need not wait for its commit to
    // reach the disk.
    if (db.dialect().isPostgres())
        db.exec(QStringLiteral("SET LOCAL synchronous_commit = off"));
    RebuildStats stats;
    // Progress counts the lines read and then the lines written. How many lines need writing is
    // known only once all are read, so the read fills at most half of the bar, and the closing
    // writes (voucher totals, cost table, cards) hold back its last step.
    const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET")).toLongLong();
    const qint64 readTotal = reprice ? 2 * total + 1 : total + 1;
    CostTable table(db);
    QHash<QString, std::vector<CostRow>> storedCosts = table.readAll();

    // The cards' "Son Alış" prices, by code.
    struct Card {
        int id;
        Amount afiyat;
    };
    QHash<QString, std::vector<Card>> cards;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT ID, STOKKODU, AFIYAT FROM STOK"));
        while (q.next())
            cards[q.value(1).toString()].push_back({q.value(0).toInt(), Amount::fromVariant(q.value(2))});
    }

    std::vector<Repriced> repriced;
    QHash<int, VoucherSums> voucherSums;
    QSet<int> changedVouchers;
    std::vector<std::pair<QString, std::vector<CostRow>>> wantedCosts;
    std::vector<std::pair<int, Amount>> cardPrices;

    CostChain chain;
    QString current;
    bool any = false;
    auto finishCode = [&]() {
        if (!any)
            return;
        wantedCosts.emplace_back(current, costRowsOf(chain));
        if (chain.hasPurchase()) {
            const Amount price = chain.lastPurchase().rounded(2);
            for (const Card& c : cards.value(current))
                if (c.afiyat != price)
                    cardPrices.emplace_back(c.id, price);
        }
    };

    {
        QSqlQuery q = db.exec(costingLinesSql(false));
        while (q.next()) {
            const QString sk = q.value(0).toString();
            if (!any || sk != current) {
                finishCode();
                current = sk;
                any = true;
                chain.reset();
            }
            const MovementLine line = lineFrom(q, 1, true);
            VoucherSums& sums = voucherSums[line.fisId];
            std::optional<Repriced> r = chain.feed(line);
            if (r && reprice) {
                sums.tutar += r->tutar;
                sums.kdv += r->kdvTutar;
                changedVouchers.insert(line.fisId);
                repriced.push_back(*r);
            } else {
                sums.tutar += line.tutar;
                sums.kdv += line.kdvTutar;
            }
            if (++stats.lines % 20000 == 0 && progress)
                progress(stats.lines, readTotal);
        }
        finishCode();
    }

    // In key order the updates walk the table's pages once instead of jumping between them.
    std::sort(repriced.begin(), repriced.end(), [](const Repriced& a, const Repriced& b) { return a.id < b.id; });
    // When a large share of the prices change, building the costing index afresh is cheaper than
    // moving each of its entries on SQLite, whose readers keep their snapshot meanwhile. Not on
    // PostgreSQL: there it gains little and DROP INDEX would lock every reader out of the table
    // until the rebuild commits.
    const bool rebuildIndex =
        db.dialect().isSqlite() && qint64(repriced.size()) * 8 > stats.lines && stats.lines > 100000;
    const IndexDef walkIndex = costingIndex();
    const LargeSqliteCache cache(db, rebuildIndex);
    if (rebuildIndex)
        db.exec(QStringLiteral("DROP INDEX %1").arg(walkIndex.name));
    const qint64 workTotal = stats.lines + qint64(repriced.size()) + 1;
    if (progress)
        progress(stats.lines, workTotal);
    writeLines(db, repriced, [&](qint64 written) {
        if (progress)
            progress(stats.lines + written, workTotal);
    });
    if (rebuildIndex)
        db.exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(walkIndex.name, walkIndex.table, walkIndex.columns));
    stats.repricedLines = qint64(repriced.size());

    std::vector<int> voucherIds(changedVouchers.cbegin(), changedVouchers.cend());
    std::sort(voucherIds.begin(), voucherIds.end());
    if (db.dialect().isPostgres()) {
        // From the lines as they stand now, not as the read found them: a workstation may have
        // changed a voucher's lines meanwhile without costing them (the costing lock keeps out only
        // those that cost).
        stats.vouchers = serverVoucherTotals(db, voucherIds, false);
    } else {
        // The write lock held since the start keeps every line as the read found it.
        std::vector<std::pair<int, VoucherSums>> vouchers;
        vouchers.reserve(voucherIds.size());
        for (int id : voucherIds)
            vouchers.emplace_back(id, voucherSums.value(id));
        stats.vouchers = writeVoucherTotals(db, vouchers);
    }

    for (const auto& [sk, wanted] : wantedCosts) {
        stats.costRows += table.sync(sk, storedCosts.value(sk), wanted);
        storedCosts.remove(sk);
    }
    // Codes that no longer have any line keep no cost rows.
    for (auto it = storedCosts.cbegin(); it != storedCosts.cend(); ++it)
        stats.costRows += table.sync(it.key(), it.value(), {});

    BatchUpdate cardUpdate(db, QStringLiteral("STOK"), QStringLiteral("ID"), {QStringLiteral("AFIYAT")});
    for (const auto& [id, price] : cardPrices)
        cardUpdate.add(id, {price});
    cardUpdate.flush();
    stats.cards = qint64(cardPrices.size());

    tx->commit();
    if (progress)
        progress(workTotal, workTotal);
    return stats;
}

} // namespace zs::stock
