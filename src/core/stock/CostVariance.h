#pragma once

#include "reports/ChartSpec.h"
#include "reports/ReportList.h"
#include "reports/SnapshotTable.h"
#include "services/Amount.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zs {
class Database;
}

namespace zs::stock {

// "Maliyet Sapma Raporu": what a warehouse should have used by its recipes against what it did,
// between two approved counts (the lines after the first count's day up to and including the
// second's). Per stock item counted by both counts, in quantity and valued at the item's cost on
// the second count's day:
// - theoretical use: the period's product movements of the warehouse (sales, unpaid, treats,
//   staff meals) times their recipes' quantities; what automatic production books from them;
// - recorded wastage: product waste ("ZAYII") by recipe and the stock wastage vouchers;
// - count difference: what the counts found missing (a surplus counts against it);
// - actual use: everything that left the warehouse except transfers and returns to the vendor,
//   less what a count found in surplus: opening stock + receipts - closing stock; less, too, what
//   went into portions a manual production made and nobody has sold yet (they are on the shelf
//   as dishes, not lost).
// The variance is actual minus theoretical use: money lost beyond the recipes. An item that one
// of the counts did not count has no knowable actual use: it is listed apart with its deliveries
// and theoretical use, and stays out of the food cost.
struct VarianceLine {
    QString stokKodu;
    QString stokAdi;
    QString birim;
    Amount price;
    Amount theoretical;
    Amount wastage;
    Amount countDifference;
    Amount actual;
    Amount unsoldProduction; // in portions made by manual production and not sold; out of `actual`
    Amount variance() const { return actual - theoretical; }
};

// An item one of the two counts left out.
struct UncountedLine {
    QString stokKodu;
    QString stokAdi;
    QString birim;
    Amount price;
    Amount deliveries; // what entered the warehouse (purchases, transfers in)
    Amount theoretical;
};

struct VarianceReport {
    QString depo;
    QString depoAdi;
    QDate from;                // the opening count's day
    QDate to;                  // the closing count's day
    QString grup;              // the stock group the report was narrowed to; empty: every group
    QString grupAdi;
    QList<VarianceLine> lines;      // counted at both ends, by money lost, largest first
    QList<UncountedLine> uncounted; // by theoretical value, largest first
    Amount revenue;            // the period's sales of the warehouse ("SATIS")
    Amount theoreticalValue;   // of the counted items
    Amount wastageValue;
    Amount countDifferenceValue;
    Amount actualValue;
    Amount varianceValue() const { return actualValue - theoreticalValue; }
    // Food cost as a share of revenue, in percent; 0 without revenue.
    Amount theoreticalShare() const;
    Amount actualShare() const;
};

namespace VarianceTexts {
// "01 deposunun 01.03.2025 tarihli onaylanmış sayımı yok."
QString missingCount(const QString& depo, const QDate& day);
inline const QString wrongOrder = QStringLiteral("İlk sayımın tarihi son sayımın tarihinden önce olmalıdır.");
} // namespace VarianceTexts

// Throws UserError when the warehouse or the group is unknown or either day has no approved count
// of the warehouse. `grup` narrows both lists to one stock group (keeping supplies out).
VarianceReport costVariance(Database& db, const QString& depo, const QDate& from, const QDate& to,
                            const QString& grup = {});

// The approved counts' days of a warehouse, oldest first: the ends a period may have.
QList<QDate> approvedCountDays(Database& db, const QString& depo);

// What the template sees: the items (DMQSAPMA), those left uncounted (DMQSAYILMAYAN: STOKKODU,
// STOKADI, BIRIM, FIYAT, TESLIMAT, TESLIMATTUTAR, TEORIK, TEORIKTUTAR), the summary row
// (DMSAPMAOZET), the ten largest losses as the chart's picture (GRAFIKSAPMA) and as rows for a
// template that draws its own bars (DMSAPMAGRAFIK: STOKADI, SAPMATUTAR, ORAN and KALAN, the bar's
// and the rest's share of the width in percent), and the heading.
ReportData varianceReportData(const VarianceReport& report);
// The ten largest losses as bars.
ChartSpec varianceChart(const VarianceReport& report);
// The uncounted items as the screen's second table shows them.
ReportDataset uncountedDataset(const VarianceReport& report);

// The report as the batch output and the screen's table know it: "MaliyetSapma", its columns and
// permissions (Sayim / RAPOR for printing and export).
const ReportList& varianceList();
// The screen's grid pages the report's items from a snapshot table of the connection.
void loadVariance(Database& db, const VarianceReport& report);

} // namespace zs::stock
