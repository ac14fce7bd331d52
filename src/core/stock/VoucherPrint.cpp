#include "stock/VoucherPrint.h"

#include "db/Database.h"
#include "services/Amount.h"
#include "stock/StockVoucher.h"

#include <QSqlQuery>

namespace zs::stock {

namespace {
// The header as the voucher prints it: its totals in lira and kuruş, as the screen shows them
// (the stored TUTAR and KDV carry four places, GTOPLAM two).
ReportDataset withMoneyTotals(QSqlQuery& header)
{
    ReportData read;
    read.addQuery(QStringLiteral("DMQSTOKFIS"), header);
    ReportDataset set = *read.find(QStringLiteral("DMQSTOKFIS"));
    for (const char* column : {"TUTAR", "TUTARKDV", "GTOPLAM", "VERGILERDAHILTOPLAM", "ISKONTATUTAR", "KDV0TUTAR",
                                  "KDV1TUTAR", "KDV8TUTAR", "KDV10TUTAR", "KDV18TUTAR", "KDV20TUTAR"}) {
        const int i = set.columnIndex(QLatin1String(column));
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
    QSqlQuery header = db.exec(
        QStringLiteral("SELECT STOKFIS.*, (SELECT MIN(ADI) FROM DEPO WHERE KODU = STOKFIS.GDEPO) AS GDEPOADI, "
                       "(SELECT MIN(ADI) FROM DEPO WHERE KODU = STOKFIS.CDEPO) AS CDEPOADI, "
                       "(SELECT MIN(ADISOYADI) FROM PERSONEL WHERE KODU = STOKFIS.TESLIMALAN) AS TESLIMALANADI, "
                       "(SELECT MIN(ADISOYADI) FROM PERSONEL WHERE KODU = STOKFIS.TESLIMEDEN) AS TESLIMEDENADI, "
                       "(SELECT MIN(UNVANI) FROM SATICI WHERE KODU = STOKFIS.CARIKODU) AS UNVANI "
                       "FROM STOKFIS WHERE ID = :id"),
        key);
    data.add(withMoneyTotals(header));
    const QString type = voucherReportName(db, id);
    const QString stockName = QStringLiteral("(SELECT MIN(STOKADI) FROM STOK WHERE STOK.STOKKODU = H.STOKKODU)");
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
    data.addQuery(QStringLiteral("DMQStFsHareket"), lines);
    data.setHeading(type);
    return data;
}

} // namespace zs::stock
