/*
 * Looks up the names and runs the checks that the owner reports share, each through one query on
 * Database::exec. The warehouse and department names go through nameOf, which returns the first
 * column of the first matching row and throws UserError with the refusal text when no row matches.
 * vendorNames and cardFacts each read a whole table ordered by ID into a hash keyed by code. When
 * a code appears more than once, they keep the row with the lowest ID.
 */
#include "owner/OwnerReports.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "services/Amount.h"

#include <QHash>
#include <QSqlQuery>

namespace zs::owner {

namespace {

// sql must bind the code as :k and return the name in its first column; because the query orders
// by ID, the first card written wins. The refusal takes the code through %1.
QString nameOf(Database& db, const QString& sql, const QString& code, const QString& refusal)
{
    QSqlQuery q = db.exec(sql, {{QStringLiteral("k"), code}});
    if (!q.next())
        throw UserError(refusal.arg(code));
    return q.value(0).toString();
}

} // namespace

// Both ends must be valid dates. A one-day period, where from equals to, passes.
void checkPeriod(const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid())
        throw UserError(QStringLiteral("Başlangıç ve bitiş tarihi girilmelidir."));
    if (to < from)
        throw UserError(QStringLiteral("Başlangıç tarihi (%1) bitiş tarihinden (%2) sonra olamaz.")
                            .arg(formatDate(from), formatDate(to)));
}

QString warehouseName(Database& db, const QString& depo)
{
    return nameOf(db, QStringLiteral("SELECT ADI FROM DEPO WHERE KODU = :k ORDER BY ID"), depo,
                  QStringLiteral("Depo bulunamadı: %1"));
}

QString departmentName(Database& db, const QString& dept)
{
    return nameOf(db, QStringLiteral("SELECT ADI FROM DEPARTMAN WHERE KODU = :k ORDER BY ID"), dept,
                  QStringLiteral("Departman bulunamadı: %1"));
}

QHash<QString, QString> vendorNames(Database& db)
{
    QHash<QString, QString> names;
    QSqlQuery q = db.exec(QStringLiteral("SELECT KODU, UNVANI FROM SATICI ORDER BY ID"));
    // Rows arrive by ID, so skipping codes already seen keeps the earliest row of a repeated code.
    // QHash::insert alone would leave the last one.
    while (q.next())
        if (!names.contains(q.value(0).toString()))
            names.insert(q.value(0).toString(), q.value(1).toString());
    return names;
}

QHash<QString, CardFacts> cardFacts(Database& db)
{
    QHash<QString, CardFacts> cards;
    QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU, STOKADI, BIRIM, GRUP FROM STOK ORDER BY ID"));
    while (q.next())
        if (!cards.contains(q.value(0).toString()))
            cards.insert(q.value(0).toString(), {q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return cards;
}

} // namespace zs::owner
