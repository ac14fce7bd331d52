#include "stock/StockVoucherListCommands.h"

#include "db/Database.h"
#include "records/EditLock.h"
#include "services/Session.h"
#include "stock/CostingLock.h"
#include "stock/StockCosting.h"
#include "stock/StockCount.h"
#include "stock/StockVoucherKind.h"
#include "stock/VoucherStore.h"

#include <QSqlRecord>

namespace zs {

StockVoucherListCommands::StockVoucherListCommands(Session& session) : RecordListCommands(session, stockVoucherKind())
{
}

bool StockVoucherListCommands::mayShow(const QString& id, int rowCount) const
{
    return rowPresent(id, rowCount) && lockFree(id);
}

int StockVoucherListCommands::deleteRecord(int id, const QSqlRecord&)
{
    Database& db = m_session.db();
    const QStringList codes = stock::voucherStockCodes(db, id);
    stock::lockStockCodes(db, codes);
    const QString vendor =
        db.scalar(QStringLiteral("SELECT CARIKODU FROM STOKFIS WHERE ID = :id"), {{QStringLiteral("id"), id}})
            .toString();
    // Only an unlocked voucher goes: an editor that holds it would otherwise save it back.
    const int gone = EditLock(m_session, QStringLiteral("STOKFIS")).deleteIfFree(id);
    if (gone != 1)
        return 0;
    db.exec(QStringLiteral("DELETE FROM STOKHAREKET WHERE FISID = :id"), {{QStringLiteral("id"), id}});
    // The vendor account lines of this voucher: another vendor's lines that happen to carry the
    // same number are not this voucher's.
    db.exec(QStringLiteral("DELETE FROM SATCISL WHERE FISID = :id AND KODU = :vendor"),
            {{QStringLiteral("id"), id}, {QStringLiteral("vendor"), vendor}});
    // A count's voucher gone, the count is a draft again to be corrected and approved anew.
    stock::reopenCountOfVoucher(db, id);
    // The issues after the deleted lines leave at the cost that is left.
    stock::costSavedLines(db, codes);
    return 1;
}

} // namespace zs
