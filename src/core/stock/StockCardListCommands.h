#pragma once

#include "records/RecordListCommands.h"

namespace zs {

// The stock card list's delete: both uses (movement lines, recipe lines) are counted and named
// in one warning, and every card row with the code goes, not only the current one.
class StockCardListCommands : public RecordListCommands {
public:
    explicit StockCardListCommands(Session& session);

protected:
    bool usageAllowsDelete(const QString& code) const override;
    int deleteRecord(int id, const QSqlRecord& row) override;
};

} // namespace zs
