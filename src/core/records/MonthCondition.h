#pragma once

#include "records/ListQuery.h"
#include "services/Session.h"

#include <functional>

namespace zs {

// A list's opening condition (RecordKind::openingCondition): the records whose TARIH falls in the
// current calendar month, as the session's clock has it.
inline std::function<void(Session&, ListQuery&)> currentMonthCondition()
{
    return [](Session& session, ListQuery& query) {
        const QDate today = session.clock().today();
        const QDate first(today.year(), today.month(), 1);
        query.setCondition(QStringLiteral("TARIH BETWEEN :w_from AND :w_to"),
                           {{QStringLiteral("w_from"), first}, {QStringLiteral("w_to"), first.addMonths(1).addDays(-1)}});
    };
}

} // namespace zs
