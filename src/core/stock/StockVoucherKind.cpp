/*
 * Describes stock vouchers to the generic record list and editor through one RecordKind built on
 * first use. It sets the STOKFIS table, a list source that adds both warehouse names, the header
 * fields and the label/column pairs kept for a deleted voucher. It also sets the list's columns
 * with footers, the sort choices, a current-month opening filter and the switches for the order of
 * checks. stockVoucherListSelect() supplies the query behind both the list source and its GDEPOADI
 * and CDEPOADI columns.
 */
#include "stock/StockVoucherKind.h"

#include "records/MonthCondition.h"

namespace zs {

namespace {
// Column and object names are Latin-1, and labels are UTF-8 because they hold Turkish letters. The
// two braced members are left at their defaults, and readOnly defaults to false.
FieldDef field(const char* column, const char* label, int limit, const char* objectName, bool readOnly = false)
{
    return {QString::fromLatin1(column),
            QString::fromUtf8(label),
            limit,
            {},
            {},
            QString::fromLatin1(objectName),
            readOnly};
}
} // namespace

// A warehouse code with no DEPO row gives a NULL name, and the voucher still lists.
QString stockVoucherListSelect()
{
    // MIN: a warehouse code entered twice must neither double a voucher nor fail the list.
    return QStringLiteral("SELECT STOKFIS.*, (SELECT MIN(ADI) FROM DEPO WHERE DEPO.KODU = STOKFIS.GDEPO) AS GDEPOADI, "
                          "(SELECT MIN(ADI) FROM DEPO WHERE DEPO.KODU = STOKFIS.CDEPO) AS CDEPOADI FROM STOKFIS");
}

const RecordKind& stockVoucherKind()
{
    // The function-local static is built once, on the first call, and every caller gets the same
    // object.
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = QStringLiteral("STOKFIS");
        // The select is wrapped in parentheses and aliased FISLISTE, so the list can read it as a
        // table, including the two name columns.
        k.listSource = QStringLiteral("(") + stockVoucherListSelect() + QStringLiteral(") FISLISTE");
        // The voucher number acts as the record's code. A save that finds the number taken reports
        // DuplicateCode through the engine.
        k.codeColumn = QStringLiteral("FISNO");
        k.formKey = QStringLiteral("Stokfis");
        k.listTitle = QStringLiteral("Stok Fişleri Listesi");
        k.listHeading = QStringLiteral("Aktif Ay Stok Fiş Listesi");
        k.editorTitle = QStringLiteral("Stok İşlemleri");
        k.editorClass = QStringLiteral("TfStokFisIsl");
        k.listClass = QStringLiteral("TfStokFisListe");
        // The header fields; the editor lays them out itself and runs the voucher's own checks. The
        // ones without an object name are shown in controls of their own (dates, drop-downs).
        k.fields = {
            field("TARIH", "Tarih :", 0, ""),
            field("FISNO", "Fiş No : ", 20, "TXTFISNO"),
            field("ACIKLAMA", "Açıklama : ", 49, "TXTACIKLAMA"),
            field("ISLEMTIPI", "İşlem Tipi : ", 10, ""),
            field("GDEPO", "Giriş Deposu : ", 2, "", true),
            field("CDEPO", "Çıkış Deposu : ", 2, "", true),
            field("CARIKODU", "Satıcı Kodu :", 20, "", true),
            field("DTARIH", "Tarih Evrak No :", 0, ""),
            field("DNO", "Evrak No", 20, "TXTDNO"),
            field("TESLIMALAN", "Teslim Alan : ", 20, "", true),
            field("TESLIMEDEN", "Teslim Eden : ", 20, "", true),
        };
        // These pairs go beyond the header fields: they also cover the stored totals, the discount
        // and VAT breakdown, the amount in words and both user stamps.
        k.deletedLines = {
            {QStringLiteral("TARIH :"), QStringLiteral("TARIH")},
            {QStringLiteral("FISNO :"), QStringLiteral("FISNO")},
            {QStringLiteral("ACIKLAMA :"), QStringLiteral("ACIKLAMA")},
            {QStringLiteral("ISLEMTIPI :"), QStringLiteral("ISLEMTIPI")},
            {QStringLiteral("GDEPO :"), QStringLiteral("GDEPO")},
            {QStringLiteral("CDEPO :"), QStringLiteral("CDEPO")},
            {QStringLiteral("CARIKODU :"), QStringLiteral("CARIKODU")},
            {QStringLiteral("DTARIH :"), QStringLiteral("DTARIH")},
            {QStringLiteral("DNO :"), QStringLiteral("DNO")},
            {QStringLiteral("TUTAR :"), QStringLiteral("TUTAR")},
            {QStringLiteral("TUTARKDV :"), QStringLiteral("TUTARKDV")},
            {QStringLiteral("GTOPLAM :"), QStringLiteral("GTOPLAM")},
            {QStringLiteral("Ver.Dah.Top:"), QStringLiteral("VergilerDahilToplam")},
            {QStringLiteral("YAZI :"), QStringLiteral("YAZI")},
            {QStringLiteral("DURUM :"), QStringLiteral("DURUM")},
            {QStringLiteral("KALEM :"), QStringLiteral("KALEM")},
            {QStringLiteral("ADET :"), QStringLiteral("ADET")},
            {QStringLiteral("KULLANICI :"), QStringLiteral("KULLANICI")},
            {QStringLiteral("TESLIMALAN :"), QStringLiteral("TESLIMALAN")},
            {QStringLiteral("TESLIMEDEN :"), QStringLiteral("TESLIMEDEN")},
            {QStringLiteral("IskOran :"), QStringLiteral("IskontaOran")},
            {QStringLiteral("IskTutar:"), QStringLiteral("IskontaTutar")},
            {QStringLiteral("KDV0Tutar :"), QStringLiteral("KDV0Tutar")},
            {QStringLiteral("KDV1Tutar :"), QStringLiteral("KDV1Tutar")},
            {QStringLiteral("KDV8Tutar :"), QStringLiteral("KDV8Tutar")},
            {QStringLiteral("KDV18Tutar :"), QStringLiteral("KDV18Tutar")},
            {QStringLiteral("KDV10Tutar :"), QStringLiteral("KDV10Tutar")},
            {QStringLiteral("KDV20Tutar :"), QStringLiteral("KDV20Tutar")},
            {QStringLiteral("SonTarihKul:"), QStringLiteral("SonTarihKullanici")},
        };
        // The CR-LF splits the question over two lines.
        k.deleteQuestion = QStringLiteral("Kayıt Silme Geri dönüşü yoktur\r\nSilinsin mi?");
        k.reportName = QStringLiteral("StokIslemListesi");
        k.reportAlias = QStringLiteral("DMQSTOKFIS");
        k.layoutFile = QStringLiteral("StokFisListe.grid");
        using F = ListColumn::Footer;
        // GDEPOADI and CDEPOADI exist only through stockVoucherListSelect(), so that query and
        // these columns must change together. FISNO's footer counts rows, while TUTAR and GTOPLAM
        // sum at two decimals. TUTARKDV has no footer.
        k.listColumns = {
            dateColumn("TARIH", "Tarih"),
            shownColumn("FISNO", "Fiş No", 90, F::Count),
            shownColumn("ISLEMTIPI", "İşlem Tipi", 80),
            shownColumn("GDEPO", "Giriş Depo", 75),
            shownColumn("GDEPOADI", "Giriş Deposu", 120),
            shownColumn("CDEPO", "Çıkış Depo", 75),
            shownColumn("CDEPOADI", "Çıkış Deposu", 120),
            shownColumn("CARIKODU", "Satıcı Kodu", 80),
            dateColumn("DTARIH", "Evrak Tarihi"),
            shownColumn("DNO", "Evrak No", 80),
            shownColumn("TUTAR", "Tutar", 90, F::Sum, 2),
            shownColumn("TUTARKDV", "KDV Tutarı", 80, F::None, 2),
            shownColumn("GTOPLAM", "Genel Toplam", 95, F::Sum, 2),
            shownColumn("ACIKLAMA", "Açıklama", 180),
            shownColumn("DURUM", "Durum", 55),
            shownColumn("KULLANICI", "Kaydeden", 170),
            shownColumn("ID", "Id No", 60),
            shownColumn("SonTarihKullanici", "Son Değiştiren", 170),
            hiddenColumn("YAZI", "Yazı ile"),
            hiddenColumn("KALEM", "Kalem"),
            hiddenColumn("ADET", "Toplam Adet"),
            hiddenColumn("TESLIMALAN", "Teslim Alan"),
            hiddenColumn("TESLIMEDEN", "Teslim Eden"),
            hiddenColumn("VergilerDahilToplam", "Vergiler Dahil Toplam", 0, 2),
            hiddenColumn("IskontaOran", "İskonto Oranı", 0, 2),
            hiddenColumn("IskontaTutar", "İskonto Tutarı", 0, 2),
            hiddenColumn("KDV0Tutar", "KDV %0 Tutarı", 0, 2),
            hiddenColumn("KDV1Tutar", "KDV %1 Tutarı", 0, 2),
            hiddenColumn("KDV8Tutar", "KDV %8 Tutarı", 0, 2),
            hiddenColumn("KDV18Tutar", "KDV %18 Tutarı", 0, 2),
            hiddenColumn("KDV10Tutar", "KDV %10 Tutarı", 0, 2),
            hiddenColumn("KDV20Tutar", "KDV %20 Tutarı", 0, 2),
        };
        // The list offers these four columns as sort choices.
        k.sortChoices = {QStringLiteral("TARIH"), QStringLiteral("CARIKODU"), QStringLiteral("GDEPO"),
                         QStringLiteral("CDEPO")};
        k.filterHint = QStringLiteral("Arama için tıklayınız");
        k.maximizedList = true;
        // The list opens on the current month, matching the heading "Aktif Ay Stok Fiş Listesi".
        k.openingCondition = currentMonthCondition();
        // "F6 Göster" asks no permission here: rows, then the edit lock.
        k.order = {.permissionBeforeLockOnEdit = false,
                   .permissionBeforeRowCheckOnShow = false,
                   .usageBeforeLockOnDelete = false,
                   .rowCheckOnExport = false,
                   .warnSavedInShowMode = false};
        return k;
    }();
    return kind;
}

} // namespace zs
