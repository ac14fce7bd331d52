/*
 * Builds the data for printing one voucher: a header dataset with the names its codes point to, a
 * lines dataset, and the voucher's type as heading. Money columns of both datasets are rounded to
 * two places after the query runs, through inLiraAndKurus. Purchase lines print as stored; other
 * types print one row per stock code, with summed quantities and amounts and a price derived from
 * them.
 */
#include "stock/VoucherPrint.h"

#include "db/Database.h"
#include "services/Amount.h"
#include "stock/StockVoucher.h"

#include <QSqlQuery>

namespace zs::stock {

namespace {
// Money as the voucher prints it: in lira and kuruş, as the screen shows it (the stored amounts
// and VAT carry four places, GTOPLAM two).
ReportDataset inLiraAndKurus(const QString& alias, QSqlQuery& rows, std::initializer_list<const char*> money)
{
    // The rows are read into a scratch ReportData and copied out, so the rounding edits a copy.
    ReportData read;
    read.addQuery(alias, rows);
    ReportDataset set = *read.find(alias);
    for (const char* column : money) {
        const int i = set.columnIndex(QLatin1String(column));
        // A listed column the query lacks is skipped, so one list can name columns a query may not
        // return.
        if (i < 0)
            continue;
        for (QVariantList& row : set.rows)
            if (!row[i].isNull())
                row[i] = roundToScale(row[i].toDouble(), 2);
    }
    return set;
}
} // namespace

QString voucherReportName(Database& db, int id)
{
    return db.scalar(QStringLiteral("SELECT ISLEMTIPI FROM STOKFIS WHERE ID = :id"), {{QStringLiteral("id"), id}})
        .toString();
}

ReportData voucherPrintData(Database& db, int id)
{
    ReportData data;
    const QVariantMap key{{QStringLiteral("id"), id}};
    // Each MIN subquery yields a single value even if a code repeats, and NULL when no row
    // matches.
    QSqlQuery header = db.exec(
        QStringLiteral("SELECT STOKFIS.*, (SELECT MIN(ADI) FROM DEPO WHERE KODU = STOKFIS.GDEPO) AS GDEPOADI, "
                       "(SELECT MIN(ADI) FROM DEPO WHERE KODU = STOKFIS.CDEPO) AS CDEPOADI, "
                       "(SELECT MIN(ADISOYADI) FROM PERSONEL WHERE KODU = STOKFIS.TESLIMALAN) AS TESLIMALANADI, "
                       "(SELECT MIN(ADISOYADI) FROM PERSONEL WHERE KODU = STOKFIS.TESLIMEDEN) AS TESLIMEDENADI, "
                       "(SELECT MIN(UNVANI) FROM SATICI WHERE KODU = STOKFIS.CARIKODU) AS UNVANI "
                       "FROM STOKFIS WHERE ID = :id"),
        key);
    data.add(inLiraAndKurus(QStringLiteral("DMQSTOKFIS"), header,
                            {"TUTAR", "TUTARKDV", "GTOPLAM", "VERGILERDAHILTOPLAM", "ISKONTATUTAR", "KDV0TUTAR",
                             "KDV1TUTAR", "KDV8TUTAR", "KDV10TUTAR", "KDV18TUTAR", "KDV20TUTAR"}));
    // The type chooses the line layout and also serves as the heading.
    const QString type = voucherReportName(db, id);
    const QString stockName = QStringLiteral("(SELECT MIN(STOKADI) FROM STOK WHERE STOK.STOKKODU = H.STOKKODU)");
    // Purchase lines keep their entry order, using ID to break ties on SiraNo.
    QSqlQuery lines =
        type == VoucherTypes::purchase
            ? db.exec(QStringLiteral("SELECT H.SiraNo, H.STOKKODU, %1 AS STOKADI, H.BIRIM, H.KDVORAN, H.ADET, H.FIYAT, "
                                     "H.KDVTUTAR, H.TUTAR, H.KDVDahilTutar FROM STOKHAREKET H WHERE H.FISID = :id "
                                     "ORDER BY H.SiraNo, H.ID")
                          .arg(stockName),
                      key)
            // Quantities and amounts add up per item; the price is what they give together, never a
            // sum of unit prices.
            : db.exec(
                  QStringLiteral(
                      "SELECT H.STOKKODU, %1 AS STOKADI, MIN(H.BIRIM) AS BIRIM, SUM(H.ADET) AS ADET, "
                      "CASE WHEN SUM(H.ADET) <> 0 THEN ROUND(SUM(H.TUTAR) / SUM(H.ADET), 4) ELSE 0 END AS FIYAT, "
                      "SUM(H.KDVTUTAR) AS KDVTUTAR, SUM(H.TUTAR) AS TUTAR, SUM(H.KDVDahilTutar) AS KDVDahilTutar "
                      "FROM STOKHAREKET H WHERE H.FISID = :id GROUP BY H.STOKKODU ORDER BY MIN(H.SiraNo), H.STOKKODU")
                      .arg(stockName),
                  key);
    // A line's VAT and amounts likewise; its price keeps the places it was entered with.
    data.add(inLiraAndKurus(QStringLiteral("DMQStFsHareket"), lines, {"KDVTUTAR", "TUTAR", "KDVDAHILTUTAR"}));
    // The heading is the same type string the report is registered under.
    data.setHeading(type);
    return data;
}

} // namespace zs::stock
