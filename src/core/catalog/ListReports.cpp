/*
 * Lists the report screens whose rows can be printed without the screen, each with its report
 * name, dataset alias, full query, heading, columns and form key. The query is written here,
 * ordered the same way as the screen. listReportData runs a list's query, registers the result
 * under its alias, and puts back a copy with whole-number columns fixed by wholeNumbers.
 * reportDataByName tries this table first and then a query report file in the session's folder, so
 * a list name shadows a query report of the same name.
 */
#include "catalog/ListReports.h"

#include "db/Database.h"
#include "db/TurkishCollation.h"
#include "parties/PartyKinds.h"
#include "product/ProductKinds.h"
#include "records/Kinds.h"
#include "records/ListPrint.h"
#include "reports/QueryReports.h"
#include "services/Session.h"
#include "stock/StockCardKind.h"
#include "stock/StockVoucherKind.h"

namespace zs {

const QList<ListReport>& listReports()
{
    // In the order their screens open with: by code, as the keys they are.
    static const QList<ListReport> lists{
        {QStringLiteral("DepoListesi"), QStringLiteral("DMQDEPO"),
         QStringLiteral("SELECT * FROM DEPO ORDER BY KODU, ID"), QStringLiteral("Depo Listesi"),
         warehouseKind().listColumns, warehouseKind().formKey},
        {QStringLiteral("StokGrup"), QStringLiteral("DMQSGRUP"),
         QStringLiteral("SELECT * FROM SGRUP ORDER BY KODU, ID"), QStringLiteral("Stok Grupları"),
         stockGroupKind().listColumns, stockGroupKind().formKey},
        {QStringLiteral("Stok Listesi"), QStringLiteral("DMQSTOK"),
         stockListSelect() + QStringLiteral(" ORDER BY STOKKODU, ID"), QString(), stockCardKind().listColumns, stockCardKind().formKey},
        {QStringLiteral("StokIslemListesi"), QStringLiteral("DMQSTOKFIS"),
         stockVoucherListSelect() + QStringLiteral(" ORDER BY TARIH, ID"), QString(), stockVoucherKind().listColumns, stockVoucherKind().formKey},
        {"DepartmanListesi", "DMQDEPARTMAN", "SELECT * FROM DEPARTMAN ORDER BY KODU, ID", "Departman Listesi",
         departmentKind().listColumns, departmentKind().formKey},
        {"Satıcı Listesi", "DMQSATICI", "SELECT * FROM SATICI ORDER BY KODU, ID", QString(), vendorKind().listColumns, vendorKind().formKey},
        {"Personel Listesi", "DMPERSONEL", "SELECT * FROM PERSONEL ORDER BY KODU, ID", QString(),
         personnelKind().listColumns, personnelKind().formKey},
        {"TabelaListesi", "DMTabelaGrup", "SELECT * FROM TABELAGRUP ORDER BY " + collateTurkish("ACIKLAMA") + ", ID", "Tabela Grup Tanımları", {}},
        {"Urun Listesi", "DMQURUN", "SELECT * FROM (" + productListSelect() + ") URUNLISTE ORDER BY KODU, ID",
         QString(), productKind().listColumns, productKind().formKey},
        {"UrunGrupListesi", "DMQUGRUP",
         "SELECT ID, KODU, ADI, CASE WHEN RESIM IS NULL THEN '' ELSE 'VAR' END AS RESIM, KULLANICI, SonTarihKullanici "
         "FROM UGRUP ORDER BY KODU, ID",
         "Ürün Grup Listesi", productGroupKind().listColumns, productGroupKind().formKey},
        {"UrunGrupEkListesi", "DMQUrunGrupEkOz", "SELECT * FROM UGRUPOZELLIK ORDER BY GRUPKODU, ID",
         "Ürün Grup Ek Özellikleri", groupOptionKind().listColumns, groupOptionKind().formKey},
    };
    return lists;
}

// Returns a copy of the first entry whose name matches without regard to case.
std::optional<ListReport> findListReport(const QString& reportName)
{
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
    // The dataset is copied out and adjusted by wholeNumbers for the list's columns, then added
    // back under the same alias.
    ReportDataset rows = *data.find(list.alias);
    wholeNumbers(rows, list.columns);
    data.add(std::move(rows));
    data.setHeading(list.heading);
    return data;
}

std::optional<ReportData> reportDataByName(Session& session, const QString& name)
{
    if (const auto list = findListReport(name))
        return listReportData(session.db(), *list);
    // A query report's dataset comes from queryreports::run, and the report name becomes its
    // heading.
    if (const auto sql = queryreports::readSql(session.folder(), name)) {
        ReportData data;
        data.add(queryreports::run(session, *sql));
        data.setHeading(name);
        return data;
    }
    return std::nullopt;
}

} // namespace zs
