#pragma once

#include "stock/CostChain.h"

#include <QHash>
#include <QStringList>

#include <optional>
#include <string_view>
#include <vector>

namespace zs {
class Database;
}

namespace zs::stock {

// Checkpoints of the costing (MALIYETNOKTA): what the walk of a stock code knew after one of its
// lines (CostChain's state: every warehouse's quantity, average, value on hand, latest purchase
// and the totals of what moved), kept every checkpointSpacing() lines of the code and after its
// last line. A change dated D is costed from the code's last checkpoint before the changed line
// instead of its first line; lines added after the last costed line read no earlier line at all.
//
// A checkpoint stays true only while no line at or before it changes. Triggers on STOKHAREKET
// (made by the schema) delete the checkpoints of a stock code from any line that is added,
// deleted or changed in what the costing reads, whoever writes it; so every checkpoint left is
// one the costing can start from. The costing's own repricing of issue lines is not such a change:
// those prices are what it computes from the checkpoint on.
struct Checkpoint {
    int id = 0; // 0 until stored
    QString sk;
    ChainPosition position;
    std::optional<Amount> lastPurchase; // the code's latest purchase price anywhere
    QString warehouses;                 // the warehouses' state, encodeWarehouses()

    bool sameAs(const Checkpoint& o) const
    {
        return sk == o.sk && position == o.position && lastPurchase == o.lastPurchase && warehouses == o.warehouses;
    }
};

// Lines of a stock code from one kept checkpoint to the next. A back-dated change walks at most
// this many lines before its own; a change in the first month rewrites (lines / spacing)
// checkpoints of the code.
int checkpointSpacing();
// Tests keep checkpoints closer together, so a few lines cross several of them.
class CheckpointSpacingForTests {
public:
    explicit CheckpointSpacingForTests(int lines);
    ~CheckpointSpacingForTests();
    CheckpointSpacingForTests(const CheckpointSpacingForTests&) = delete;
    CheckpointSpacingForTests& operator=(const CheckpointSpacingForTests&) = delete;

private:
    int m_previous;
};

// The state of a chain as text and back: one record per warehouse, exact decimal figures.
QString encodeWarehouses(const std::vector<WarehouseCost>& warehouses);
bool decodeWarehouses(std::string_view text, std::vector<WarehouseCost>* warehouses);

// The checkpoint of a finished or half-walked chain, and the chain restored from one.
Checkpoint checkpointOf(const QString& sk, const CostChain& chain);
bool restoreChain(const Checkpoint& checkpoint, CostChain& chain);

// Collects the checkpoints a walk passes: call after feeding each line, and finish() at the end.
// A walk that meets a line without a date keeps no checkpoint of its code (the engines order such
// lines differently).
class CheckpointRecorder {
public:
    explicit CheckpointRecorder(QString sk);
    // True when the walk met a line without a date: the code keeps no checkpoint.
    bool undated() const { return m_undated; }
    void after(const MovementLine& line, const CostChain& chain);
    // The checkpoints to keep: every spaced one passed, and the state after the last line.
    std::vector<Checkpoint> finish(const CostChain& chain);

private:
    QString m_sk;
    int m_spacing;
    bool m_undated = false;
    bool m_any = false;
    std::vector<Checkpoint> m_kept;
};

// The triggers on STOKHAREKET that remove the checkpoints a change of lines makes untrue (a step
// of the schema: installed once, replaced if present).
void installCheckpointTriggers(Database& db);

// Reading and writing MALIYETNOKTA inside the caller's transaction.
class CheckpointStore {
public:
    explicit CheckpointStore(Database& db) : m_db(db) {}

    // The latest checkpoint of each of these codes (on or before `upTo` when it is valid).
    QHash<QString, Checkpoint> latest(const QStringList& codes, const QDate& upTo = {});
    // Every stored checkpoint, by code, in walk order.
    QHash<QString, std::vector<Checkpoint>> readAll();
    // Removes checkpoints by key and adds new ones (their ids are ignored); answers the rows
    // written.
    qint64 replace(const std::vector<int>& removed, const std::vector<Checkpoint>& added);
    // Removes every checkpoint of these codes.
    void removeCodes(const QStringList& codes);

private:
    Database& m_db;
};

} // namespace zs::stock
