#pragma once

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

// "Sipariş Önerisi": what to order for a warehouse on a day. An item with a par level there is
// ordered up to its "Azami" once what is on hand has fallen to its "Asgari" or below. An item
// without one is ordered for `days` days of its average daily use over the 28 days up to the day
// (every issue from the warehouse but transfers and returns to the vendor), less what is on hand.
// Each line names the item's latest vendor and price (its latest purchase up to the day).
struct OrderLine {
    QString stokKodu;
    QString stokAdi;
    QString birim;
    Amount eldeki; // on hand at the end of the day
    std::optional<Amount> asgari;
    std::optional<Amount> azami;
    Amount gunluk; // average daily use
    Amount oneri;  // what to order
    QString satici;
    QString saticiAdi;
    Amount fiyat;
    Amount tutar() const { return (oneri * fiyat).rounded(2); }
};

struct OrderSuggestion {
    QString depo;
    QString depoAdi;
    QDate date;
    int days = 7;
    QList<OrderLine> lines; // by vendor (those without one last), then by name
};

inline constexpr int usageDays = 28;

// Throws UserError for an unknown warehouse or a number of days below 1.
OrderSuggestion orderSuggestion(Database& db, const QString& depo, const QDate& date, int days = 7);

// The templates' data: the lines DMQSIPARIS (STOKKODU, STOKADI, ELDEKI, ASGARI, AZAMI, GUNLUK,
// ONERI, SATICI, FIYAT, TUTAR, then SATICIADI and BIRIM), the vendors DMSIPARISSATICI (SATICI,
// SATICIADI, TEL, KALEM, TUTAR), each with its own lines under DMQSIPARIS, so a template prints a
// page per vendor; the summary DMSIPARISOZET and the chart GRAFIKSIPARIS.
ReportData orderSuggestionData(Database& db, const OrderSuggestion& report);
// The same with the lines a grid shows (filtered, sorted) in place of the report's own.
ReportData orderSuggestionData(Database& db, const OrderSuggestion& report, const ReportDataset& shownLines);
// What each vendor's order comes to.
ChartSpec orderChart(const ReportDataset& lines);

const ReportList& orderSuggestionList();
void loadOrderSuggestion(Database& db, const OrderSuggestion& report);

} // namespace zs::owner
