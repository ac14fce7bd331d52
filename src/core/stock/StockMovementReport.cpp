/*
 * Builds the stock movement list: a derived source over STOKHAREKET that adds the movement in
 * words and the quantity split into receipts and issues, the columns and permissions, the filter
 * and sort for one card and a date range, and the heading naming them. The running balance KALAN
 * is computed outside SQL: for a single card remainingAfterEachLine reads all of its lines in date
 * and ID order, and showRemaining gives the model those balances keyed by line ID; with no card
 * the column is cleared. movementDays gives the first and last day a card moved.
 */
#include "stock/StockMovementReport.h"

#include "db/Database.h"
#include "records/ListModel.h"
#include "services/Amount.h"

#include <QSqlQuery>

namespace zs::stock {

namespace {

// A line's movement in words, from what wrote it: the voucher type, and production's mark on the
// stock it consumed.
QString movementWords()
{
    // The production mark is tested first, so a line production wrote reads 'Üretim' whatever its
    // ISLEM: AYIR 'OtoUret' with ISLEM 'TUKETIM' shows 'Üretim'.
    QString sql = QStringLiteral("CASE WHEN H.AYIR IN ('OtoUret', 'ManuelUret') THEN 'Üretim'");
    // Each pair adds one WHEN on ISLEM; the words hold non-ASCII letters, hence fromUtf8, while
    // the type codes are plain ASCII.
    for (const auto& [type, words] : {std::pair{"ALIS", "Alış"}, {"TRANSFER", "Transfer"}, {"TUKETIM", "Tüketim"},
                                      {"ZAYII", "Zayi"}, {"IADE", "İade"}, {"SAYIM", "Sayım"}, {"URETIM", "Üretim"}})
        sql += QStringLiteral(" WHEN H.ISLEM = '%1' THEN '%2'").arg(QLatin1String(type), QString::fromUtf8(words));
    // Any other ISLEM shows as itself, and a NULL one as empty text.
    return sql + QStringLiteral(" ELSE COALESCE(H.ISLEM, '') END");
}

// The lines with what a person reads beside them: the movement in words, and the quantity as a
// receipt or an issue of the card (a transfer is both: it moves the stock between warehouses).
QString movementSource()
{
    // A transfer has both warehouses set, so its ADET appears in GIREN and in CIKAN; a line with
    // neither shows 0 in both, and an empty warehouse counts as unset.
    return QStringLiteral("(SELECT H.*, %1 AS HAREKET, "
                          "CASE WHEN COALESCE(H.GDEPO, '') <> '' THEN H.ADET ELSE 0 END AS GIREN, "
                          "CASE WHEN COALESCE(H.CDEPO, '') <> '' THEN H.ADET ELSE 0 END AS CIKAN "
                          "FROM STOKHAREKET H) SH")
        .arg(movementWords());
}

} // namespace

const ReportList& stockMovementList()
{
    // Built once on first call; every caller shares the same list.
    static const ReportList list = [] {
        using F = ListColumn::Footer;
        ReportList l;
        l.title = QStringLiteral("Stok Kartı Hareketleri");
        l.objectName = QStringLiteral("TFStokHareketleri");
        l.reportName = QStringLiteral("Stok Detay Listesi");
        l.alias = QStringLiteral("DMQSTOKHAREKET");
        l.layoutFile = QStringLiteral("stokdetay.grid");
        // Selecting from the derived source lets HAREKET, GIREN and CIKAN be shown and summed like
        // stored columns.
        l.table = movementSource();
        // The date leads: a list of movements is read by it (the layout file may move or hide it).
        // The footer adds receipts and issues apart: their sum together means nothing.
        l.columns = {shownColumn("TARIH", "Tarih", 85),
                     shownColumn("HAREKET", "Hareket", 70),
                     shownColumn("FISID", "Fiş Id", 60),
                     shownColumn("FISNO", "Fiş No", 80),
                     shownColumn("STOKKODU", "Stok Kodu", 95, F::Count),
                     shownColumn("GDEPO", "Giriş Deposu", 80),
                     shownColumn("CDEPO", "Çıkış Deposu", 80),
                     shownColumn("BIRIM", "Birim", 55),
                     shownColumn("GIREN", "Giren", 80, F::Sum, 3),
                     shownColumn("CIKAN", "Çıkan", 80, F::Sum, 3),
                     withTip(shownColumn("KALAN", "Kalan", 85, F::None, 3),
                             QStringLiteral("Kartın bu satırdan sonraki stoku, bütün depolarda (tek kart "
                                            "listelendiğinde). Tarih aralığından önceki satırlar da sayılır.")),
                     hiddenColumn("ADET", "Miktar", 85, 3),
                     shownColumn("FIYAT", "Birim Fiyat", 85, F::None, 4),
                     shownColumn("KDVORAN", "KDV %", 55, F::None, 0),
                     shownColumn("KDVTUTAR", "KDV Tutarı", 85, F::None, 2),
                     shownColumn("TUTAR", "Tutar", 95, F::None, 2),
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
        l.numeric = {QStringLiteral("FISID"),    QStringLiteral("ADET"),     QStringLiteral("GIREN"),
                     QStringLiteral("CIKAN"),    QStringLiteral("FIYAT"),    QStringLiteral("KDVORAN"),
                     QStringLiteral("KDVTUTAR"), QStringLiteral("TUTAR"),    QStringLiteral("E_GIREN"),
                     QStringLiteral("E_CIKAN")};
        // KALAN has no SQL column; its values come from the computer showRemaining installs on the
        // model.
        l.computed = {QStringLiteral("KALAN")};
        l.dates = {QStringLiteral("TARIH")};
        // These also bound which column loadMovements lets a caller sort by.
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
    // Conditions are joined with AND; with neither a card nor a range the joined text is empty.
    QStringList conditions;
    QVariantMap params;
    if (!stockCode.isEmpty()) {
        conditions << QStringLiteral("STOKKODU = :sk");
        params.insert(QStringLiteral("sk"), stockCode);
    }
    if (range) {
        // BETWEEN includes both ends, so lines on the first and last day are listed.
        conditions << QStringLiteral("TARIH BETWEEN :bas AND :bit");
        params.insert(QStringLiteral("bas"), range->from);
        params.insert(QStringLiteral("bit"), range->to);
    }
    query.setCondition(conditions.join(QStringLiteral(" AND ")), params);
    // A sort column not among sortChoices falls back to TARIH, so no other column name reaches the
    // ordering.
    query.setSort(stockMovementList().sortChoices.contains(sortColumn) ? sortColumn : QStringLiteral("TARIH"));
}

// With a range and card A1 captioned Vida the heading is "A1 : Vida Tarih Aralığı " followed by
// the range's text; with neither it is " Tüm liste ".
QString movementHeader(const QString& stockCode, const QString& caption, const std::optional<DateRange>& range)
{
    if (range) {
        const QString dates = QStringLiteral("Tarih Aralığı ") + range->text();
        return stockCode.isEmpty() ? dates : stockCode + QStringLiteral(" : ") + caption + u' ' + dates;
    }
    return stockCode.isEmpty() ? QStringLiteral(" Tüm liste ") : stockCode + QStringLiteral(" : ") + caption;
}

} // namespace zs::stock

namespace zs::stock {

// Receipts add and issues subtract, so a transfer nets to zero for the card across all warehouses:
// lines receipt 10, issue 4, transfer 3 give 10, 6, 6. The whole history is read, so lines before
// a shown date range still count.
QHash<qint64, double> remainingAfterEachLine(Database& db, const QString& stockCode)
{
    // One ordered read of the card's lines along the costing index: the key, both warehouses and
    // the quantity are all it needs.
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, COALESCE(GDEPO, ''), COALESCE(CDEPO, ''), ADET FROM STOKHAREKET "
                                         "WHERE STOKKODU = :sk ORDER BY TARIH, ID"),
                          {{QStringLiteral("sk"), stockCode}});
    QHash<qint64, double> after;
    Amount remaining;
    while (q.next()) {
        const Amount quantity = Amount::fromVariant(q.value(3));
        // The two checks are independent; a line with neither warehouse leaves the balance as it
        // was but still gets an entry.
        if (!q.value(1).toString().isEmpty())
            remaining += quantity;
        if (!q.value(2).toString().isEmpty())
            remaining -= quantity;
        // Keyed by line ID so the model can find each row's balance whatever order the list is
        // sorted in.
        after.insert(q.value(0).toLongLong(), remaining.toDouble());
    }
    return after;
}

void showRemaining(ListModel& model, Database& db, const QString& stockCode)
{
    // A balance summed over different cards means nothing, so with no card the computer is cleared
    // and KALAN stays empty.
    if (stockCode.isEmpty()) {
        model.setComputer({});
        return;
    }
    model.setComputer(ListModel::byKey(QStringLiteral("KALAN"), remainingAfterEachLine(db, stockCode)));
}

std::optional<DateRange> movementDays(Database& db, const QString& stockCode)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT MIN(TARIH), MAX(TARIH) FROM STOKHAREKET WHERE STOKKODU = :sk"),
                          {{QStringLiteral("sk"), stockCode}});
    // MIN and MAX over no lines still give one row, with NULLs, so a card without lines answers
    // nullopt.
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    const auto day = [](const QVariant& v) {
        // The driver may hand back a date or text; text keeps only its first ten characters, so a
        // timestamp is cut to its day.
        return v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    };
    return DateRange{day(q.value(0)), day(q.value(1))};
}

} // namespace zs::stock
