/*
 * Builds report data for named report screens without opening them, from choices typed on the
 * command line. Most builders open a ListModel on the list's empty query, load it with the stock
 * or log loaders using the request's choices, reload it and pass it to reportListData. The others
 * call stock or owner calculators directly and convert their results. Missing choices fall back to
 * the session clock's today, the current month, or seven days. batchReports holds the whole table
 * as a static list built on the first call, and findBatchReport searches it by the list's
 * reportName, ignoring case.
 */
#include "catalog/BatchReports.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "owner/DaySummary.h"
#include "owner/MenuEngineering.h"
#include "owner/OrderSuggestion.h"
#include "owner/PriceWatch.h"
#include "records/ListModel.h"
#include "reports/AuditLogList.h"
#include "services/Session.h"
#include "stock/ConsumptionLedger.h"
#include "stock/CostVariance.h"
#include "stock/StockMovementReport.h"
#include "stock/StockTotalsReports.h"
#include "stock/WarehouseMovementReport.h"

namespace zs {

namespace {

// An empty code means no filter and is not checked. Otherwise, a count of zero throws UserError,
// with the code put in place of %1.
void requireRow(Database& db, const QString& sql, const QString& code, const QString& refusal)
{
    if (!code.isEmpty() && db.scalar(sql, {{QStringLiteral("k"), code}}).toInt() == 0)
        throw UserError(refusal.arg(code));
}

void requireStock(Database& db, const QString& code)
{
    requireRow(db, QStringLiteral("SELECT COUNT(*) FROM STOK WHERE STOKKODU = :k"), code,
               QStringLiteral("Stok kartı bulunamadı: %1"));
}

void requireWarehouse(Database& db, const QString& code)
{
    requireRow(db, QStringLiteral("SELECT COUNT(*) FROM DEPO WHERE KODU = :k"), code,
               QStringLiteral("Depo bulunamadı: %1"));
}

// The stock code is checked first, so an unknown code stops the report before any query runs.
// Movements load ordered by TARIH, and showRemaining adds the remaining quantity before the single
// reload.
ReportData movements(Session& s, const ReportRequest& r)
{
    requireStock(s.db(), r.stock);
    const ReportList& list = stock::stockMovementList();
    ListModel m(s.db(), list.emptyQuery(), list.captions());
    stock::loadMovements(m.query(), r.stock, r.range, QStringLiteral("TARIH"));
    stock::showRemaining(m, s.db(), r.stock);
    m.reload();
    // The card list opens the screen with the card's name as its caption.
    const QString name = r.stock.isEmpty() ? QString()
                                           : s.db()
                                                 .scalar(QStringLiteral("SELECT STOKADI FROM STOK WHERE STOKKODU = :k"),
                                                         {{QStringLiteral("k"), r.stock}})
                                                 .toString();
    return reportListData(m, list, stock::movementHeader(r.stock, name, r.range), m.filterText());
}

ReportData inOutRemaining(Session& s, const ReportRequest& r)
{
    // This runs before the model opens, because the list's query reads what loadInOutRemaining
    // prepares for the range.
    stock::loadInOutRemaining(s.db(), r.range);
    const ReportList& list = stock::inOutRemainingList();
    ListModel m(s.db(), list.emptyQuery(), list.captions());
    m.query().setCondition({});
    m.reload();
    return reportListData(m, list, m.filterText(), stock::inOutRemainingStrip(r.range));
}

ReportData stockValue(Session& s, const ReportRequest& r)
{
    const QDate day = r.date.isValid() ? r.date : s.clock().today();
    stock::loadStockValue(s.db(), day);
    const ReportList& list = stock::stockValueList();
    ListModel m(s.db(), list.emptyQuery(), list.captions());
    // The condition is cleared and the StokAdedi filter is set to its default, both before reload.
    // The filter text therefore reaches the heading as the screen would show it.
    m.query().setCondition({});
    m.query().setFilter(QStringLiteral("StokAdedi"), stock::stockValueDefaultFilter);
    m.reload();
    return reportListData(m, list, stock::stockValueHeading(m.filterText(), day));
}

ReportData warehouseMovements(Session& s, const ReportRequest& r)
{
    requireWarehouse(s.db(), r.depo);
    const QDate today = s.clock().today();
    // With no range given, the report covers day 1 to the last day of today's month; in a 31-day
    // month, that is day 1 to day 31.
    const DateRange range = r.range.value_or(
        DateRange{QDate(today.year(), today.month(), 1), QDate(today.year(), today.month(), today.daysInMonth())});
    const ReportList& list = stock::warehouseMovementList();
    ListModel m(s.db(), list.emptyQuery(), list.captions());
    stock::loadWarehouseMovements(m.query(), r.depo, range);
    m.reload();
    // Without a matching tab, the heading names all warehouses. When several tabs map to the
    // chosen warehouse, the last one wins.
    QString tab = stock::allWarehousesTab;
    for (const QString& t : stock::warehouseTabs(s.db()))
        if (!r.depo.isEmpty() && stock::warehouseOfTab(t) == r.depo)
            tab = t;
    return reportListData(m, list, m.filterText(), stock::warehouseMovementHeading(tab, range));
}

ReportData ledger(Session& s, const ReportRequest& r)
{
    requireWarehouse(s.db(), r.depo);
    // The last field records whether a warehouse was chosen.
    stock::LedgerSelection selection{r.depo, r.group, r.range, !r.depo.isEmpty()};
    ListModel m(s.db(), stock::consumptionLedgerList().emptyQuery(), stock::consumptionLedgerList().captions());
    stock::loadLedger(m.query(), selection);
    m.reload();
    return stock::ledgerData(s.db(), m, selection);
}

ReportData auditLog(Session& s, const ReportRequest& r)
{
    const ReportList& list = auditLogList();
    ListModel m(s.db(), list.emptyQuery(), list.captions());
    // The first search field is left empty. The search is applied only when the user, text or
    // table narrows it, and it is applied after the range or whole log has loaded.
    const LogSearch search{{}, r.user, r.text, r.table};
    if (r.range)
        loadLogRange(m.query(), *r.range);
    else
        loadWholeLog(m.query());
    if (!search.isEmpty())
        searchLog(m.query(), search);
    m.reload();
    return reportListData(m, list, m.filterText());
}

// Between two approved counts of one warehouse: all three choices are needed; a stock group
// narrows it.
ReportData costVariance(Session& s, const ReportRequest& r)
{
    if (r.depo.isEmpty() || !r.range)
        throw UserError(QStringLiteral("MaliyetSapma raporu --depo, --from ve --to ister."));
    // The range's two ends are passed as separate days, together with the optional stock group.
    return stock::varianceReportData(stock::costVariance(s.db(), r.depo, r.range->from, r.range->to, r.group));
}

ReportData menuEngineering(Session& s, const ReportRequest& r)
{
    if (!r.range)
        throw UserError(QStringLiteral("MenuMuhendislik raporu --from ve --to ister."));
    return owner::menuEngineeringData(owner::menuEngineering(s.db(), r.range->from, r.range->to, r.dept));
}

ReportData priceWatch(Session& s, const ReportRequest& r)
{
    if (!r.range)
        throw UserError(QStringLiteral("FiyatDegisim raporu --from ve --to ister."));
    return owner::priceWatchData(owner::priceWatch(s.db(), r.range->from, r.range->to, r.minChange));
}

ReportData orderSuggestion(Session& s, const ReportRequest& r)
{
    if (r.depo.isEmpty())
        throw UserError(QStringLiteral("SiparisOneri raporu --depo ister."));
    const QDate day = r.date.isValid() ? r.date : s.clock().today();
    // The day defaults to today, and days falls back to 7 when --days is absent or not positive.
    return owner::orderSuggestionData(s.db(), owner::orderSuggestion(s.db(), r.depo, day, r.days > 0 ? r.days : 7));
}

ReportData daySummary(Session& s, const ReportRequest& r)
{
    return owner::daySummaryData(owner::daySummary(s.db(), r.date.isValid() ? r.date : s.clock().today()));
}

} // namespace

const QList<BatchReport>& batchReports()
{
    const QString from = QStringLiteral("--from"), to = QStringLiteral("--to");
    // The list is built once, so from and to matter only on the first call. Only the ledger entry
    // fills the fourth field, which pairs --depo with --group.
    static const QList<BatchReport> reports{
        {&stock::stockMovementList(), {QStringLiteral("--stock"), from, to}, movements},
        {&stock::inOutRemainingList(), {from, to}, inOutRemaining},
        {&stock::stockValueList(), {QStringLiteral("--date")}, stockValue},
        {&stock::warehouseMovementList(), {QStringLiteral("--depo"), from, to}, warehouseMovements},
        {&stock::consumptionLedgerList(),
         {QStringLiteral("--depo"), QStringLiteral("--group"), from, to},
         ledger,
         {QStringLiteral("--depo"), QStringLiteral("--group")}},
        {&stock::varianceList(), {QStringLiteral("--depo"), from, to, QStringLiteral("--group")}, costVariance},
        {&auditLogList(),
         {from, to, QStringLiteral("--table"), QStringLiteral("--log-user"), QStringLiteral("--text")},
         auditLog},
        {&owner::menuEngineeringList(), {from, to, QStringLiteral("--dept")}, menuEngineering},
        {&owner::priceWatchList(), {from, to, QStringLiteral("--min-change")}, priceWatch},
        {&owner::orderSuggestionList(),
         {QStringLiteral("--depo"), QStringLiteral("--date"), QStringLiteral("--days")},
         orderSuggestion},
        {&owner::daySummaryList(), {QStringLiteral("--date")}, daySummary},
    };
    return reports;
}

// The returned pointer points into the static list and stays valid for the program's life.
const BatchReport* findBatchReport(const QString& reportName)
{
    for (const BatchReport& r : batchReports())
        if (r.list->reportName.compare(reportName, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

} // namespace zs
