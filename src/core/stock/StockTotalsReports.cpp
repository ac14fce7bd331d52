/*
 * Builds two warehouse-by-stock-code reports into snapshot tables. Over the whole history both
 * start from the costing's totals (costTotals); for a range or an earlier day they use line sums
 * instead. lineSums groups STOKHAREKET once by GDEPO, CDEPO and STOKKODU, and warehouseSums turns
 * those groups into per-warehouse receipt (G-prefixed) and issue (C-prefixed) columns named like
 * the totals. cardJoin then attaches one card per code for its group, name and SFIYAT, and DEPO
 * supplies the warehouse rows. Each load runs in one transaction, and each ReportList is built
 * once as a function-local static.
 */
#include "stock/StockTotalsReports.h"

#include "db/Database.h"
#include "db/GroupedSums.h"
#include "stock/PriceTips.h"

#include <QSqlQuery>

namespace zs::stock {

namespace {

using T = ColumnDef::Type;
using F = ListColumn::Footer;

// The third field is a length for text columns and a scale for decimal ones.
ColumnDef text(const char* name, int size)
{
    return {QString::fromLatin1(name), T::Text, size};
}
ColumnDef decimal(const char* name, int scale)
{
    return {QString::fromLatin1(name), T::Decimal, scale};
}

// One card per stock code: older data may hold a code twice, which must not double a sum. The
// first card of each code is found once, not once per warehouse row.
const char* cardJoin =
    "LEFT JOIN (SELECT STOKKODU, MIN(ID) AS ID FROM STOK GROUP BY STOKKODU) C ON C.STOKKODU = M.STOKKODU "
    "LEFT JOIN STOK ST ON ST.ID = C.ID ";

// The movement lines summed per receiving warehouse, issuing warehouse and code, in one pass.
GroupedSums lineSums(QList<GroupedSums::Value> values, const QString& from)
{
    // Receiving and issuing warehouses share one grouping key. A transfer from 02 into 01 is
    // grouped under GDEPO 01 and CDEPO 02, and warehouseSums later splits that group into a
    // receipt of 01 and an issue of 02.
    return GroupedSums(QStringLiteral("TMP_HAREKETTOPLAM"),
                       {QStringLiteral("GDEPO"), QStringLiteral("CDEPO"), QStringLiteral("STOKKODU")},
                       std::move(values), from);
}

// The sums per warehouse and code out of the line sums in `g`, as the named query `name` (after
// the query G it reads): receipts are g's sums on the GDEPO side, issues on the CDEPO side.
QString warehouseSums(const QString& g, const QString& name, const QStringList& columns)
{
    // For a column "A", the receipt branch selects "A AS GA, 0 AS CA" and the issue branch "0, A".
    // UNION ALL matches them by position, and the outer query sums both into GA and CA, the names
    // costTotals also uses.
    QStringList in, out, sums;
    for (const QString& c : columns) {
        in << c + QStringLiteral(" AS G") + c << QStringLiteral("0 AS C") + c;
        out << QStringLiteral("0") << c;
        sums << QStringLiteral("SUM(G%1) AS G%1, SUM(C%1) AS C%1").arg(c);
    }
    // A null side is filtered out, so a line without a receiving warehouse adds only to its
    // issuing warehouse's issues. UNION ALL keeps both rows of a line that has the same warehouse
    // on both sides.
    return QStringLiteral("G AS (SELECT * FROM %1 S), %2 AS (SELECT DEPO, STOKKODU, %3 FROM ("
                          "SELECT GDEPO AS DEPO, STOKKODU, %4 FROM G WHERE GDEPO IS NOT NULL UNION ALL "
                          "SELECT CDEPO, STOKKODU, %5 FROM G WHERE CDEPO IS NOT NULL) X GROUP BY DEPO, STOKKODU)")
        .arg(g, name, sums.join(QStringLiteral(", ")), in.join(QStringLiteral(", ")), out.join(QStringLiteral(", ")));
}

// The costing's totals per warehouse and code (STOKMALIYET), under the names the line sums use.
const char* costTotals = "SELECT DEPO, STOKKODU, GIRENADET AS GA, GIRENTUTAR AS GT, CIKANADET AS CA, CIKANTUTAR AS CT, "
                         "GIRISFIYATTOPLAM AS F, GIRISFIYATSAYI AS N FROM STOKMALIYET";

// The first and last day of the movement lines; invalid dates when there is none.
std::pair<QDate, QDate> lineDays(Database& db)
{
    // An aggregate query returns one row even on an empty table, so the no-lines case reaches
    // dateValue with nulls rather than failing next().
    QSqlQuery q = db.exec(QStringLiteral("SELECT MIN(TARIH), MAX(TARIH) FROM STOKHAREKET"));
    if (!q.next())
        return {};
    return {dateValue(q.value(0)), dateValue(q.value(1))};
}

} // namespace

const ReportList& inOutRemainingList()
{
    // The lambda runs once, on the first call; later calls return the same list.
    static const ReportList list = [] {
        ReportList l;
        l.title = QStringLiteral("Stok Raporu  Toplamlı ( Cikis-Cikis=Kalan )");
        l.objectName = QStringLiteral("TFStokGirisCikisKalan");
        l.reportName = QStringLiteral("GIRISCIKISKALAN");
        l.alias = QStringLiteral("QSTOKTOP");
        l.table = QStringLiteral("TMP_GIRISCIKISKALAN");
        l.columns = {shownColumn("DEPOADI", "Depo Adı", 150),
                     shownColumn("DEPOKODU", "Depo Kodu", 70),
                     shownColumn("GRUP", "Grup Kodu", 80),
                     shownColumn("STOKKODU", "Stok Kodu", 95, F::Count),
                     shownColumn("STOKADI", "Stok Adı", 200),
                     withTip(shownColumn("SFIYAT", "Son Alış Fiyatı", 95, F::None, 2), PriceTips::lastPurchase),
                     shownColumn("GIRENADET", "Giren Miktar", 95, F::None, 3),
                     shownColumn("GIRENTUTAR", "Giren Tutar", 100, F::None, 2),
                     shownColumn("CIKANADET", "Çıkan Miktar", 95, F::None, 3),
                     shownColumn("CIKANTUTAR", "Çıkan Tutar", 100, F::None, 2),
                     shownColumn("KALANADET", "Kalan Miktar", 95, F::None, 3),
                     withTip(shownColumn("KALANTUTAR", "Kalan Tutar", 100, F::None, 2),
                             QStringLiteral("Kalan miktar × kartın son alış fiyatı."))};
        l.numeric = {QStringLiteral("SFIYAT"),    QStringLiteral("GIRENADET"),  QStringLiteral("GIRENTUTAR"),
                     QStringLiteral("CIKANADET"), QStringLiteral("CIKANTUTAR"), QStringLiteral("KALANADET"),
                     QStringLiteral("KALANTUTAR")};
        l.sortChoices = {QStringLiteral("DEPOKODU"), QStringLiteral("STOKKODU"), QStringLiteral("GRUP")};
        l.codeColumns = {QStringLiteral("DEPOKODU"), QStringLiteral("STOKKODU"), QStringLiteral("GRUP")};
        l.printPermission = Permission{QStringLiteral("Rapor"), QStringLiteral("YAZDIR")};
        l.exportPermission = Permission{QStringLiteral("Rapor"), QStringLiteral("RAPOR")};
        return l;
    }();
    return list;
}

SnapshotTable inOutRemainingSnapshot(Database& db)
{
    return SnapshotTable(db, inOutRemainingList().table,
                         {text("DEPOADI", 30), text("DEPOKODU", 2), text("GRUP", 20), text("STOKKODU", 20),
                          text("STOKADI", 50), decimal("SFIYAT", 2), decimal("GIRENADET", 4), decimal("GIRENTUTAR", 4),
                          decimal("CIKANADET", 4), decimal("CIKANTUTAR", 4), decimal("KALANADET", 4),
                          decimal("KALANTUTAR", 4)});
}

void loadInOutRemaining(Database& db, const std::optional<DateRange>& range)
{
    Transaction tx(db);
    // The remainder is GA − CA, valued at SFIYAT, with COALESCE turning a missing sum or price
    // into 0. GA 10, CA 4 and SFIYAT 2.5 give KALANADET 6 and KALANTUTAR 15.
    const QString columns =
        QStringLiteral("SELECT D.ADI, D.KODU, ST.GRUP, M.STOKKODU, ST.STOKADI, ST.SFIYAT, ROUND(COALESCE(M.GA, 0), 4), "
                       "ROUND(COALESCE(M.GT, 0), 4), ROUND(COALESCE(M.CA, 0), 4), ROUND(COALESCE(M.CT, 0), 4), "
                       "ROUND(COALESCE(M.GA, 0) - COALESCE(M.CA, 0), 4), "
                       "ROUND((COALESCE(M.GA, 0) - COALESCE(M.CA, 0)) * COALESCE(ST.SFIYAT, 0), 4) ");
    const QString order = QString::fromLatin1(cardJoin) + QStringLiteral("ORDER BY D.KODU, M.STOKKODU");
    if (!range) {
        // Every date: the costing's totals. Every warehouse shows, one without lines as a row
        // without a stock code.
        inOutRemainingSnapshot(db).fill(QStringLiteral("WITH M AS (%1) ").arg(QLatin1String(costTotals)) + columns +
                                        QStringLiteral("FROM DEPO D LEFT JOIN M ON M.DEPO = D.KODU ") + order);
        tx.commit();
        return;
    }
    // BETWEEN includes both ends of the range.
    const GroupedSums g =
        lineSums({{QStringLiteral("A"), QStringLiteral("ADET")}, {QStringLiteral("T"), QStringLiteral("TUTAR")}},
                 QStringLiteral("FROM STOKHAREKET WHERE TARIH BETWEEN :bas AND :bit"));
    allowLargeGroupings(db);
    // prepare takes the range bounds and returns the bindings the fill query needs.
    const QVariantMap bind = g.prepare(db, {{QStringLiteral("bas"), range->from}, {QStringLiteral("bit"), range->to}});
    inOutRemainingSnapshot(db).fill(
        QStringLiteral("WITH ") +
            warehouseSums(g.source(db), QStringLiteral("M"), {QStringLiteral("A"), QStringLiteral("T")}) + u' ' +
            columns + QStringLiteral("FROM DEPO D JOIN M ON M.DEPO = D.KODU ") + order,
        bind);
    tx.commit();
}

QString inOutRemainingStrip(const std::optional<DateRange>& range)
{
    // The range's text follows the label; no range means the whole list.
    return range ? QStringLiteral("Tarih Aralığı ") + range->text() : QStringLiteral("Tüm Liste");
}

const ReportList& stockValueList()
{
    static const ReportList list = [] {
        ReportList l;
        l.title = QStringLiteral("Stok Değer Raporu");
        l.objectName = QStringLiteral("TFStokDegerRaporu");
        l.reportName = QStringLiteral("StokDeger");
        l.alias = QStringLiteral("QDEGER");
        l.layoutFile = QStringLiteral("StokEnvanter.grid");
        l.table = QStringLiteral("TMP_STOKDEGER");
        l.columns = {shownColumn("DEPOADI", "Depo Adı", 150),
                     shownColumn("DEPOKODU", "Depo Kodu", 70),
                     shownColumn("GRUP", "Grup Kodu", 80),
                     shownColumn("STOKKODU", "Stok Kodu", 95, F::Count),
                     shownColumn("STOKADI", "Stok Adı", 200),
                     shownColumn("StokAdedi", "Stok Miktarı", 95, F::None, 3),
                     withTip(shownColumn("SonAlisFiyat", "Son Alış Fiyatı", 95, F::None, 2), PriceTips::lastPurchase),
                     shownColumn("SonFiyatTutar", "Son Fiyat Tutarı", 110, F::Sum, 2),
                     // The plain average of the purchase prices, not the cost the vouchers carry: the
                     // caption says so, so that nobody takes it for the other.
                     withTip(shownColumn("OrtalamaFiyat", "Alış Fiyatları Ort. (basit)", 150, F::None, 3),
                             PriceTips::plainAverage),
                     withTip(shownColumn("OrtalamaFiyatTutar", "Basit Ort. Tutarı", 120, F::Sum, 2),
                             PriceTips::plainAverage)};
        l.numeric = {QStringLiteral("StokAdedi"), QStringLiteral("SonAlisFiyat"), QStringLiteral("SonFiyatTutar"),
                     QStringLiteral("OrtalamaFiyat"), QStringLiteral("OrtalamaFiyatTutar")};
        l.sortChoices = {QStringLiteral("DEPOKODU"), QStringLiteral("STOKKODU"), QStringLiteral("GRUP")};
        l.codeColumns = {QStringLiteral("DEPOKODU"), QStringLiteral("STOKKODU"), QStringLiteral("GRUP")};
        l.printPermission = Permission{QStringLiteral("Stok"), QStringLiteral("YAZDIR")};
        l.exportPermission = Permission{QStringLiteral("Stok"), QStringLiteral("RAPOR")};
        return l;
    }();
    return list;
}

SnapshotTable stockValueSnapshot(Database& db)
{
    return SnapshotTable(db, stockValueList().table,
                         {text("DEPOADI", 30), text("DEPOKODU", 2), text("GRUP", 20), text("STOKKODU", 20),
                          text("STOKADI", 50), decimal("StokAdedi", 4), decimal("SonAlisFiyat", 2),
                          decimal("SonFiyatTutar", 2), decimal("OrtalamaFiyat", 3), decimal("OrtalamaFiyatTutar", 2)});
}

void loadStockValue(Database& db, const QDate& day)
{
    // The costing's totals hold every date. For an earlier day the lines of one side of it are
    // summed: those after it, taken back out of the totals, or those up to it, whichever stretch
    // of time is shorter. The purchase prices are of every date either way.
    Transaction tx(db);
    // Both dates are invalid when there are no lines; the check below then leaves the totals
    // alone.
    const auto [first, last] = lineDays(db);
    QString ctes = QStringLiteral("WITH B AS (%1)").arg(QLatin1String(costTotals));
    QString quantity = QStringLiteral("COALESCE(B.GA, 0) - COALESCE(B.CA, 0)");
    QString linesJoin;
    QVariantMap bind;
    // A day on or after the last line's day needs no line sums: the totals already are the stock
    // at its end.
    if (last.isValid() && day < last) {
        // With first 1 Jan, last 31 Dec and day 1 Dec, 30 ≤ 334, so the lines after the day are
        // summed and taken out. With day 1 Feb, 333 > 31, so the lines up to the day are summed
        // and used alone.
        const bool afterDay = day.daysTo(last) <= first.daysTo(day);
        const GroupedSums g = lineSums({{QStringLiteral("A"), QStringLiteral("ADET")}},
                                       afterDay ? QStringLiteral("FROM STOKHAREKET WHERE TARIH > :gun")
                                                : QStringLiteral("FROM STOKHAREKET WHERE TARIH <= :gun"));
        allowLargeGroupings(db);
        bind = g.prepare(db, {{QStringLiteral("gun"), day}});
        ctes += QStringLiteral(", ") + warehouseSums(g.source(db), QStringLiteral("L"), {QStringLiteral("A")});
        linesJoin = QStringLiteral("LEFT JOIN L ON L.DEPO = B.DEPO AND L.STOKKODU = B.STOKKODU");
        const QString moved = QStringLiteral("COALESCE(L.GA, 0) - COALESCE(L.CA, 0)");
        // Totals of 100 in and 40 out, with 10 in and 5 out after the day, give 60 − 5 = 55.
        quantity = afterDay ? quantity + QStringLiteral(" - (") + moved + u')' : moved;
    }
    const QString select =
        ctes +
        QStringLiteral(", M AS (SELECT B.DEPO, B.STOKKODU, %1 AS A, B.F, B.N FROM B %2)").arg(quantity, linesJoin) +
        QStringLiteral(", R AS (SELECT D.ADI AS DEPOADI, D.KODU AS DEPOKODU, ST.GRUP AS GRUP, M.STOKKODU AS STOKKODU, "
                       "ST.STOKADI AS STOKADI, ROUND(COALESCE(M.A, 0), 4) AS ADEDI, ST.SFIYAT AS SFIYAT, "
                       "CASE WHEN M.N > 0 THEN ROUND(M.F * 1.0 / M.N, 3) ELSE 0 END AS ORT "
                       "FROM DEPO D LEFT JOIN M ON M.DEPO = D.KODU ") +
        QString::fromLatin1(cardJoin) +
        QStringLiteral(") SELECT DEPOADI, DEPOKODU, GRUP, STOKKODU, STOKADI, ADEDI, SFIYAT, "
                       "ROUND(ADEDI * ROUND(COALESCE(SFIYAT, 0), 2), 2), ORT, ROUND(ADEDI * ORT, 2) "
                       "FROM R ORDER BY DEPOKODU, STOKKODU");
    stockValueSnapshot(db).fill(select, bind);
    tx.commit();
}

QString stockValueHeading(const QString& filterText, const QDate& day)
{
    // The day is printed as dd.MM.yyyy after the filter text.
    return filterText + QStringLiteral(" : ") + day.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace zs::stock
