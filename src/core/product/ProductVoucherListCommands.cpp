#include "product/ProductVoucherListCommands.h"

#include "db/Database.h"
#include "product/ProductVoucherKind.h"
#include "records/EditLock.h"
#include "services/Session.h"

namespace zs {

ProductVoucherListCommands::ProductVoucherListCommands(Session& session)
    : RecordListCommands(session, productVoucherKind())
{
}

int ProductVoucherListCommands::deleteRecord(int id, const QSqlRecord&)
{
    // Only an unlocked voucher goes: an editor that holds it would otherwise save it back.
    if (EditLock(m_session, QStringLiteral("URUNFIS")).deleteIfFree(id) != 1)
        return 0;
    m_session.db().exec(QStringLiteral("DELETE FROM URUNHAR WHERE FISID = :id"), {{QStringLiteral("id"), id}});
    return 1;
}

} // namespace zs
