#pragma once

#include "records/RecordListCommands.h"

namespace zs {

// The product list's delete: every card of the code goes, with the department links of those
// cards and the printer assignments of the code, in the delete's transaction.
class ProductListCommands : public RecordListCommands {
public:
    explicit ProductListCommands(Session& session);

protected:
    int deleteRecord(int id, const QSqlRecord& row) override;
};

} // namespace zs
