/*
 * Defines the warehouse movement list: a report over stock lines joined with their cards. It also
 * supplies the tabs (one for all warehouses, then one per warehouse) and the condition and heading
 * for a chosen tab and date range. A tab caption carries the warehouse code before a colon.
 * warehouseOfTab takes the code back out, and loadWarehouseMovements filters by it only when it is
 * not empty.
 */
#include "stock/WarehouseMovementReport.h"

#include "db/Database.h"

namespace zs::stock {

const ReportList& warehouseMovementList()
{
    // Built once on first call and shared by every caller.
    static const ReportList list = [] {
        using F = ListColumn::Footer;
        ReportList l;
        l.title = QStringLiteral("Depo Hareket Raporları");
        l.objectName = QStringLiteral("TFDepoHareketRaporu");
        l.reportName = QStringLiteral("DepoRapor");
        l.alias = QStringLiteral("QD_S_H");
        l.layoutFile = QStringLiteral("deporapor.grid");
        // A line whose card is gone is not listed, as the lines are read with their card.
        l.table = QStringLiteral("(SELECT SH.*, S.STOKADI, S.GRUP FROM STOKHAREKET SH "
                                 "JOIN STOK S ON S.STOKKODU = SH.STOKKODU) DEPOHAREKET");
        l.columns = {shownColumn("TARIH", "Tarih", 85, F::Count),
                     shownColumn("FISNO", "Fiş No", 80),
                     shownColumn("STOKKODU", "STOK KODU", 95),
                     shownColumn("STOKADI", "STOK ADI", 190),
                     shownColumn("BIRIM", "Birim", 55),
                     shownColumn("GDEPO", "G DEPO", 60),
                     shownColumn("CDEPO", "C DEPO", 60),
                     shownColumn("ADET", "Miktar", 85, F::None, 3),
                     shownColumn("FIYAT", "Birim Fiyat", 85, F::None, 4),
                     shownColumn("KDVORAN", "KDV %", 55, F::None, 0),
                     shownColumn("KDVTUTAR", "KDV TUTAR", 85, F::None, 2),
                     shownColumn("TUTAR", "Tutar", 95, F::None, 2),
                     shownColumn("ISLEM", "İşlem", 80),
                     shownColumn("GRUP", "Grup Kodu", 70),
                     shownColumn("TEDEN", "Teslim Eden", 90),
                     shownColumn("CKODU", "Cari Kodu", 80),
                     shownColumn("TALAN", "Teslim Alan", 90),
                     hiddenColumn("AYIR", "Ayır"),
                     hiddenColumn("SICIL_NO", "Sicil No"),
                     hiddenColumn("FISID", "Fiş Id"),
                     hiddenColumn("E_GIREN", "E Giren"),
                     hiddenColumn("E_CIKAN", "E Çıkan"),
                     hiddenColumn("KULLANICI", "Kayıt"),
                     hiddenColumn("DURUM", "Durum"),
                     hiddenColumn("ID", "Id No")};
        l.numeric = {QStringLiteral("FISID"),   QStringLiteral("ADET"),     QStringLiteral("FIYAT"),
                     QStringLiteral("KDVORAN"), QStringLiteral("KDVTUTAR"), QStringLiteral("TUTAR"),
                     QStringLiteral("E_GIREN"), QStringLiteral("E_CIKAN")};
        l.dates = {QStringLiteral("TARIH")};
        l.sortChoices = {QStringLiteral("TARIH")};
        l.codeColumns = {QStringLiteral("STOKKODU"), QStringLiteral("FISNO"), QStringLiteral("GDEPO"),
                         QStringLiteral("CDEPO"), QStringLiteral("GRUP")};
        return l;
    }();
    return list;
}

QStringList warehouseTabs(Database& db)
{
    // The all-warehouses tab comes first, then one "KODU:ADI" caption per warehouse in code order.
    QStringList tabs{allWarehousesTab};
    QSqlQuery q = db.exec(QStringLiteral("SELECT KODU, ADI FROM DEPO ORDER BY KODU ASC"));
    while (q.next())
        tabs << q.value(0).toString() + u':' + q.value(1).toString();
    return tabs;
}

QString warehouseOfTab(const QString& caption)
{
    // The text before the first colon is taken. A caption without a colon gives an empty code,
    // which loadWarehouseMovements reads as no warehouse filter.
    const qsizetype colon = caption.indexOf(u':');
    return colon < 0 ? QString() : caption.left(colon);
}

void loadWarehouseMovements(ListQuery& query, const QString& warehouse, const DateRange& range)
{
    // BETWEEN includes both ends of the range.
    QVariantMap params{{QStringLiteral("bas"), range.from}, {QStringLiteral("bit"), range.to}};
    QString condition = QStringLiteral("TARIH BETWEEN :bas AND :bit");
    if (!warehouse.isEmpty()) {
        // A line counts for a warehouse when it enters it or leaves it; the one :depo value serves
        // both tests.
        condition = QStringLiteral("(GDEPO = :depo OR CDEPO = :depo) AND ") + condition;
        params.insert(QStringLiteral("depo"), warehouse);
    }
    query.setCondition(condition, params);
    query.setSort(QStringLiteral("TARIH"));
}

QString warehouseMovementHeading(const QString& tab, const DateRange& range)
{
    // The tab caption, then the range's text, joined by a comma.
    return tab + QStringLiteral(", ") + range.text();
}

} // namespace zs::stock
