#pragma once

#include "records/RecordListCommands.h"

namespace zs {

// The product voucher list's commands: a voucher goes with its lines, production vouchers too
// (the stock issue that production wrote beside one stays).
class ProductVoucherListCommands : public RecordListCommands {
public:
    explicit ProductVoucherListCommands(Session& session);

protected:
    int deleteRecord(int id, const QSqlRecord& row) override;
};

} // namespace zs
