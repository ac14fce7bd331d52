#pragma once

#include "reports/ChartSpec.h"
#include "reports/ReportData.h"
#include "reports/ReportList.h"
#include "services/Amount.h"
#include "stock/PurchaseHistory.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace zs {
class Database;
}

namespace zs::owner {

// "Alış Fiyat Değişimi": the stock items whose latest purchase in a period was bought at another
// price than the purchase before it (which may lie before the period), and what that change adds
// to the cost of the period's sales through the recipes that use the item.
struct PriceChange {
    QString stokKodu;
    QString stokAdi;
    Amount onceki;                 // the purchase before the latest one
    Amount son;                    // the latest purchase in the period
    QDate sonTarih;                // its day
    std::optional<Amount> degisim; // percent of the earlier price, two places; none from a price of 0
    QString satici;                // the latest purchase's vendor
    QString saticiAdi;
    Amount etki; // (son - onceki) x what the period's sales used of the item by their recipes
};

struct PriceWatch {
    QDate from;
    QDate to;
    std::optional<Amount> minChange; // percent, either way
    QList<PriceChange> changes;      // the largest rise first, the largest fall last
    Amount totalEffect;
};

// Throws UserError for a period that ends before it starts or a negative threshold.
PriceWatch priceWatch(Database& db, const QDate& from, const QDate& to,
                      const std::optional<Amount>& minChange = std::nullopt);
// The same in two steps, for a caller that keeps only a few changes: the changes first, then
// what the ones it kept add to the period's sales (ETKI and the total).
PriceWatch priceChanges(Database& db, const QDate& from, const QDate& to,
                        const std::optional<Amount>& minChange = std::nullopt);
void addSalesEffect(Database& db, PriceWatch& watch);

// The templates' data: DMQFIYAT (STOKKODU, STOKADI, ONCEKIFIYAT, SONFIYAT, DEGISIM, SATICI, ETKI,
// then SATICIADI and SONTARIH) and the summary DMFIYATOZET.
ReportData priceWatchData(const PriceWatch& report);

// The purchase prices of one item over time, for the chosen row of the screen.
ChartSpec priceHistoryChart(const QString& stokAdi, const QList<stock::Purchase>& purchases);

const ReportList& priceWatchList();
void loadPriceWatch(Database& db, const PriceWatch& report);

} // namespace zs::owner
