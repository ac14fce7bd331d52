/*
 * Collects the data for a product's recipe sheet. productRecipeSheet runs three queries, for the
 * product, its recipe lines and its options, and registers each under the alias its template
 * reads. The two source functions return parenthesized subqueries with :u left for the product
 * code. The sheet and the card's grids can therefore share the same column set.
 */
#include "product/ProductPrint.h"

#include "db/Database.h"
#include "product/ProductKinds.h"

namespace zs {

QString recipeLinesSource()
{
    // STOKADI comes from a MIN subquery, so a stock code entered twice still gives one line.
    // Renaming RECETEID to ID lets callers sort with ORDER BY ID.
    return QStringLiteral("(SELECT R.RECETEID AS ID, R.URUNKODU, R.STOKKODU, "
                          "(SELECT MIN(S.STOKADI) FROM STOK S WHERE S.STOKKODU = R.STOKKODU) AS STOKADI, R.XBIRIM, "
                          "R.ORAN, R.FIRE, R.BMALIYET, R.SONBMALIYET, R.KDVORAN FROM RECETE R WHERE R.URUNKODU = :u) RL");
}

QString productOptionsSource()
{
    return QStringLiteral("(SELECT ID, URUNKODU, ACIKLAMA, EKFIYAT, KULLANICI, SonTarihKullanici, MODU FROM UOZELLIK "
                          "WHERE URUNKODU = :u) UO");
}

ReportData productRecipeSheet(Database& db, int productId)
{
    ReportData data;
    QSqlQuery product = db.exec(
        QStringLiteral("SELECT URUN.ID, URUN.KODU, URUN.ADI, URUN.EKKOD, URUN.KDV, URUN.FIYAT, URUN.MALIYET, "
                       "URUN.ORTALAMASATIS, URUN.GRUP, URUN.BIRIM, URUN.CDEPART, URUN.HEDEFCOST, URUN.BARKOD, "
                       "URUN.SIRA, URUN.GGRUP, URUN.COSTYUZDE, URUN.YAZICI, URUN.RECETEVAR, URUN.KULLANICI, "
                       "URUN.SonTarihKullanici, (SELECT MIN(ADI) FROM UGRUP WHERE KODU = URUN.GRUP) AS GRUPADI "
                       "FROM URUN WHERE ID = :id"),
        {{QStringLiteral("id"), productId}});
    data.addQuery(QStringLiteral("DMQ2"), product);
    // The code is read separately for binding :u. If no product has this ID, the code is empty and
    // the lines and options are read for an empty code.
    const QString code =
        db.scalar(QStringLiteral("SELECT KODU FROM URUN WHERE ID = :id"), {{QStringLiteral("id"), productId}}).toString();
    QSqlQuery lines = db.exec(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(recipeLinesSource()),
                              {{QStringLiteral("u"), code}});
    data.addQuery(QStringLiteral("QRECETEFIS"), lines);
    // The product's options, as the card shows them beside its recipe.
    QSqlQuery options = db.exec(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(productOptionsSource()),
                                {{QStringLiteral("u"), code}});
    // The alias comes from productOptionKind, so the sheet uses the same name the option kind
    // reports under.
    data.addQuery(productOptionKind().reportAlias, options);
    return data;
}

} // namespace zs
