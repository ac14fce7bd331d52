#pragma once

#include "db/BulkWriter.h"
#include "stock/CostChain.h"

#include <QDate>
#include <QHash>

#include <optional>
#include <vector>

namespace zs {
class Database;
}

namespace zs::stock {

// One row of STOKMALIYET: the running cost of a stock code in a warehouse, and what its lines moved
// in and out of it.
struct CostRow {
    int id = 0;
    QString depo;
    Amount miktar;
    std::optional<Amount> ortMaliyet; // NULL until the warehouse first receives the item
    std::optional<Amount> sonFiyat;   // NULL until the item is purchased into the warehouse
    QDate sonTarih;
    MovedTotals moved;

    bool sameFigures(const CostRow& o) const
    {
        return depo == o.depo && miktar == o.miktar && ortMaliyet == o.ortMaliyet && sonFiyat == o.sonFiyat &&
               sonTarih == o.sonTarih && moved == o.moved;
    }
};

// The rows a finished chain should leave in the cost table.
std::vector<CostRow> costRowsOf(const CostChain& chain);

// Reads and writes STOKMALIYET, writing only what differs from what is stored. The writes are
// gathered and go to the engine in bulk (BulkWriter): call flush() before the transaction commits.
class CostTable {
public:
    explicit CostTable(Database& db);

    QHash<QString, std::vector<CostRow>> readAll();
    // The rows of these codes, by code, in one read.
    QHash<QString, std::vector<CostRow>> readMany(const QStringList& codes);
    // Makes the stored rows of `sk` equal to `wanted`; answers the number of rows to write.
    int sync(const QString& sk, const std::vector<CostRow>& stored, const std::vector<CostRow>& wanted);
    void flush();

private:
    Database& m_db;
    BulkWriter m_updates;
    BulkWriter m_inserts;
    BulkWriter m_deletes;
};

} // namespace zs::stock
