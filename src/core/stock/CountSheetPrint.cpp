/*
 * Builds the data for a printed count sheet and the blank table for a count. countSheetData gives
 * a report two datasets: DMSAYIM holds one row with the count's header and the warehouse name read
 * from DEPO, and DMQSAYIM holds one row per given line. countSheetTable lists the cards that
 * countSheet returns, with an empty counted column.
 */
#include "db/Database.h"
#include "stock/StockCount.h"

namespace zs::stock {

ReportData countSheetData(Database& db, const StockCount& count, const QList<CountLine>& lines)
{
    ReportData data;
    const QString depoAdi =
        db.scalar(QStringLiteral("SELECT ADI FROM DEPO WHERE KODU = :k"), {{QStringLiteral("k"), count.depo}})
            .toString();
    data.add({QStringLiteral("DMSAYIM"),
              {QStringLiteral("DEPO"), QStringLiteral("DEPOADI"), QStringLiteral("TARIH"), QStringLiteral("GRUP"),
               QStringLiteral("ACIKLAMA")},
              {{count.depo, depoAdi, count.tarih, count.grup, count.aciklama}},
              std::nullopt});
    ReportDataset cards{QStringLiteral("DMQSAYIM"),
                        {QStringLiteral("STOKKODU"), QStringLiteral("STOKADI"), QStringLiteral("GRUP"),
                         QStringLiteral("BIRIM"), QStringLiteral("DEFTER"), QStringLiteral("SAYILAN")},
                        {},
                        std::nullopt};
    // A line not yet counted gives a null value, so it prints blank rather than as zero.
    for (const CountLine& l : lines)
        cards.rows.append({l.stokKodu, l.stokAdi, l.grup, l.birim, l.book.toDouble(),
                           l.counted ? QVariant(l.counted->toDouble()) : QVariant()});
    data.add(cards);
    data.setHeading(QStringLiteral("Stok Sayım Föyü"),
                    QStringLiteral("%1 - %2 : %3").arg(count.depo, depoAdi, formatDate(count.tarih)));
    return data;
}

CountSheetTable countSheetTable(Database& db, const QString& depo, const QDate& date, const QString& grup)
{
    // The code comes first and the counted quantity second, the columns A and B that readCountFile
    // reads back. Its five headings form a header row there, so returned lines may keep all five
    // cells.
    CountSheetTable table{{QStringLiteral("Stok Kodu"), QStringLiteral("Sayılan"), QStringLiteral("Stok Adı"),
                           QStringLiteral("Birim"), QStringLiteral("Grup")},
                          {}};
    for (const CountLine& l : countSheet(db, depo, date, grup))
        table.rows.append({l.stokKodu, QVariant(), l.stokAdi, l.birim, l.grup});
    return table;
}

} // namespace zs::stock
