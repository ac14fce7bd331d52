// The full pass of the costing: one ordered read of every movement line through the engine's own
// interface, the same walk as a save, and only what differs written back.
#include "db/Database.h"
#include "db/DbError.h"
#include "db/NativeRows.h"
#include "db/Schema.h"
#include "stock/CostChain.h"
#include "stock/CostCheckpoints.h"
#include "stock/CostLines.h"
#include "stock/CostTable.h"
#include "stock/CostWriter.h"
#include "stock/CostingLock.h"
#include "stock/StockCosting.h"
#include "stock/VoucherTotals.h"

#include <QSet>

#include <algorithm>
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

enum class Pass {
    Reprice,     // lines, vouchers, cost table, checkpoints, cards
    Costs,       // cost table, checkpoints, cards
    Checkpoints, // checkpoints alone
};

// The cards' "Son Alış" prices, by code.
struct Card {
    int id;
    Amount afiyat;
};

QHash<QString, std::vector<Card>> readCards(Database& db)
{
    QHash<QString, std::vector<Card>> cards;
    NativeRows r = NativeRows::stream(db, QStringLiteral("SELECT ID, STOKKODU, AFIYAT FROM STOK"));
    while (r.next())
        cards[r.text(1)].push_back({int(r.integer(0)), r.amount(2)});
    return cards;
}

// The stored checkpoints of a code made equal to the wanted ones: those that match stay.
void diffCheckpoints(const std::vector<Checkpoint>& stored, std::vector<Checkpoint>& wanted,
                     std::vector<int>* removed, std::vector<Checkpoint>* added)
{
    std::vector<bool> kept(wanted.size(), false);
    for (const Checkpoint& s : stored) {
        bool match = false;
        for (size_t i = 0; i < wanted.size() && !match; ++i)
            if (!kept[i] && wanted[i].sameAs(s))
                kept[i] = match = true;
        if (!match)
            removed->push_back(s.id);
    }
    for (size_t i = 0; i < wanted.size(); ++i)
        if (!kept[i])
            added->push_back(std::move(wanted[i]));
}

RebuildStats fullPass(Database& db, const CostProgress& progress, Pass pass)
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
    const bool reprice = pass == Pass::Reprice;
    const bool costs = pass != Pass::Checkpoints;
    RebuildStats stats;
    // Progress counts the lines read and then the lines written. How many lines need writing is
    // known only once all are read, so the read fills at most half of the bar, and the closing
    // writes (voucher totals, cost table, cards) hold back its last step.
    const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET")).toLongLong();
    const qint64 readTotal = reprice ? 2 * total + 1 : total + 1;
    CostTable table(db);
    QHash<QString, std::vector<CostRow>> storedCosts = costs ? table.readAll() : QHash<QString, std::vector<CostRow>>();
    const QHash<QString, std::vector<Card>> cards = costs ? readCards(db) : QHash<QString, std::vector<Card>>();
    CheckpointStore checkpoints(db);
    QHash<QString, std::vector<Checkpoint>> storedCheckpoints = checkpoints.readAll();

    std::vector<Repriced> repriced;
    std::vector<std::pair<QString, std::vector<CostRow>>> wantedCosts;
    std::vector<std::pair<int, Amount>> cardPrices;
    std::vector<int> removedCheckpoints;
    std::vector<Checkpoint> addedCheckpoints;

    CostChain chain;
    std::optional<CheckpointRecorder> recorder;
    QString current;
    auto finishCode = [&]() {
        if (!recorder)
            return;
        std::vector<Checkpoint> wanted = recorder->finish(chain);
        diffCheckpoints(storedCheckpoints.value(current), wanted, &removedCheckpoints, &addedCheckpoints);
        storedCheckpoints.remove(current);
        if (!costs)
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
        AllLines lines(db);
        MovementLine line;
        QString sk;
        while (lines.next(&line, &sk)) {
            if (!recorder || sk != current) {
                finishCode();
                current = sk;
                recorder.emplace(sk);
                chain.reset();
            }
            std::optional<Repriced> r = chain.feed(line);
            recorder->after(line, chain);
            if (r && reprice)
                repriced.push_back(*r);
            if (++stats.lines % 20000 == 0 && progress)
                progress(stats.lines, readTotal);
        }
        finishCode();
    }
    // Codes that no longer have any line keep no checkpoint.
    for (auto it = storedCheckpoints.cbegin(); it != storedCheckpoints.cend(); ++it)
        for (const Checkpoint& c : it.value())
            removedCheckpoints.push_back(c.id);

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
    {
        BulkWriter update = repricedLineWriter(db);
        for (const Repriced& r : repriced) {
            addRepriced(update, r);
            if (progress && update.rows() % 5000 == 0)
                progress(stats.lines + update.rows(), workTotal);
        }
        update.flush();
    }
    if (rebuildIndex)
        db.exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(walkIndex.name, walkIndex.table, walkIndex.columns));
    stats.repricedLines = qint64(repriced.size());
    if (progress && !repriced.empty())
        progress(stats.lines + stats.repricedLines, workTotal);

    // Every voucher's totals against its lines as they stand now, the repriced ones written.
    if (reprice)
        stats.vouchers = mendVoucherTotals(db);

    if (costs) {
        for (const auto& [sk, wanted] : wantedCosts) {
            stats.costRows += table.sync(sk, storedCosts.value(sk), wanted);
            storedCosts.remove(sk);
        }
        // Codes that no longer have any line keep no cost rows.
        for (auto it = storedCosts.cbegin(); it != storedCosts.cend(); ++it)
            stats.costRows += table.sync(it.key(), it.value(), {});
        table.flush();

        BulkWriter cardUpdate = BulkWriter::update(db, QStringLiteral("STOK"),
                                                   {QStringLiteral("ID"), BulkWriter::Type::Integer},
                                                   {{QStringLiteral("AFIYAT"), BulkWriter::Type::Number}});
        for (const auto& [id, price] : cardPrices)
            cardUpdate.add({id, price.toDouble()});
        cardUpdate.flush();
        stats.cards = qint64(cardPrices.size());
    }
    stats.checkpoints = checkpoints.replace(removedCheckpoints, addedCheckpoints);

    tx->commit();
    if (progress)
        progress(workTotal, workTotal);
    return stats;
}

} // namespace

RebuildStats rebuildAllCosts(Database& db, const CostProgress& progress, bool reprice)
{
    return fullPass(db, progress, reprice ? Pass::Reprice : Pass::Costs);
}

qint64 fillCheckpoints(Database& db)
{
    return fullPass(db, {}, Pass::Checkpoints).checkpoints;
}

} // namespace zs::stock
