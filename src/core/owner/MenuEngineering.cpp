/*
 * Sorts the products sold in a period into the four menu classes and shapes the result for the
 * report, the chart and the screen grid. menuEngineering first reads sales by product and product
 * facts, converts each product's takings to net of VAT and adds up the totals. A second pass then
 * sets each product's share, popularity and profitability, which need those totals, and sorts the
 * items. menuEngineeringData, menuEngineeringChart and loadMenuEngineering only read the finished
 * MenuEngineering. The grid is filled with the DMQMENU dataset that menuEngineeringData produces.
 */
#include "owner/MenuEngineering.h"

#include "owner/OwnerReports.h"
#include "product/ProductSales.h"
#include "reports/ReportValues.h"
#include "reports/SnapshotTable.h"

#include <algorithm>

namespace zs::owner {

namespace {

// Turns the integer n into an Amount through its raw scaled units; for example, whole(100) is 100.
Amount whole(int64_t n)
{
    return Amount::fromRaw(n * Amount::scale);
}

} // namespace

// Popularity is tested first and profitability splits each half of the result.
QString MenuItem::sinif() const
{
    if (popular)
        return profitable ? MenuClass::star : MenuClass::plowhorse;
    return profitable ? MenuClass::puzzle : MenuClass::dog;
}

// The class is worked out again for each item on each call.
int MenuEngineering::count(const QString& sinif) const
{
    return int(std::count_if(items.begin(), items.end(), [&](const MenuItem& i) { return i.sinif() == sinif; }));
}

MenuEngineering menuEngineering(Database& db, const QDate& from, const QDate& to, const QString& dept)
{
    // Rejects a bad period before anything is read.
    checkPeriod(from, to);
    MenuEngineering r;
    r.from = from;
    r.to = to;
    r.dept = dept;
    if (!dept.isEmpty())
        r.deptName = departmentName(db, dept);
    const QHash<QString, product::Sold> sales = product::salesByProduct(db, from, to, dept);
    const QHash<QString, product::ProductFacts> facts = product::productFacts(db);
    Amount contribution; // portions times contribution, over every product
    for (auto it = sales.cbegin(); it != sales.cend(); ++it) {
        const product::Sold& sold = it.value();
        if (sold.adet <= Amount()) // returned as much as sold, or more: nothing was sold
            continue;
        const product::ProductFacts f = facts.value(it.key());
        MenuItem item;
        item.kodu = it.key();
        item.adi = f.adi;
        item.adet = sold.adet;
        // The till books amounts with VAT; what the restaurant keeps of them is net of it.
        const Amount net = sold.tutar * whole(100) / (whole(100) + f.kdv);
        // For example, takings of 236 at 18 % VAT give net = 236 × 100 / 118 = 200. Over 4
        // portions that makes the price 50.
        item.fiyat = net / sold.adet;
        item.maliyet = f.maliyet;
        r.items.append(item);
        r.totalQty += item.adet;
        r.netRevenue += net;
        r.costValue += item.adet * item.maliyet;
        // The contribution is weighted by portions, so the average below is per portion sold, not
        // per product.
        contribution += item.adet * item.katki();
    }
    const int n = int(r.items.size());
    // With nothing sold, the totals keep their defaults and the divisions by totalQty below are
    // never reached.
    if (n == 0)
        return r;
    r.averageContribution = contribution / r.totalQty;
    // For 8 products the threshold is 70 / 8 = 8.75 %.
    r.shareThreshold = (whole(70) / whole(n)).rounded(2);
    for (MenuItem& item : r.items) {
        // A product's share is its percentage of all portions sold.
        item.pay = item.adet * whole(100) / r.totalQty;
        // Compared without dividing, so a product exactly on a threshold is not pushed off it by
        // rounding: share >= 0.7 / n, contribution >= the weighted average.
        item.popular = item.adet * whole(10 * int64_t(n)) >= r.totalQty * whole(7);
        // This is katki ≥ contribution / totalQty, the weighted average, multiplied through by
        // totalQty.
        item.profitable = item.katki() * r.totalQty >= contribution;
    }
    // Items are ordered by their class's place in MenuClass::all, then most portions first, then
    // code.
    std::sort(r.items.begin(), r.items.end(), [](const MenuItem& a, const MenuItem& b) {
        const qsizetype ca = MenuClass::all.indexOf(a.sinif()), cb = MenuClass::all.indexOf(b.sinif());
        if (ca != cb)
            return ca < cb;
        if (a.adet != b.adet)
            return a.adet > b.adet;
        return a.kodu < b.kodu;
    });
    return r;
}

ReportData menuEngineeringData(const MenuEngineering& r)
{
    ReportData data;
    ReportDataset items{menuEngineeringList().alias, menuEngineeringList().columnNames(), {}, std::nullopt};
    for (const MenuItem& i : r.items)
        items.rows.append({i.kodu, i.adi, quantityValue(i.adet), moneyValue(i.pay), moneyValue(i.fiyat),
                           moneyValue(i.maliyet), moneyValue(i.katki()), i.sinif()});
    data.add(items);
    // The total contribution is rebuilt as the average times the portions.
    const Amount contribution = r.averageContribution * r.totalQty;
    data.add({QStringLiteral("DMMENUOZET"),
              {QStringLiteral("BASLANGIC"), QStringLiteral("BITIS"), QStringLiteral("DEPARTMAN"),
               QStringLiteral("DEPARTMANADI"), QStringLiteral("URUNSAYISI"), QStringLiteral("TOPLAMADET"),
               QStringLiteral("CIRO"), QStringLiteral("MALIYETTUTAR"), QStringLiteral("KATKITUTAR"),
               QStringLiteral("ORTKATKI"), QStringLiteral("PAYESIGI"), QStringLiteral("YILDIZ"),
               QStringLiteral("BEYGIR"), QStringLiteral("BILMECE"), QStringLiteral("KOPEK")},
              {{r.from, r.to, r.dept, r.deptName, int(r.items.size()), quantityValue(r.totalQty),
                moneyValue(r.netRevenue), moneyValue(r.costValue), moneyValue(contribution),
                moneyValue(r.averageContribution), moneyValue(r.shareThreshold), r.count(MenuClass::star),
                r.count(MenuClass::plowhorse), r.count(MenuClass::puzzle), r.count(MenuClass::dog)}},
              std::nullopt});
    data.addChart(QStringLiteral("GRAFIKMENU"), menuEngineeringChart(r));
    // With no department chosen, the heading says all departments.
    const QString dept = r.dept.isEmpty() ? QStringLiteral("Bütün departmanlar") : r.dept + u' ' + r.deptName;
    data.setHeading(menuEngineeringList().title, DateRange{r.from, r.to}.text() + QStringLiteral(" : ") + dept);
    return data;
}

ChartSpec menuEngineeringChart(const MenuEngineering& r)
{
    ChartSpec c;
    c.kind = ChartSpec::Kind::Scatter;
    c.title = QStringLiteral("Satış payı ve katkı");
    c.xTitle = QStringLiteral("Satış payı (%)");
    c.yTitle = QStringLiteral("Porsiyon katkısı");
    c.groups = MenuClass::all;
    for (const MenuItem& i : r.items)
        c.points.append({i.pay.toDouble(), i.katki().rounded(2).toDouble(), i.adi.isEmpty() ? i.kodu : i.adi,
                         int(MenuClass::all.indexOf(i.sinif()))});
    // The threshold lines are drawn only when there are items.
    if (!r.items.isEmpty()) {
        c.xLine = r.shareThreshold.toDouble();
        c.yLine = r.averageContribution.rounded(2).toDouble();
        // arg replaces %1, so the first % stays literal and the label shows a percent sign before
        // the number.
        c.xLineName = QStringLiteral("Popülerlik eşiği %%1").arg(formatTurkish(r.shareThreshold, 2));
        c.yLineName = QStringLiteral("Ortalama katkı %1").arg(formatTurkish(r.averageContribution, 2));
    }
    c.decimals = 2;
    c.width = 1000;
    c.height = 440; // beside the summary on the first landscape page
    return c;
}

const ReportList& menuEngineeringList()
{
    using F = ListColumn::Footer;
    // Built once, on first use, and shared after that.
    static const ReportList list = [] {
        ReportList l;
        l.title = QStringLiteral("Menü Mühendisliği");
        l.objectName = QStringLiteral("TfMenuMuhendislik");
        l.reportName = QStringLiteral("MenuMuhendislik");
        l.alias = QStringLiteral("DMQMENU");
        l.table = QStringLiteral("TMP_MENU");
        l.layoutFile = QStringLiteral("MenuMuhendislik.grid");
        l.columns = {shownColumn("KODU", "Kodu", 80, F::Count),
                     shownColumn("ADI", "Ürün Adı", 200),
                     shownColumn("ADET", "Adet", 80, F::Sum, 2),
                     shownColumn("PAY", "Pay %", 70, F::None, 2),
                     shownColumn("FIYAT", "Fiyat (KDV'siz)", 100, F::None, 2),
                     shownColumn("MALIYET", "Maliyet", 90, F::None, 2),
                     shownColumn("KATKI", "Katkı", 90, F::None, 2),
                     shownColumn("SINIF", "Sınıf", 80)};
        // The numeric columns are ADET, PAY, FIYAT, MALIYET and KATKI; KODU is marked as a code
        // column.
        l.numeric = {QStringLiteral("ADET"), QStringLiteral("PAY"), QStringLiteral("FIYAT"), QStringLiteral("MALIYET"),
                     QStringLiteral("KATKI")};
        l.codeColumns = {QStringLiteral("KODU")};
        l.printPermission = Permission{QStringLiteral("Rapor"), QStringLiteral("YAZDIR")};
        l.exportPermission = Permission{QStringLiteral("Rapor"), QStringLiteral("RAPOR")};
        return l;
    }();
    return list;
}

void loadMenuEngineering(Database& db, const MenuEngineering& report)
{
    // menuEngineeringData always adds a dataset under the list's alias, and that dataset fills the
    // snapshot table.
    listSnapshot(db, menuEngineeringList()).fill(*menuEngineeringData(report).find(menuEngineeringList().alias));
}

} // namespace zs::owner
