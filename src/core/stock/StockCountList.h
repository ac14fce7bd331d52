#pragma once

#include "records/RecordKind.h"
#include "records/RecordListCommands.h"

namespace zs {

// "Stok Sayımları": the counts of every warehouse, newest first, with their state and voucher.
const RecordKind& stockCountKind();

// The count list's commands: a draft goes with its counted lines; an approved count stays until
// its voucher is deleted.
class StockCountListCommands : public RecordListCommands {
public:
    explicit StockCountListCommands(Session& session);
    bool remove(const QString& id, int rowCount) override;

protected:
    int deleteRecord(int id, const QSqlRecord& row) override;
};

} // namespace zs
