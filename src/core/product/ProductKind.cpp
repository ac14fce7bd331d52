/*
 * Builds the product record kind that the shared record code uses for the product list, card
 * editor, delete checks and report, plus a few product lookups. productKind fills one RecordKind
 * on its first call and hands the same const instance to every later caller. The helpers in the
 * anonymous namespace only shape SQL text, list columns and field definitions for that build.
 * nextProductSequence is the only function here that reads the database: it finds a group's
 * highest sequence and passes it to nextCode. The unit and VAT lists are static and are created on
 * first use.
 */
#include "product/ProductKinds.h"

#include "db/Database.h"
#include "services/NextCode.h"

namespace zs {

namespace {
// Whether any row uses the code: the count stops at the first one.
QString anyRow(const char* table, const char* column)
{
    // The table and column are written into the SQL text unquoted, and :c1 is the only bound
    // parameter. For example, anyRow("URUNHAR", "KODU") gives "SELECT COUNT(*) FROM (SELECT 1 FROM
    // URUNHAR WHERE KODU = :c1 LIMIT 1) U", which returns 0 or 1 however many rows match.
    return QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE %2 = :c1 LIMIT 1) U")
        .arg(QLatin1String(table), QLatin1String(column));
}

// Decimals come before hidden in the parameter list, so a hidden column must also pass decimals,
// as in col("BIRIM2", "Birim 2", 50, -1, true).
ListColumn col(const char* column, const char* caption, int width, int decimals = -1, bool hidden = false)
{
    // The braced initializer follows ListColumn's member order, in which hidden comes before
    // decimals. The column name is read as Latin-1 and the caption as UTF-8, so Turkish captions
    // such as "Grup Adı" keep their letters.
    return {QString::fromLatin1(column), QString::fromUtf8(caption), ListColumn::Footer::None, width, hidden, decimals};
}

// Each amount field defaults to "0" and is shown with 2 decimals; only scale varies. FIYAT passes
// 2, while HEDEFCOST and ORTALAMASATIS pass 4.
FieldDef amount(const char* column, const char* label, const char* objectName, int scale)
{
    return {.column = column,
            .label = QString::fromUtf8(label),
            .defaultValue = "0",
            .objectName = objectName,
            .type = FieldType::Amount,
            .decimals = 2,
            .scale = scale};
}

// byDefault is the stored default of the check box; the card below uses "1" only for GOSTER.
FieldDef check(const char* column, const char* label, const char* objectName, const char* byDefault)
{
    return {.column = column,
            .label = QString::fromUtf8(label),
            .defaultValue = byDefault,
            .objectName = objectName,
            .type = FieldType::Check};
}
} // namespace

const QStringList& productUnits()
{
    // Built once on first call, with thread-safe initialization as for any function-local static.
    // The card's BIRIM field is not limited to these values.
    static const QStringList units{QStringLiteral("ADET"), QStringLiteral("KİLO")};
    return units;
}

const QList<int>& productVatRates()
{
    // The order must match the TURU choice {"10", "20", "1"}, because TURU stores the position.
    // Stored 0 means 10%, 1 means 20% and 2 means 1%, so reordering this list would change the
    // rate of every saved product.
    static const QList<int> rates{10, 20, 1};
    return rates;
}

// The LEFT JOIN keeps products without a group, or with an unknown group code, and leaves their
// GRUPADI NULL. If UGRUP holds code 01 twice, named "A" and "B", the subquery gives one row, "A",
// so each product still appears once.
QString productListSelect()
{
    // The groups are joined once, by code: a group code entered twice cannot double a product.
    return QStringLiteral("SELECT URUN.*, G.ADI AS GRUPADI FROM URUN LEFT JOIN "
                          "(SELECT KODU, MIN(ADI) AS ADI FROM UGRUP GROUP BY KODU) G ON G.KODU = URUN.GRUP");
}

