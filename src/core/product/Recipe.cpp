/*
 * Reads products and their recipe lines and values those lines. It also builds new lines from
 * stock cards and places transferred lines into the recipe editor's grid. Every cost is an Amount
 * rounded to four places.
 */
#include "product/Recipe.h"

#include "db/Database.h"
#include "services/Session.h"
#include "stock/StockBalances.h"

#include <QSqlQuery>

namespace zs::product {

Amount recipeLineCost(Amount quantity, Amount waste, Amount unitCost)
{
    // Waste counts as quantity used. For example, quantity 0.5, waste 0.1 and unit cost 12.3456
    // give 0.6 x 12.3456 = 7.40736, which rounds to 7.4074.
    return ((quantity + waste) * unitCost).rounded(4);
}

Amount recipeTotal(const QList<RecipeRow>& rows)
{
    Amount total;
    // Each line cost is rounded again before it is added, so a cost held with more than four
    // places cannot move the total.
    for (const RecipeRow& r : rows)
        if (r.inUse())
            total += r.lineCost.rounded(4);
    return total;
}

std::optional<RecipeProduct> readRecipeProduct(Database& db, int productId)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, KODU, ADI, BIRIM, CDEPART, MALIYET, FIYAT, HEDEFCOST FROM URUN "
                                         "WHERE ID = :id"),
                          {{QStringLiteral("id"), productId}});
    // An ID with no product gives no header, rather than a zeroed one.
    if (!q.next())
        return std::nullopt;
    return RecipeProduct{q.value(0).toInt(),
                         q.value(1).toString(),
                         q.value(2).toString(),
                         q.value(3).toString(),
                         q.value(4).toString(),
                         Amount::fromVariant(q.value(5)),
                         Amount::fromVariant(q.value(6)),
                         Amount::fromVariant(q.value(7))};
}

QList<RecipeRow> readRecipe(Database& db, const QString& code)
{
    QList<RecipeRow> rows;
    // The stock name by code, one row per line even when an older program left two cards of a code.
    QSqlQuery q = db.exec(QStringLiteral("SELECT R.STOKKODU, (SELECT MIN(S.STOKADI) FROM STOK S WHERE S.STOKKODU = "
                                         "R.STOKKODU), R.XBIRIM, R.KDVORAN, R.ORAN, R.FIRE, R.BMALIYET, R.SONBMALIYET "
                                         "FROM RECETE R WHERE R.URUNKODU = :k ORDER BY R.RECETEID"),
                          {{QStringLiteral("k"), code}});
    while (q.next())
        rows.append({true, q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                     Amount::fromVariant(q.value(3)), Amount::fromVariant(q.value(4)), Amount::fromVariant(q.value(5)),
                     Amount::fromVariant(q.value(6)), Amount::fromVariant(q.value(7))});
    return rows;
}

std::optional<RecipeRow> stockLine(Session& session, const QString& stockCode, Amount quantity, const QString& depot)
{
    // When several cards share a code, ordering by ID with LIMIT 1 takes the earliest card.
    QSqlQuery q = session.db().exec(
        QStringLiteral("SELECT STOKKODU, STOKADI, BIRIM, KDVORAN FROM STOK WHERE STOKKODU = :k ORDER BY ID LIMIT 1"),
        {{QStringLiteral("k"), stockCode}});
    if (!q.next())
        return std::nullopt;
    RecipeRow row{true,         q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                  Amount::fromVariant(q.value(3)), quantity, Amount(), Amount(), Amount()};
    // The result set is let go before stockPrice runs its own queries on the session's database.
    q.finish();
    // stockPrice answers a double, which is rounded to four places before the line cost uses it.
    row.unitCost = Amount::fromDouble(stock::stockPrice(session, row.stockCode, depot)).rounded(4);
    row.lineCost = recipeLineCost(row.quantity, row.waste, row.unitCost);
    return row;
}

int placeLines(QList<RecipeRow>& grid, const QList<RecipeRow>& lines)
{
    QList<int> empty;
    // The scan stops once it has one empty row for each line, so rows beyond those are never
    // looked at.
    for (int row = 0; row < grid.size() && empty.size() < lines.size(); ++row)
        if (grid[row].stockCode.trimmed().isEmpty())
            empty << row;
    // Example: with rows 0 and 2 empty, three lines are refused and nothing is written; two lines
    // go to rows 0 and 2 and the answer is 2.
    if (empty.size() < lines.size())
        return -1;
    for (int i = 0; i < lines.size(); ++i) {
        grid[empty[i]] = lines[i];
        grid[empty[i]].marked = true;
    }
    // The isEmpty check comes first because, with no lines, no empty row is collected and last()
    // would have nothing to read.
    return lines.isEmpty() ? -1 : empty.last();
}

} // namespace zs::product
