#pragma once

#include "records/RecordListCommands.h"

namespace zs {

// The voucher list's commands: "F6 Göster" asks no permission, and a voucher goes with its lines
// and its own vendor's account lines, its stock codes costed again.
class StockVoucherListCommands : public RecordListCommands {
public:
    explicit StockVoucherListCommands(Session& session);

    bool mayShow(const QString& id, int rowCount) const override;

protected:
    int deleteRecord(int id, const QSqlRecord& row) override;
};

} // namespace zs
