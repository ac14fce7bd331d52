/*
 * Maps report names to fixed list queries and builds their ReportData from them. reportDataByName
 * tries these lists first, then a query report file of that name, and answers nothing when neither
 * exists.
 */
#include "reports/ListReports.h"

#include "db/Database.h"
#include "reports/QueryReports.h"
#include "stock/StockCardKind.h"
#include "stock/StockVoucherKind.h"

namespace zs {

const QList<ListReport>& listReports()
{
    // Each entry gives the report name, the alias its rows are added under, the SELECT and the
    // heading; the two stock lists have an empty heading.
    static const QList<ListReport> lists{
        {QStringLiteral("DepoListesi"), QStringLiteral("DMQDEPO"), QStringLiteral("SELECT * FROM DEPO ORDER BY KODU"),
         QStringLiteral("Depo Listesi")},
        {QStringLiteral("StokGrup"), QStringLiteral("DMQSGRUP"), QStringLiteral("SELECT * FROM SGRUP ORDER BY KODU"),
         QStringLiteral("Stok Grupları")},
        {QStringLiteral("Stok Listesi"), QStringLiteral("DMQSTOK"),
         stockListSelect() + QStringLiteral(" ORDER BY STOKKODU"),
         QString()},
        {QStringLiteral("StokIslemListesi"), QStringLiteral("DMQSTOKFIS"),
         stockVoucherListSelect() + QStringLiteral(" ORDER BY TARIH, ID"), QString()},
    };
    return lists;
}

std::optional<ListReport> findListReport(const QString& reportName)
{
    // The name match ignores case, so "depolistesi" finds DepoListesi; the first match wins.
    for (const ListReport& l : listReports())
        if (l.reportName.compare(reportName, Qt::CaseInsensitive) == 0)
            return l;
    return std::nullopt;
}

ReportData listReportData(Database& period, const ListReport& list)
{
    ReportData data;
    QSqlQuery q = period.exec(list.sql);
    data.addQuery(list.alias, q);
    data.setHeading(list.heading);
    return data;
}

std::optional<ReportData> reportDataByName(Database& period, const ProgramFolder& folder, const QString& name)
{
    // A list report takes precedence over a query report file of the same name.
    if (const auto list = findListReport(name))
        return listReportData(period, *list);
    if (const auto sql = queryreports::readSql(folder, name)) {
        ReportData data;
        data.add(queryreports::run(period, *sql));
        // A query report's heading is its own name.
        data.setHeading(name);
        return data;
    }
    return std::nullopt;
}

} // namespace zs
