#pragma once

#include "owner/PriceWatch.h"
#include "reports/ChartSpec.h"
#include "reports/ReportData.h"
#include "reports/ReportList.h"
#include "services/Amount.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace zs {
class Database;
}

namespace zs::owner {

// "Günün Özeti": one day at a glance, for the owner's morning. Sales are the paid sales ("SATIS")
// as the till booked them; their cost is the portions times each product's recipe cost (MALIYET),
// so the food cost % compares what the menu sold with what its recipes cost today.
struct SalesAndCost {
    Amount ciro;
    Amount maliyet;
    Amount yuzde() const; // food cost %: cost over sales
};

struct RevenueGroupSales {
    QString kodu;
    QString adi;
    SalesAndCost sales;
};

struct BelowPar {
    QString stokKodu;
    QString stokAdi;
    QString depo;
    Amount eldeki;
    Amount asgari;
    Amount azami;
};

// The variance between the last two approved counts of the warehouse counted last.
struct LastCountVariance {
    QString depo;
    QString depoAdi;
    QDate from;
    QDate to;
    Amount variance;
    Amount theoreticalShare;
    Amount actualShare;
};

struct WeekCost {
    QDate monday;
    SalesAndCost sales;
};

struct DaySummary {
    QDate date;
    QList<RevenueGroupSales> groups; // the day's sales by revenue group, by code
    SalesAndCost today;
    SalesAndCost lastSevenDays; // the day and the six before it
    Amount purchases;           // the day's purchase lines, net of VAT
    int purchaseVouchers = 0;
    Amount stockValue; // every warehouse at the end of the day, at the moving average cost
    QList<BelowPar> belowPar;
    QList<PriceChange> priceRises; // the five steepest of the 30 days up to the day
    std::optional<LastCountVariance> lastCount;
    QList<std::pair<QDate, Amount>> dailySales; // the 30 days up to the day
    QList<WeekCost> weeks;                      // the 12 weeks (Monday on) up to the day's week
};

DaySummary daySummary(Database& db, const QDate& date);

// The templates' data: DMOZET (one row of the figures), DMOZETGELIR (revenue groups),
// DMOZETSEVIYE (items at or below their par level), DMOZETFIYAT (the price rises), DMOZETHAFTA
// (the weeks) and the charts GRAFIKSATIS and GRAFIKMALIYET.
ReportData daySummaryData(const DaySummary& summary);
ChartSpec dailySalesChart(const DaySummary& summary);
ChartSpec weeklyFoodCostChart(const DaySummary& summary);

// Its name, title and the rights that guard printing and export, as the batch output knows a report.
const ReportList& daySummaryList();

} // namespace zs::owner
