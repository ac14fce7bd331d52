#include "stock/StockCardListCommands.h"

#include "db/Database.h"
#include "records/RecordEngine.h"
#include "services/Session.h"
#include "stock/StockCardKind.h"

#include <QSqlRecord>

namespace zs {

StockCardListCommands::StockCardListCommands(Session& session) : RecordListCommands(session, stockCardKind()) {}

int StockCardListCommands::deleteRecord(int id, const QSqlRecord& row)
{
    // The current row is taken first, and only when no editor holds it; then its code's other
    // rows, left behind by a double entry, go with it, and so do its par levels.
    const int gone = RecordListCommands::deleteRecord(id, row);
    if (gone == 1) {
        const QVariantMap code{{QStringLiteral("code"), row.value(m_kind.codeColumn).toString()}};
        m_session.db().exec(QStringLiteral("DELETE FROM STOK WHERE STOKKODU = :code"), code);
        m_session.db().exec(QStringLiteral("DELETE FROM STOKSEVIYE WHERE STOKKODU = :code"), code);
    }
    return gone;
}

} // namespace zs
