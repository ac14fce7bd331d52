/*
 * Describes stock cards to the shared record editor and list, and supplies the unit list and the
 * running-number generator that StockCardEngine uses to build a new card's code from its group.
 * stockCardKind builds one RecordKind on its first call and hands the same object to every caller.
 * The kind ties the editor fields, the columns a save touches, the usage checks that block a
 * delete, and the list's columns, sort and search choices to the STOK table. The list reads
 * stockListSelect as a derived table, so the group description can be sorted like a stored column.
 */
#include "stock/StockCardKind.h"

#include "db/Database.h"
#include "services/NextCode.h"

namespace zs {

namespace {
// Column names are plain Latin-1, but captions are decoded as UTF-8 because they carry Turkish
// letters; -1 decimals leaves the column's number format unset.
ListColumn shown(const char* column, const char* caption, int width,
                 ListColumn::Footer footer = ListColumn::Footer::None, int decimals = -1)
{
    return {QString::fromLatin1(column), QString::fromUtf8(caption), footer, width, false, decimals};
}
// Differs from shown() only by width 0, no footer and true where shown() passes false.
ListColumn hidden(const char* column, const char* caption)
{
    return {QString::fromLatin1(column), QString::fromUtf8(caption), ListColumn::Footer::None, 0, true};
}
} // namespace

const QStringList& stockUnits()
{
    // A function-local static, built on the first call; the reference returned stays valid for the
    // whole run.
    static const QStringList units{QStringLiteral("ADET"), QStringLiteral("KİLO"), QStringLiteral("ŞİŞE"),
                                   QStringLiteral("BAĞ")};
    return units;
}

// The LEFT JOIN keeps cards whose group is empty or missing from SGRUP, with GRUPADI NULL; MIN
// picks one description when a group code has several.
QString stockListSelect()
{
    // The groups are joined once, grouped by code: a code entered twice cannot double a card, and
    // sorting a hundred thousand cards by the description needs no look-up per card.
    return QStringLiteral(
        "SELECT STOK.*, SG.ACIKLAMA AS GRUPADI FROM STOK LEFT JOIN "
        "(SELECT KODU, MIN(ACIKLAMA) AS ACIKLAMA FROM SGRUP GROUP BY KODU) SG ON SG.KODU = STOK.GRUP");
}

const RecordKind& stockCardKind()
{
    // The lambda runs once; each later call returns the same object without rebuilding it.
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = QStringLiteral("STOK");
        // Wrapping the select as STOKLISTE makes GRUPADI look like a column to the list, so it can
        // appear in sortChoices and listColumns.
        k.listSource = QStringLiteral("(") + stockListSelect() + QStringLiteral(") STOKLISTE");
        k.codeColumn = QStringLiteral("STOKKODU");
        k.formKey = QStringLiteral("Stok");
        k.listTitle = QStringLiteral("Stok Kartları / Listesi");
        k.listHeading = QStringLiteral("Stok Listesi");
        k.editorTitle = QStringLiteral("Stok Tanımlama İşlemleri");
        k.editorClass = QStringLiteral("TfStokKartIsl");
        k.listClass = QStringLiteral("TfStokKartLis");
        // The first four in the order their required-field texts are joined.
        k.fields = {
            {QStringLiteral("SIRA"),
             QStringLiteral("Sıra No :"),
             10,
             QStringLiteral("- Sıra No Girin"),
             {},
             QStringLiteral("TXTSIRA")},
            {QStringLiteral("STOKKODU"),
             QStringLiteral("Stok Kodu :"),
             stockCodeLimit,
             QStringLiteral("-Stok Kodu Girin"),
             {},
             QStringLiteral("TXTSTOKKODU")},
            {QStringLiteral("STOKADI"),
             QStringLiteral("&Adı :"),
             50,
             QStringLiteral("-Stok Adını Girin"),
             {},
             QStringLiteral("TXTSTOKADI")},
            {QStringLiteral("GRUP"),
             QStringLiteral("Grup Kodu :"),
             20,
             QStringLiteral("-Grup Kodu Girin"),
             {},
             QStringLiteral("TXTGRUP"),
             true},
            {QStringLiteral("KDVORAN"),
             QStringLiteral("KDV % :"),
             0,
             {},
             QStringLiteral("0"),
             QStringLiteral("TXTKDVORAN")},
            {QStringLiteral("BIRIM"), QStringLiteral("Birim :"), 5, {}, defaultStockUnit, QStringLiteral("TXTBIRIM")},
            {QStringLiteral("BARKOD"), QStringLiteral("Barkod :"), 30, {}, {}, QStringLiteral("TXTBARKOD")},
            {QStringLiteral("DKODU1"), QStringLiteral("D Kodu 1 :"), 2, {}, {}, QStringLiteral("TXTDKODU1")},
            {QStringLiteral("DKODU2"), QStringLiteral("D Kodu 2 : "), 2, {}, {}, QStringLiteral("TXTDKODU2")},
        };
        // Covers the editor's fields plus the columns StockCardEngine::writtenValues sets on every
        // save whatever the screen shows (TIPI, the two prices, TARIH, SICILNO, the extra units
        // and factors), and the two user stamps.
        k.changeColumns = {
            QStringLiteral("STOKKODU"), QStringLiteral("STOKADI"),   QStringLiteral("GRUP"),
            QStringLiteral("SIRA"),     QStringLiteral("KDVORAN"),   QStringLiteral("BIRIM"),
            QStringLiteral("BARKOD"),   QStringLiteral("TIPI"),      QStringLiteral("AFIYAT"),
            QStringLiteral("SFIYAT"),   QStringLiteral("KULLANICI"), QStringLiteral("TARIH"),
            QStringLiteral("DKODU1"),   QStringLiteral("DKODU2"),    QStringLiteral("SICILNO"),
            QStringLiteral("BIRIM2"),   QStringLiteral("BIRIM3"),    QStringLiteral("KATSAYI2"),
            QStringLiteral("KATSAYI3"), QStringLiteral("KATSAYI"),   QStringLiteral("SonTarihKullanici")};
        // One label and column pair per changeColumns entry, with ID first; the labels stay
        // exactly as written, including the wider padding after ID and the short SonTarihKul
        // label.
        k.deletedLines = {{QStringLiteral("ID       :"), QStringLiteral("ID")},
                          {QStringLiteral("STOKKODU :"), QStringLiteral("STOKKODU")},
                          {QStringLiteral("STOKADI :"), QStringLiteral("STOKADI")},
                          {QStringLiteral("GRUP :"), QStringLiteral("GRUP")},
                          {QStringLiteral("SIRA :"), QStringLiteral("SIRA")},
                          {QStringLiteral("KDVORAN :"), QStringLiteral("KDVORAN")},
                          {QStringLiteral("BIRIM :"), QStringLiteral("BIRIM")},
                          {QStringLiteral("BARKOD :"), QStringLiteral("BARKOD")},
                          {QStringLiteral("TIPI :"), QStringLiteral("TIPI")},
                          {QStringLiteral("AFIYAT :"), QStringLiteral("AFIYAT")},
                          {QStringLiteral("SFIYAT :"), QStringLiteral("SFIYAT")},
                          {QStringLiteral("KULLANICI :"), QStringLiteral("KULLANICI")},
                          {QStringLiteral("TARIH :"), QStringLiteral("TARIH")},
                          {QStringLiteral("DKODU1 :"), QStringLiteral("DKODU1")},
                          {QStringLiteral("DKODU2 :"), QStringLiteral("DKODU2")},
                          {QStringLiteral("SICILNO :"), QStringLiteral("SICILNO")},
                          {QStringLiteral("BIRIM2 :"), QStringLiteral("BIRIM2")},
                          {QStringLiteral("BIRIM3 :"), QStringLiteral("BIRIM3")},
                          {QStringLiteral("KATSAYI2 :"), QStringLiteral("KATSAYI2")},
                          {QStringLiteral("KATSAYI3 :"), QStringLiteral("KATSAYI3")},
                          {QStringLiteral("KATSAYI :"), QStringLiteral("KATSAYI")},
                          {QStringLiteral("SonTarihKul:"), QStringLiteral("SonTarihKullanici")}};
        // Each check counts the lines that name the card's code through :c1; a card named by
        // movement lines or recipe lines is the used card that cannot be deleted.
        k.usage = {
            {QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET WHERE STOKKODU = :c1"), StockCardTexts::movementsExist,
             true},
            {QStringLiteral("SELECT COUNT(*) FROM RECETE WHERE STOKKODU = :c1"), StockCardTexts::recipesExist, true}};
        k.joinUsageRefusals = true; // movement and recipe lines named in one warning
        k.duplicateCodeMessage = RecordTexts::duplicateCode;
        // Points to "Stok Kodu Değiştir", which moves the movement, recipe and cost rows together
        // with the code.
        k.frozenCodeTip = QStringLiteral("Bu stok kodunun hareketleri ya da reçeteleri var; kod burada değiştirilemez. "
                                         "Kodu \"Stok Kodu Değiştir\" ile değiştirebilirsiniz.");
        k.deleteQuestion = QStringLiteral("Kayıt Silme Geri dönüşü yoktur\r\nSilinsin mi?");
        k.reportName = QStringLiteral("Stok Listesi");
        k.reportAlias = QStringLiteral("DMQSTOK");
        k.layoutFile = QStringLiteral("Stoklis.grid");
        // KDVORAN shows no decimals, matching the whole-number rate the engine writes; MODU is the
        // column StockCodeChange reads, where 1 means an editor holds the card.
        k.listColumns = {shown("STOKKODU", "Stok Kodu", 110, ListColumn::Footer::Count),
                         shown("STOKADI", "Stok Adı", 240),
                         shown("GRUP", "Grup Kodu", 80),
                         shown("GRUPADI", "Grup Adı", 160),
                         shown("SIRA", "Sıra No", 60),
                         shown("KDVORAN", "KDV Oranı", 80, ListColumn::Footer::None, 0),
                         shown("BIRIM", "Birim", 60),
                         shown("BARKOD", "Barkod", 110),
                         shown("AFIYAT", "Alış Fiyatı", 95, ListColumn::Footer::None, 2),
                         shown("SFIYAT", "Satış Fiyatı", 95, ListColumn::Footer::None, 2),
                         shown("KULLANICI", "Kayıt", 190),
                         shown("SonTarihKullanici", "Son Değişiklik", 190),
                         hidden("ID", "Id No"),
                         hidden("TIPI", "Tipi"),
                         hidden("TARIH", "Tarih"),
                         hidden("DKODU1", "D Kodu 1"),
                         hidden("DKODU2", "D Kodu 2"),
                         hidden("SICILNO", "Sicil No"),
                         hidden("BIRIM2", "Birim 2"),
                         hidden("BIRIM3", "Birim 3"),
                         hidden("KATSAYI2", "Katsayı 2"),
                         hidden("KATSAYI3", "Katsayı 3"),
                         hidden("KATSAYI", "Katsayı"),
                         hidden("MODU", "Mod")};
        // GRUPADI exists only through the joined list source, not in STOK itself.
        k.sortChoices = {QStringLiteral("STOKKODU"), QStringLiteral("STOKADI"), QStringLiteral("GRUP"),
                         QStringLiteral("GRUPADI"), QStringLiteral("KDVORAN")};
        k.search = {{QStringLiteral("STOKKODU"), QStringLiteral("&Kodu"), QStringLiteral("TXTKODUARA")},
                    {QStringLiteral("STOKADI"), QStringLiteral("&Stok Adı"), QStringLiteral("TXTSTOKADIARA")}};
        k.filterHint = QStringLiteral("Arama için tıklayınız");
        k.maximizedList = true;
        k.newInPopup = true;
        k.order = FlowOrder::stockLists();
        return k;
    }();
    return kind;
}

QString nextRunningNumber(Database& db, const QString& group)
{
    // Cards without a running number are passed over: PostgreSQL sorts NULL first when descending.
    const QVariant highest =
        db.scalar(QStringLiteral("SELECT SIRA FROM STOK WHERE GRUP = :g AND COALESCE(SIRA, '') <> '' "
                                 "ORDER BY SIRA DESC LIMIT 1"),
                  {{QStringLiteral("g"), group}});
    // No numbered card in the group, whether no row comes back or the value is NULL, starts the
    // numbering at "01".
    if (!highest.isValid() || highest.isNull())
        return QStringLiteral("01");
    // Text order picks the highest value: with "07" and "08" stored in group "GR", "08" comes
    // back, the next number is "09" and the engine builds the code "GR09".
    return nextCode(highest.toString());
}

} // namespace zs
