/*
 * Describes the audit log list over the LOG table and sets up a ListQuery for its three loads: the
 * whole log, a search by four fields and a date range. Each load first clears the query's
 * condition. They differ in what else they clear and in the sort they set.
 */
#include "reports/AuditLogList.h"

namespace zs {

const ReportList& auditLogList()
{
    static const ReportList list = [] {
        ReportList l;
        l.title = QStringLiteral("Log Listesi");
        l.objectName = QStringLiteral("TFLogListesi");
        l.reportName = QStringLiteral("StokLogListe");
        l.alias = QStringLiteral("DBQLOGLISTE");
        l.layoutFile = QStringLiteral("logListe.grid");
        // The table name is given already double-quoted, so it reaches SQL as a quoted identifier.
        l.table = QStringLiteral("\"LOG\"");
        l.key = QStringLiteral("LOGID");
        l.columns = {shownColumn("LOGID", "Log No", 60, ListColumn::Footer::Count),
                     shownColumn("TARIH", "Tarih", 85),
                     shownColumn("SAAT", "Saat", 65),
                     shownColumn("TABLO", "Tablo", 90),
                     shownColumn("KULLANICI", "Kullanıcı", 150),
                     shownColumn("ISLEM", "İşlem", 90),
                     shownColumn("KAYITNO", "Kayıt No", 70),
                     shownColumn("DEGISIKLIK", "Değişiklik", 420)};
        // TARIH is the list's date column, the one loadLogRange filters on.
        l.dates = {QStringLiteral("TARIH")};
        l.filterHint = QStringLiteral("Arama için tıklayınız.");
        l.printPermission = Permission{QStringLiteral("Tanim"), QStringLiteral("YAZDIR")};
        l.saveLayoutText = QStringLiteral("Listeyi  Kaydet"); // two blanks, as the users know it
        return l;
    }();
    return list;
}

namespace {
// The old search is cleared before the four fields are set, so a field left empty now does not
// keep the text of the previous search.
void setSearch(ListQuery& query, const LogSearch& search)
{
    query.clearSearch();
    query.setSearch(QStringLiteral("KAYITNO"), search.recordNo);
    query.setSearch(QStringLiteral("KULLANICI"), search.user);
    query.setSearch(QStringLiteral("DEGISIKLIK"), search.text);
    query.setSearch(QStringLiteral("TABLO"), search.table);
}
} // namespace

void loadWholeLog(ListQuery& query)
{
    query.setCondition({});
    query.clearSearch();
    // The false argument gives TARIH the opposite direction to the default sort the other two
    // loads use.
    query.setSort(QStringLiteral("TARIH"), false);
}

void searchLog(ListQuery& query, const LogSearch& search)
{
    query.setCondition({});
    setSearch(query, search);
    query.setSort(QStringLiteral("LOGID"));
}

void loadLogRange(ListQuery& query, const DateRange& range)
{
    query.setCondition({});
    query.clearSearch();
    // Only this load clears the filters, which is how the date range takes the place of the grid's
    // filter.
    query.clearFilters();
    query.setDateRange(QStringLiteral("TARIH"), range.from, range.to);
    query.setSort(QStringLiteral("TARIH"));
}

} // namespace zs