// Sequences are compared as text, not as numbers. With "10" and "9" in one group, "9" is the
// highest and is the one passed to nextCode. Empty sequences are left out by the COALESCE filter.
QString nextProductSequence(Database& db, const QString& group)
{
    // Products without a sequence are passed over: PostgreSQL sorts NULL first when descending.
    const QVariant highest =
        db.scalar(QStringLiteral("SELECT SIRA FROM URUN WHERE GRUP = :g AND COALESCE(SIRA, '') <> '' "
                                 "ORDER BY SIRA DESC LIMIT 1"),
                  {{QStringLiteral("g"), group}});
    // Both an empty result and a NULL value start the group at "01".
    if (!highest.isValid() || highest.isNull())
        return QStringLiteral("01");
    return nextCode(highest.toString());
}

const RecordKind& productKind()
{
    // The lambda runs once, on the first call, and the finished kind is never changed afterwards.
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = "URUN";
        // The select is wrapped in parentheses and given the alias URUNLISTE, so the list can read
        // it as if it were a table.
        k.listSource = QStringLiteral("(") + productListSelect() + QStringLiteral(") URUNLISTE");
        // ProductListCommands reads this column from the deleted row to find the other cards and
        // links of the same code.
        k.codeColumn = "KODU";
        k.formKey = "Urun";
        k.listTitle = "Ürün Kartları Listesi";
        k.editorTitle = "Ürün / Malzeme İşlemleri";
        k.editorClass = "TfUrunKartIsl";
        k.listClass = "TfUrunKartLis";
        // clang-format off
        k.fields = {
            {.column = "KODU", .label = "Ürün Kodu :", .limit = productCodeLimit, .requiredText = "- Kodu Girin",
             .objectName = "TXTKODU"},
            {.column = "ADI", .label = "Ürün &Adı :", .limit = 50, .requiredText = "- Adını Girin",
             .objectName = "TXTADI"},
            {.column = "SIRA", .label = "Sıra :", .limit = 50, .requiredText = "-Sıra Kodu Girin",
             .objectName = "TXTSIRA"},
            {.column = "TURU", .label = "KDV %", .requiredText = ProductTexts::vatKindMissing, .defaultValue = "10",
             .objectName = "RGKDV", .type = FieldType::Choice, .choices = {"10", "20", "1"},
             .choiceStore = ChoiceStore::Position, .radio = true},
            {.column = "EKKOD", .label = "Ek K. :", .limit = 15, .objectName = "TXTEKKOD"},
            {.column = "GRUP", .label = "Grup Adı : ", .objectName = "TXTGRUP", .type = FieldType::Code,
             .lookup = {"UGRUP", "KODU", "ADI", ProductTexts::groupNotFound}},
            // Five characters are kept; the drop-down offers the usual units, any may be typed.
            {.column = "BIRIM", .label = "Birim :", .limit = 5, .defaultValue = "Pors", .objectName = "TXTBIRIM"},
            amount("FIYAT", "Fiyat :", "TXTFIYAT", 2),
            {.column = "BARKOD", .label = "Barkod :", .limit = 25, .objectName = "TXTBARKOD"},
            {.column = "CDEPART", .label = "Üretim Dep :", .objectName = "TXTCDEPART", .type = FieldType::Code,
             .lookup = {"DEPO", "KODU", "ADI", ProductTexts::warehouseNotFound}},
            {.column = "GGRUP", .label = "Gelir Grubu :", .objectName = "TXTGGRUP", .type = FieldType::Code,
             .lookup = {"GELIRGRUP", "KODU", "ADI", ProductTexts::revenueGroupNotFound}},
            {.column = "YAZICI", .label = "Üretim Yazıcısı :", .limit = 30, .defaultValue = "1",
             .objectName = "TXTYAZICI"},
            check("AI", "Satışta Üretimden Düş", "CHKAI", "0"),
            check("HLISTE", "H.Liste ", "CHKHLISTE", "0"),
            check("ODENMEZ", "Ödenmez", "CHKODENMEZ", "0"),
            check("GOSTER", "Göster", "CHKGOSTER", "1"),
            {.column = "INDGRUP", .label = "İnd.Grb :", .defaultValue = "1", .objectName = "CBINDGRUP",
             .type = FieldType::Choice, .choices = {"1", "2", "3", "4", "5", "6", "7"},
             .choiceStore = ChoiceStore::Number},
            amount("HEDEFCOST", "Hedef Cost :", "TXTHEDEFCOST", 4),
            amount("ORTALAMASATIS", "Ort Satış : ", "TXTORTALAMASATIS", 4),
            {.column = "COSTYUZDE", .label = "Cost % :", .defaultValue = "0", .objectName = "TXTCOSTYUZDE",
             .type = FieldType::Whole, .minimum = 0, .maximum = 255},
            // Kept by the cost update and the recipe check, shown only.
            {.column = "MALIYET", .label = "Maliyet : ", .defaultValue = "0", .objectName = "TXTMALIYET",
             .readOnly = true, .type = FieldType::Amount, .decimals = 4, .scale = 4},
            {.column = "RECETEVAR", .label = "Reçete :", .limit = 5, .defaultValue = "YOK",
             .objectName = "TXTRECETEVAR", .readOnly = true},
        };
        // clang-format on
        k.deletedLines = {{"ID       :", "ID"},       {"KODU:", "KODU"},
                          {"ADI:", "ADI"},            {"EKKOD:", "EKKOD"},
                          {"KDV:", "KDV"},            {"FIYAT:", "FIYAT"},
                          {"MALIYET:", "MALIYET"},    {"ORTALAMASATIS:", "ORTALAMASATIS"},
                          {"GRUP:", "GRUP"},          {"BIRIM:", "BIRIM"},
                          {"BIRIM2:", "BIRIM2"},      {"BIRIM3:", "BIRIM3"},
                          {"KATSAYI2:", "KATSAYI2"},  {"KATSAYI3:", "KATSAYI3"},
                          {"CDEPART:", "CDEPART"},    {"HYERI:", "HYERI"},
                          {"TURU:", "TURU"},          {"HEDEFCOST:", "HEDEFCOST"},
                          {"AI:", "AI"},              {"INDGRUP:", "INDGRUP"},
                          {"BARKOD:", "BARKOD"},      {"SIRA:", "SIRA"},
                          {"KULLANICI:", "KULLANICI"},{"ODENMEZ:", "ODENMEZ"},
                          {"GGRUP:", "GGRUP"},        {"COSTYUZDE:", "COSTYUZDE"},
                          {"KALAN:", "KALAN"},        {"GOSTER:", "GOSTER"},
                          {"HLISTE:", "HLISTE"},      {"YAZICI:", "YAZICI"},
                          {"ACSAAT:", "AcSaat"},      {"KAPATSAAT:", "KapatSaat"},
                          {"SonTarihKul:", "SonTarihKullanici"}};
        // In the order a refused delete names them. Every row that names the product by its code
        // keeps the code: a changed code would leave them behind for the next product of that code.
        k.usage = {
            {anyRow("URUNHAR", "KODU"), ProductTexts::movementsExist, true},
            {anyRow("A_AdsSatir", "URUNKODU"), ProductTexts::salesExist, true},
            {anyRow("RECETE", "URUNKODU"), ProductTexts::recipeExists, true},
            {anyRow("UOZELLIK", "URUNKODU"), ProductTexts::optionsExist, true},
            {anyRow("URUNYAZICI", "UrunKodu"), {}, true},
            {anyRow("URUNEKYAZICI", "UrunKodu"), {}, true},
        };
        // The usage checks above run in their listed order. The two printer-assignment checks have
        // no message text; the field's name suggests the other texts are combined when a delete is
        // refused.
        k.joinUsageRefusals = true;
        k.duplicateCodeMessage = RecordTexts::duplicateCode;
        // The question holds a \r\n line break, so the dialog shows its heading and question on
        // two lines.
        k.deleteQuestion = ProductTexts::deleteQuestion;
        k.reportName = "Urun Listesi";
        // The report reads the list under this alias. ProductPrint takes the option kind's alias
        // in the same way for its sheet.
        k.reportAlias = "DMQURUN";
        k.layoutFile = "urunliste.grid";
        // Only KODU is built with braces, because col always sets Footer::None and this column
        // needs a count footer. col("KDV", "KDV %", 50, 0) shows whole numbers. col("KALAN",
        // "Kalan", 60, 2, true) starts hidden with two decimals.
        k.listColumns = {
            col("ID", "Id No", 55),
            col("GRUP", "Grup", 50),
            col("GRUPADI", "Grup Adı", 180),
            {"KODU", "Ürün Kodu", ListColumn::Footer::Count, 85},
            col("ADI", "Ürün Adı", 200),
            col("EKKOD", "Ek Kod", 60),
            col("KDV", "KDV %", 50, 0),
            col("FIYAT", "Fiyat", 80, 2),
            col("MALIYET", "Maliyet", 80, 2),
            col("YAZICI", "Yazıcı", 80),
            col("RECETEVAR", "RECETE", 55),
            col("BIRIM", "Birim", 50),
            col("CDEPART", "Üretim Depo", 90),
            col("HYERI", "H.Yeri", 45),
            col("TURU", "KDV Türü", 60),
            col("HEDEFCOST", "Hedef Cost", 80, 2),
            col("AI", "Üretimden Düş", 85),
            col("INDGRUP", "İnd. Grb", 55),
            col("BARKOD", "Barkod", 100),
            col("SIRA", "Sıra", 45),
            col("KULLANICI", "Kayıt", 170),
            col("ODENMEZ", "Ödenmez", 60),
            col("GGRUP", "Gelir Grubu", 75),
            col("COSTYUZDE", "Cost %", 50, 0),
            col("GOSTER", "Göster", 50),
            col("SonTarihKullanici", "Son Değişiklik", 170),
            col("MODU", "Mod", 40),
            col("ORTALAMASATIS", "Ort. Satış", 80, 2, true),
            col("BIRIM2", "Birim 2", 50, -1, true),
            col("BIRIM3", "Birim 3", 50, -1, true),
            col("KATSAYI2", "Katsayı 2", 60, 0, true),
            col("KATSAYI3", "Katsayı 3", 60, 0, true),
            col("KALAN", "Kalan", 60, 2, true),
            col("HLISTE", "H.Liste", 50, -1, true),
            col("AcSaat", "Açılış Saati", 110, -1, true),
            col("KapatSaat", "Kapanış Saati", 110, -1, true),
        };
        // These are the columns offered for sorting the list, with the code first.
        k.sortChoices = {"KODU", "ADI", "GRUP"};
        // Each search entry gives a column, a caption whose & marks the shortcut key, and the
        // object name of its search box.
        k.search = {{"KODU", "&Kodu", "TXTKODUARA"}, {"ADI", "&Urun Adı", "TXTADIARA"}};
        k.filterHint = "Arama için tıklayınız";
        k.maximizedList = true;
        k.newInPopup = true;
        // Each of these step-order flags is set explicitly for products, whether true or false,
        // instead of relying on the RecordKind default.
        k.order.permissionBeforeLockOnEdit = true;
        k.order.permissionBeforeRowCheckOnShow = false;
        k.order.usageBeforeLockOnDelete = true;
        k.order.warnSavedInShowMode = false;
        k.order.showNeedsPermission = false;
        return k;
    }();
    // Callers keep a reference to the static, which stays valid for the life of the program.
    return kind;
}

} // namespace zs
