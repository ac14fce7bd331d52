#include "stock/StockCardKind.h"

#include "db/Database.h"
#include "services/NextCode.h"

namespace zs {

const QStringList& stockUnits()
{
    static const QStringList units{QStringLiteral("ADET"), QStringLiteral("KİLO"), QStringLiteral("ŞİŞE"),
                                   QStringLiteral("BAĞ")};
    return units;
}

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
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = QStringLiteral("STOK");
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
        k.changeColumns = {
            QStringLiteral("STOKKODU"), QStringLiteral("STOKADI"),   QStringLiteral("GRUP"),
            QStringLiteral("SIRA"),     QStringLiteral("KDVORAN"),   QStringLiteral("BIRIM"),
            QStringLiteral("BARKOD"),   QStringLiteral("TIPI"),      QStringLiteral("AFIYAT"),
            QStringLiteral("SFIYAT"),   QStringLiteral("KULLANICI"), QStringLiteral("TARIH"),
            QStringLiteral("DKODU1"),   QStringLiteral("DKODU2"),    QStringLiteral("SICILNO"),
            QStringLiteral("BIRIM2"),   QStringLiteral("BIRIM3"),    QStringLiteral("KATSAYI2"),
            QStringLiteral("KATSAYI3"), QStringLiteral("KATSAYI"),   QStringLiteral("SonTarihKullanici")};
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
        k.usage = {
            {QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET WHERE STOKKODU = :c1"), StockCardTexts::movementsExist,
             true},
            {QStringLiteral("SELECT COUNT(*) FROM RECETE WHERE STOKKODU = :c1"), StockCardTexts::recipesExist, true}};
        k.joinUsageRefusals = true; // movement and recipe lines named in one warning
        k.duplicateCodeMessage = RecordTexts::duplicateCode;
        k.frozenCodeTip = QStringLiteral("Bu stok kodunun hareketleri ya da reçeteleri var; kod burada değiştirilemez. "
                                         "Kodu \"Stok Kodu Değiştir\" ile değiştirebilirsiniz.");
        k.deleteQuestion = QStringLiteral("Kayıt Silme Geri dönüşü yoktur\r\nSilinsin mi?");
        k.reportName = QStringLiteral("Stok Listesi");
        k.reportAlias = QStringLiteral("DMQSTOK");
        k.layoutFile = QStringLiteral("Stoklis.grid");
        k.listColumns = {shownColumn("STOKKODU", "Stok Kodu", 110, ListColumn::Footer::Count),
                         shownColumn("STOKADI", "Stok Adı", 240),
                         shownColumn("GRUP", "Grup Kodu", 80),
                         shownColumn("GRUPADI", "Grup Adı", 160),
                         shownColumn("SIRA", "Sıra No", 60),
                         shownColumn("KDVORAN", "KDV Oranı", 80, ListColumn::Footer::None, 0),
                         shownColumn("BIRIM", "Birim", 60),
                         shownColumn("BARKOD", "Barkod", 110),
                         shownColumn("AFIYAT", "Alış Fiyatı", 95, ListColumn::Footer::None, 2),
                         shownColumn("SFIYAT", "Satış Fiyatı", 95, ListColumn::Footer::None, 2),
                         shownColumn("KULLANICI", "Kayıt", 190),
                         shownColumn("SonTarihKullanici", "Son Değişiklik", 190),
                         hiddenColumn("ID", "Id No"),
                         hiddenColumn("TIPI", "Tipi"),
                         hiddenColumn("TARIH", "Tarih"),
                         hiddenColumn("DKODU1", "D Kodu 1"),
                         hiddenColumn("DKODU2", "D Kodu 2"),
                         hiddenColumn("SICILNO", "Sicil No"),
                         hiddenColumn("BIRIM2", "Birim 2"),
                         hiddenColumn("BIRIM3", "Birim 3"),
                         hiddenColumn("KATSAYI2", "Katsayı 2"),
                         hiddenColumn("KATSAYI3", "Katsayı 3"),
                         hiddenColumn("KATSAYI", "Katsayı"),
                         hiddenColumn("MODU", "Mod")};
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
    if (!highest.isValid() || highest.isNull())
        return QStringLiteral("01");
    return nextCode(highest.toString());
}

} // namespace zs
