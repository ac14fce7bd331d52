#pragma once

#include "reports/ChartSpec.h"
#include "reports/ReportData.h"
#include "reports/ReportList.h"
#include "services/Amount.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zs {
class Database;
}

namespace zs::owner {

// "Menü Mühendisliği": which dishes of the menu earn their place. For a period (and one selling
// department when chosen), every product with paid sales ("SATIS") gets two marks: popular when
// its share of all portions sold is at least 70 % of an equal share (1 / the number of products
// sold), and profitable when what a portion leaves after its cost (its contribution: the price
// realised net of VAT less the product cost) is at least the average contribution of a portion
// sold. Both: "Yıldız" (keep), popular only: "Beygir" (work on its cost or price), profitable
// only: "Bilmece" (promote it), neither: "Köpek" (take it off).
namespace MenuClass {
inline const QString star = QStringLiteral("Yıldız");
inline const QString plowhorse = QStringLiteral("Beygir");
inline const QString puzzle = QStringLiteral("Bilmece");
inline const QString dog = QStringLiteral("Köpek");
// In the order the report lists them.
inline const QStringList all{star, plowhorse, puzzle, dog};
} // namespace MenuClass

struct MenuItem {
    QString kodu;
    QString adi;
    Amount adet;    // portions sold
    Amount pay;     // share of all portions sold, percent
    Amount fiyat;   // realised price of a portion net of VAT: the amounts over the portions
    Amount maliyet; // the product cost
    bool popular = false;
    bool profitable = false;
    Amount katki() const { return fiyat - maliyet; }
    QString sinif() const;
};

struct MenuEngineering {
    QDate from;
    QDate to;
    QString dept; // empty: every department
    QString deptName;
    QList<MenuItem> items; // by class, then most sold first
    Amount totalQty;
    Amount netRevenue;          // the amounts net of VAT
    Amount costValue;           // portions times cost
    Amount averageContribution; // per portion sold
    Amount shareThreshold;      // percent: 70 / the number of products
    int count(const QString& sinif) const;
};

// Throws UserError for a period that ends before it starts or an unknown department.
MenuEngineering menuEngineering(Database& db, const QDate& from, const QDate& to, const QString& dept = {});

// The templates' data: DMQMENU (KODU, ADI, ADET, PAY, FIYAT, MALIYET, KATKI, SINIF), the summary
// DMMENUOZET and the chart GRAFIKMENU.
ReportData menuEngineeringData(const MenuEngineering& report);
// The share against the contribution, a dot per product in its class's colour, and the two
// thresholds that divide the classes.
ChartSpec menuEngineeringChart(const MenuEngineering& report);

const ReportList& menuEngineeringList();
// Fills the screen's grid (the list's snapshot table) with the items.
void loadMenuEngineering(Database& db, const MenuEngineering& report);

} // namespace zs::owner
