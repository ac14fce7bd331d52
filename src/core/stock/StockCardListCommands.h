#pragma once

#include "records/RecordListCommands.h"

namespace zs {

// The stock card list's delete: every card row with the code goes, not only the current one, and
// the code's par levels with them.
class StockCardListCommands : public RecordListCommands {
public:
    explicit StockCardListCommands(Session& session);

protected:
    int deleteRecord(int id, const QSqlRecord& row) override;
};

} // namespace zs
