/*
 * Gathers the data for printing one product voucher: a header query, a lines query and a heading,
 * read by the voucher's ID. With no voucher of that ID, both queries come back with no rows and
 * the heading is empty.
 */
#include "product/ProductVoucherPrint.h"

#include "db/Database.h"

#include <QSqlQuery>

namespace zs::product {

ReportData productVoucherPrintData(Database& db, int id)
{
    ReportData data;
    const QVariantMap key{{QStringLiteral("id"), id}};
    // Each MIN subquery yields one name even when several rows share a code, and NULL when none
    // matches.
    QSqlQuery header = db.exec(
        QStringLiteral("SELECT URUNFIS.*, (SELECT MIN(ADI) FROM DEPO WHERE KODU = URUNFIS.CDEPART) AS DEPOADI, "
                       "(SELECT MIN(ADI) FROM DEPARTMAN WHERE KODU = URUNFIS.SDEPART) AS DEPARTMANADI, "
                       "(SELECT MIN(ADISOYADI) FROM PERSONEL WHERE KODU = URUNFIS.PKODU) AS PERSONELADI "
                       "FROM URUNFIS WHERE ID = :id"),
        key);
    data.addQuery(QStringLiteral("DMQ2"), header);
    QSqlQuery lines = db.exec(QStringLiteral("SELECT H.CDEPART, H.SDEPART, H.ID, H.KODU, (SELECT MIN(ADI) FROM URUN "
                                             "WHERE URUN.KODU = H.KODU) AS URUNADI, H.ADET, H.FIYAT, H.TUTAR "
                                             "FROM URUNHAR H WHERE H.FISID = :id ORDER BY H.ID"),
                              key);
    data.addQuery(QStringLiteral("DMQURUNHAR"), lines);
    // The heading is the voucher's ISLEMTURU, read with a query of its own.
    data.setHeading(db.scalar(QStringLiteral("SELECT ISLEMTURU FROM URUNFIS WHERE ID = :id"), key).toString());
    return data;
}

} // namespace zs::product
