/*
 * Finds which of a list of stock codes have no card, using one query for the whole list;
 * movement-line writers call it inside their write transaction.
 */
#include "stock/StockCards.h"

#include "db/Database.h"
#include "stock/CostWriter.h"

#include <QSet>
#include <QSqlQuery>

namespace zs::stock {

QStringList codesWithoutCard(Database& db, const QStringList& codes)
{
    // removeDuplicates keeps first occurrences, so the result follows the caller's order; empty
    // input returns before any query runs.
    QStringList distinct = codes;
    distinct.removeDuplicates();
    if (distinct.isEmpty())
        return {};
    // One statement for every code: a day's production names thousands of lines.
    QSet<QString> found;
    QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU FROM STOK WHERE %1")
                              .arg(oneOfTexts(db, QStringLiteral("STOKKODU"), QStringLiteral("k"), distinct.size())),
                          {{QStringLiteral("k"), textList(db, distinct)}});
    while (q.next())
        found.insert(q.value(0).toString());
    // A code that appears in the input twice is checked once.
    QStringList missing;
    for (const QString& code : std::as_const(distinct))
        if (!found.contains(code))
            missing << code;
    return missing;
}

} // namespace zs::stock
