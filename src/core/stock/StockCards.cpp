#include "stock/StockCards.h"

#include "db/Database.h"

namespace zs::stock {

QStringList codesWithoutCard(Database& db, const QStringList& codes)
{
    QStringList missing;
    for (const QString& code : codes) {
        if (missing.contains(code))
            continue;
        QSqlQuery& q = db.execCached(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE STOKKODU = :k"),
                                     {{QStringLiteral("k"), code}});
        const bool found = q.next() && q.value(0).toInt() > 0;
        q.finish();
        if (!found)
            missing << code;
    }
    return missing;
}

} // namespace zs::stock
