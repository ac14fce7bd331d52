/*
 * Builds the consumption ledger: one list definition of stock cards shared by the grid and the
 * printed report, the condition that picks the cards for a selection, and the report data that
 * adds each shown card's receipt and issue lines. loadLedger fills the grid's query, and
 * ledgerData reads that same query back, so the printed lines follow the cards the grid lists,
 * filter included, under the selection's text as heading.
 */
#include "stock/ConsumptionLedger.h"

#include "db/Database.h"
#include "records/ListModel.h"

namespace zs::stock {

const ReportList& consumptionLedgerList()
{
    // Built once on the first call and kept for the program's life, so every caller gets the same
    // definition.
    static const ReportList list = [] {
        ReportList l;
        l.title = QStringLiteral("Tüketim Malzeme Defteri");
        l.objectName = QStringLiteral("TFTuketimMalzemeDefteri");
        l.reportName = QStringLiteral("TuketimMalzemeDefteri");
        l.alias = QStringLiteral("DMT_DEF");
        l.table = QStringLiteral("STOK");
        l.columns = {shownColumn("GRUP", "GRUP KODU", 90, ListColumn::Footer::Count),
                     shownColumn("STOKKODU", "Stok Kodu", 100),
                     shownColumn("STOKADI", "Stok Adı", 240),
                     shownColumn("KDVORAN", "KDV%", 55, ListColumn::Footer::None, 0),
                     shownColumn("BIRIM", "Birim", 60),
                     shownColumn("BARKOD", "Barkod", 120),
                     shownColumn("TARIH", "Tarih", 85),
                     hiddenColumn("ID", "Id No")};
        l.numeric = {QStringLiteral("KDVORAN")};
        l.dates = {QStringLiteral("TARIH")};
        l.sortChoices = {QStringLiteral("STOKKODU")};
        l.codeColumns = {QStringLiteral("STOKKODU"), QStringLiteral("GRUP")};
        return l;
    }();
    return list;
}

QString LedgerSelection::text() const
{
    // Example: chosen with warehouse "A", group "G" and no range gives "Depo: A, Grup: G, Tüm
    // hareketler"; not chosen with a range gives "Tarih: " followed by the range's own text.
    QStringList parts;
    if (chosen)
        parts << QStringLiteral("Depo: %1, Grup: %2").arg(warehouse, group);
    parts << (range ? QStringLiteral("Tarih: ") + range->text() : QStringLiteral("Tüm hareketler"));
    return parts.join(QStringLiteral(", "));
}

void loadLedger(ListQuery& query, const LedgerSelection& selection)
{
    // A chosen selection with either part empty must list nothing rather than fall through to
    // every card with a line.
    if (selection.chosen && (selection.warehouse.isEmpty() || selection.group.isEmpty()))
        query.setCondition(QStringLiteral("1 = 0")); // nothing chosen, nothing listed
    else if (selection.chosen)
        query.setCondition(QStringLiteral("EXISTS (SELECT 1 FROM STOKHAREKET H WHERE (H.GDEPO = :depo OR H.CDEPO = :depo) "
                                     "AND H.STOKKODU = STOK.STOKKODU) AND STOK.GRUP = :grup"),
                      {{QStringLiteral("depo"), selection.warehouse}, {QStringLiteral("grup"), selection.group}});
    else
        query.setCondition(QStringLiteral("EXISTS (SELECT 1 FROM STOKHAREKET H WHERE H.STOKKODU = STOK.STOKKODU)"));
    query.setSort(QStringLiteral("STOKKODU"));
}

ReportData ledgerData(Database& db, const ListModel& cards, const LedgerSelection& selection)
{
    ReportData data = reportListData(cards, consumptionLedgerList(), selection.text());
    // The lines of the cards the grid shows: its own query, filter included, names them.
    QVariantMap params;
    // The grid's query becomes a subselect of its stock codes and writes its bound values into
    // params; the date bounds are added to the same map, so both line queries bind them all.
    const QString shown = cards.query().select({QStringLiteral("STOKKODU")}, db.dialect(), params);
    QString dates;
    if (selection.range) {
        // The trailing space keeps ORDER BY apart from the date clause; with no range the clause
        // is empty and every line of the shown codes is read.
        dates = QStringLiteral("AND TARIH BETWEEN :dbas AND :dbit ");
        params.insert(QStringLiteral("dbas"), selection.range->from);
        params.insert(QStringLiteral("dbit"), selection.range->to);
    }
    // Both detail datasets hang on DMT_DEF by STOKKODU, so each card prints with its own lines.
    const ReportDataset::Link link{consumptionLedgerList().alias, QStringLiteral("STOKKODU"),
                                   QStringLiteral("STOKKODU")};
    QSqlQuery receipts =
        db.exec(QStringLiteral("SELECT * FROM STOKHAREKET WHERE DURUM = 'GIRIS' AND STOKKODU IN (%1) %2"
                               "ORDER BY TARIH, STOKKODU, ID")
                    .arg(shown, dates),
                params);
    data.addDetailQuery(ledgerReceiptsAlias, receipts, link);
    // Issues read only the listed columns, and only lines with DURUM 'CIKIS'.
    QSqlQuery issues =
        db.exec(QStringLiteral("SELECT STOKKODU, CDEPO, ADET, TUTAR, ISLEM, SICIL_NO, FISNO, TARIH, FIYAT, "
                               "DURUM, TALAN, AYIR FROM STOKHAREKET WHERE DURUM = 'CIKIS' AND STOKKODU IN (%1) "
                               "%2ORDER BY TARIH, STOKKODU, ID")
                    .arg(shown, dates),
                params);
    data.addDetailQuery(ledgerIssuesAlias, issues, link);
    return data;
}

} // namespace zs::stock
