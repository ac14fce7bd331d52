#include "stock/StockCosting.h"

#include "db/Database.h"
#include "stock/CostChain.h"
#include "stock/CostCheckpoints.h"
#include "stock/CostLines.h"
#include "stock/CostTable.h"
#include "stock/CostWriter.h"
#include "stock/CostingLock.h"
#include "stock/StockVoucher.h"
#include "stock/VoucherTotals.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace zs::stock {

namespace {

// Codes walked per read. PostgreSQL reads the lines of many codes in one statement instead of
// paying a trip to the server per code; SQLite has no trip to save and reads code by code.
qsizetype codesPerRead(const Database& db)
{
    return db.dialect().isPostgres() ? 500 : 1;
}

void writeRepricedLines(Database& db, std::vector<Repriced>& lines)
{
    // In key order the updates walk the table's pages once instead of jumping between them.
    std::sort(lines.begin(), lines.end(), [](const Repriced& a, const Repriced& b) { return a.id < b.id; });
    BulkWriter update = repricedLineWriter(db);
    for (const Repriced& r : lines)
        addRepriced(update, r);
    update.flush();
}

// Each code's chain restored from its latest checkpoint (`upTo`: on or before that day), and
// where its walk starts. A checkpoint that cannot be read is passed over: the walk then starts at
// the code's first line, and the checkpoints it writes replace the unreadable one.
struct Resumed {
    std::vector<WalkStart> starts;
    QHash<QString, Checkpoint> checkpoints; // the ones the chains were restored from
    QHash<QString, CostChain> chains;
};

Resumed resume(Database& db, const QStringList& codes, const QDate& upTo = {})
{
    Resumed r;
    const QHash<QString, Checkpoint> latest = CheckpointStore(db).latest(codes, upTo);
    for (const QString& sk : codes) {
        CostChain& chain = r.chains[sk];
        const auto it = latest.constFind(sk);
        if (it != latest.cend() && restoreChain(*it, chain)) {
            r.checkpoints.insert(sk, *it);
            r.starts.push_back({sk, it->position});
        } else {
            chain.reset();
            r.starts.push_back({sk, std::nullopt});
        }
    }
    return r;
}

} // namespace

void walkStockCode(Database& db, const QString& sk, CostChain& chain, const QDate& upTo)
{
    Resumed r = resume(db, {sk}, upTo);
    chain = r.chains.value(sk);
    for (const MovementLine& l : readLinesFrom(db, r.starts, upTo).value(sk))
        chain.feed(l);
}

void priceNewIssues(Database& db, const QDate& day, QList<VoucherLine>& lines)
{
    QStringList codes;
    for (const VoucherLine& l : lines)
        codes << l.stokKodu;
    codes.removeDuplicates();
    Resumed r = resume(db, codes, day);
    const QHash<QString, std::vector<MovementLine>> walked = readLinesFrom(db, r.starts, day);
    for (auto it = walked.cbegin(); it != walked.cend(); ++it) {
        CostChain& chain = r.chains[it.key()];
        for (const MovementLine& l : it.value())
            chain.feed(l);
    }
    // The new lines take keys after every line there is, in their order.
    int key = std::numeric_limits<int>::max() - int(lines.size());
    for (VoucherLine& l : lines) {
        MovementLine m;
        m.id = ++key;
        m.tarih = day;
        m.cdepo = l.cdepo;
        m.adet = l.adet;
        m.fiyat = l.fiyat;
        m.tutar = l.tutar;
        m.kdvOran = int(l.kdvOran.rounded(0).raw() / Amount::scale);
        if (const std::optional<Repriced> p = r.chains[l.stokKodu].feed(m)) {
            l.fiyat = p->fiyat;
            l.tutar = p->tutar;
            l.kdvTutar = p->kdvTutar;
        }
    }
}

QString costingLinesSql(bool oneStockCode)
{
    if (oneStockCode)
        return QStringLiteral("SELECT %1 FROM STOKHAREKET WHERE STOKKODU = :sk ORDER BY TARIH, ID")
            .arg(QLatin1String(walkColumns));
    return allLinesSql();
}

CostingStats costSavedLines(Database& db, const QStringList& stockCodes)
{
    Transaction tx(db, Transaction::Mode::Writer);
    lockStockCodes(db, stockCodes);
    QStringList codes = stockCodes;
    codes.removeDuplicates();
    CostingStats stats;
    CostTable table(db);
    std::vector<Repriced> repriced;
    std::vector<int> removedCheckpoints;
    std::vector<Checkpoint> addedCheckpoints;
    QStringList undated;
    const qsizetype perRead = codesPerRead(db);
    for (qsizetype from = 0; from < codes.size(); from += perRead) {
        const QStringList batch = codes.mid(from, perRead);
        Resumed resumed = resume(db, batch);
        const QHash<QString, std::vector<MovementLine>> lines = readLinesFrom(db, resumed.starts);
        const QHash<QString, std::vector<CostRow>> stored = table.readMany(batch);
        QHash<QString, Amount> lastPurchases;
        for (const QString& sk : batch) {
            CostChain& chain = resumed.chains[sk];
            CheckpointRecorder recorder(sk);
            const std::vector<MovementLine>& walked = lines.value(sk);
            for (const MovementLine& l : walked) {
                if (std::optional<Repriced> r = chain.feed(l))
                    repriced.push_back(*r);
                recorder.after(l, chain);
            }
            stats.linesRead += qint64(walked.size());
            if (recorder.undated()) {
                undated << sk;
            } else if (!walked.empty()) {
                // The state after the last line moves on: a checkpoint kept only because it was
                // the last one gives way to the new last one.
                const auto start = resumed.checkpoints.constFind(sk);
                if (start != resumed.checkpoints.cend() && start->position.count % checkpointSpacing() != 0)
                    removedCheckpoints.push_back(start->id);
                for (Checkpoint& c : recorder.finish(chain))
                    addedCheckpoints.push_back(std::move(c));
            }
            table.sync(sk, stored.value(sk), costRowsOf(chain));
            if (chain.hasPurchase())
                lastPurchases.insert(sk, chain.lastPurchase());
        }
        writeCardsLastPurchase(db, lastPurchases);
    }
    table.flush();
    stats.repricedLines = qint64(repriced.size());
    QSet<int> vouchers;
    for (const Repriced& r : repriced)
        vouchers.insert(r.fisId);
    writeRepricedLines(db, repriced);
    refreshVoucherTotals(db, vouchers);
    CheckpointStore store(db);
    store.removeCodes(undated);
    store.replace(removedCheckpoints, addedCheckpoints);
    tx.commit();
    return stats;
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

} // namespace zs::stock
