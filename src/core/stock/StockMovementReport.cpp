#include "stock/StockMovementReport.h"

namespace zs::stock {

const ReportList& stockMovementList()
{
    static const ReportList list = [] {
        using F = ListColumn::Footer;
        ReportList l;
        l.title = QStringLiteral("Stok Kartı Hareketleri");
        l.objectName = QStringLiteral("TFStokHareketleri");
        l.reportName = QStringLiteral("Stok Detay Listesi");
        l.alias = QStringLiteral("DMQSTOKHAREKET");
        l.layoutFile = QStringLiteral("stokdetay.grid");
        l.table = QStringLiteral("STOKHAREKET");
        // The date leads: a list of movements is read by it (the layout file may move or hide it).
        l.columns = {shownColumn("TARIH", "Tarih", 85),
                     shownColumn("FISID", "Fiş Id", 60),
                     shownColumn("FISNO", "Fiş No", 80),
                     shownColumn("STOKKODU", "Stok Kodu", 95, F::Count),
                     shownColumn("GDEPO", "Giriş Deposu", 80),
                     shownColumn("CDEPO", "Çıkış Deposu", 80),
                     shownColumn("BIRIM", "Birim", 55),
                     shownColumn("ADET", "Miktar", 85, F::Sum, 3),
                     shownColumn("FIYAT", "Birim Fiyat", 85, F::None, 4),
                     shownColumn("KDVORAN", "KDV %", 55, F::None, 0),
                     shownColumn("KDVTUTAR", "KDV Tutarı", 85, F::None, 2),
                     shownColumn("TUTAR", "Tutar", 95, F::Sum, 2),
                     shownColumn("CKODU", "Cari Kodu", 90),
                     shownColumn("ID", "Id No", 60),
                     hiddenColumn("ISLEM", "İşlem"),
                     hiddenColumn("TEDEN", "Teslim Eden"),
                     hiddenColumn("TALAN", "Teslim Alan"),
                     hiddenColumn("AYIR", "Ayır"),
                     hiddenColumn("SICIL_NO", "Sicil No"),
                     hiddenColumn("E_GIREN", "E Giren"),
                     hiddenColumn("E_CIKAN", "E Çıkan"),
                     hiddenColumn("KULLANICI", "Kayıt"),
                     hiddenColumn("DURUM", "Durum")};
        l.numeric = {QStringLiteral("FISID"),   QStringLiteral("ADET"),     QStringLiteral("FIYAT"),
                     QStringLiteral("KDVORAN"), QStringLiteral("KDVTUTAR"), QStringLiteral("TUTAR"),
                     QStringLiteral("E_GIREN"), QStringLiteral("E_CIKAN")};
        l.dates = {QStringLiteral("TARIH")};
        l.sortChoices = {QStringLiteral("TARIH"), QStringLiteral("STOKKODU"), QStringLiteral("CKODU")};
        l.codeColumns = {QStringLiteral("STOKKODU"), QStringLiteral("CKODU"), QStringLiteral("FISNO"),
                         QStringLiteral("GDEPO"), QStringLiteral("CDEPO")};
        l.printPermission = Permission{QStringLiteral("Rapor"), QStringLiteral("YAZDIR")};
        l.exportPermission = Permission{QStringLiteral("Rapor"), QStringLiteral("RAPOR")};
        return l;
    }();
    return list;
}

void loadMovements(ListQuery& query, const QString& stockCode, const std::optional<DateRange>& range,
                   const QString& sortColumn)
{
    QStringList conditions;
    QVariantMap params;
    if (!stockCode.isEmpty()) {
        conditions << QStringLiteral("STOKKODU = :sk");
        params.insert(QStringLiteral("sk"), stockCode);
    }
    if (range) {
        conditions << QStringLiteral("TARIH BETWEEN :bas AND :bit");
        params.insert(QStringLiteral("bas"), range->from);
        params.insert(QStringLiteral("bit"), range->to);
    }
    query.setCondition(conditions.join(QStringLiteral(" AND ")), params);
    query.setSort(stockMovementList().sortChoices.contains(sortColumn) ? sortColumn : QStringLiteral("TARIH"));
}

QString movementHeader(const QString& stockCode, const QString& caption, const std::optional<DateRange>& range)
{
    if (range) {
        const QString dates = QStringLiteral("Tarih Aralığı ") + range->text();
        return stockCode.isEmpty() ? dates : stockCode + QStringLiteral(" : ") + caption + u' ' + dates;
    }
    return stockCode.isEmpty() ? QStringLiteral(" Tüm liste ") : stockCode + QStringLiteral(" : ") + caption;
}

} // namespace zs::stock
