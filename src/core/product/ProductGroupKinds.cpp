/*
 * Defines three record kinds: product groups (UGRUP), product options (UOZELLIK) and group options
 * (UGRUPOZELLIK). The two option kinds start from optionKind's shared fields and owner column.
 * Each then adds its own titles, screen classes, audit table, deleted-record lines and list
 * columns. Each kind is built once, on its first call, as a function-local static.
 */
#include "product/ProductKinds.h"

namespace zs {

namespace {
// Reorders its arguments into ListColumn's own order, with hidden before decimals, and reads the
// caption as UTF-8 so its Turkish letters survive. Decimals defaults to -1 and hidden to false.
ListColumn col(const char* column, const char* caption, int width, ListColumn::Footer footer = ListColumn::Footer::None,
               int decimals = -1, bool hidden = false)
{
    return {QString::fromLatin1(column), QString::fromUtf8(caption), footer, width, hidden, decimals};
}

// What both option kinds share: an owner's code, the text and the extra price, no code of their own.
RecordKind optionKind(const char* table, const char* owner, const char* ownerLabel, const char* priceLabel)
{
    RecordKind k;
    k.table = table;
    // The owner's code is the record's code column, and codeIsParent marks it as the owning
    // record's code rather than the option's own; its field is read-only.
    k.codeColumn = owner;
    k.codeIsParent = true;
    k.formKey = "Urun";
    // clang-format off
    k.fields = {
        {.column = owner, .label = QString::fromUtf8(ownerLabel), .limit = 20,
         .requiredText = "Kodu boş bırakılamaz Kodu giriniz.", .objectName = "TXTKODU", .readOnly = true},
        {.column = "ACIKLAMA", .label = "Açıklama :", .limit = 50,
         .requiredText = "- Açıklama Boş bıralakılaz ? giriniz", .objectName = "TXTACIKLAMA"},
        {.column = "EKFIYAT", .label = QString::fromUtf8(priceLabel),
         .requiredText = "- Fiyat Boş bıralakılaz ? giriniz", .defaultValue = "0", .objectName = "TXTEKFIYAT",
         .type = FieldType::Amount, .decimals = 2, .scale = 4},
    };
    // clang-format on
    k.changeColumns = {"ACIKLAMA", owner, "EKFIYAT", "SonTarihKullanici", "KULLANICI"};
    k.filterHint = "Arama için tıklayınız";
    k.order.warnSavedInShowMode = false; // F5 on a shown option does nothing
    return k;
}
} // namespace

const RecordKind& productGroupKind()
{
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = "UGRUP";
        // The picture is shown as whether there is one: its bytes mean nothing in a grid.
        k.listSource = "(SELECT ID, KODU, ADI, CASE WHEN RESIM IS NULL THEN '' ELSE 'VAR' END AS RESIM, KULLANICI, "
                       "SonTarihKullanici, MODU FROM UGRUP) UGRUPLISTE";
        k.codeColumn = "KODU";
        k.formKey = "Urun";
        k.listTitle = "Ürün Grup Liste";
        k.editorTitle = "Ürün Grup Tanımlama İşlemleri";
        k.editorClass = "TfUrunGrupIsl";
        k.listClass = "TfUrunGrupListe";
        k.fields = {
            {.column = "KODU", .label = "Kodu :", .limit = 20, .requiredText = "Kodu boş bırakılamaz Kodu giriniz.",
             .objectName = "TXTKODU"},
            {.column = "ADI", .label = "Adı :", .limit = 50, .requiredText = "- Adı Boş bıralakılaz , giriniz",
             .objectName = "TXTADI"},
        };
        k.changeColumns = {"KODU", "ADI", "KULLANICI", "SonTarihKullanici"};
        k.deletedLines = {{"ID       :", "ID"},
                          {"KODU :", "KODU"},
                          {"ADI :", "ADI"},
                          {"KULLANICI :", "KULLANICI"},
                          {"SonTarihKul:", "SonTarihKullanici"}};
        // LIMIT 1 inside the subquery makes each count 0 or 1, so the check stops at the first
        // product or option of the group instead of counting them all.
        k.usage = {{"SELECT COUNT(*) FROM (SELECT 1 FROM URUN WHERE GRUP = :c1 LIMIT 1) U",
                    "-Ürün Kart Hareketi Var Hareketlerini Silin /", true},
                   {"SELECT COUNT(*) FROM (SELECT 1 FROM UGRUPOZELLIK WHERE GRUPKODU = :c1 LIMIT 1) U",
                    "-Grup Özellik Hareketi Var Silinemez /  ", true}};
        k.joinUsageRefusals = true;
        k.duplicateCodeMessage = RecordTexts::duplicateCode;
        k.deleteQuestion = ProductTexts::deleteQuestion;
        k.reportName = "UrunGrupListesi";
        k.reportAlias = "DMQUGRUP";
        // MODU is read by the list's source but starts hidden.
        k.listColumns = {col("KODU", "Kodu", 80, ListColumn::Footer::Count),
                         col("ADI", "Adı", 260),
                         col("RESIM", "Resim", 55),
                         col("KULLANICI", "Kayıt", 170),
                         col("SonTarihKullanici", "Son Değişiklik", 170),
                         col("ID", "Id No", 50),
                         col("MODU", "Mod", 40, ListColumn::Footer::None, -1, true)};
        k.filterHint = "Arama için tıklayınız";
        k.newInPopup = true;
        k.order.permissionBeforeLockOnEdit = true;
        k.order.permissionBeforeRowCheckOnShow = false;
        k.order.usageBeforeLockOnDelete = true;
        // Unlike the vendor and option kinds, exporting the group list skips the row check.
        k.order.rowCheckOnExport = false;
        return k;
    }();
    return kind;
}

const RecordKind& productOptionKind()
{
    static const RecordKind kind = [] {
        // Product options are owned by a product code (URUNKODU) and share the product card's form
        // key.
        RecordKind k = optionKind("UOZELLIK", "URUNKODU", "Ürün Kodu :", "Ek Fiyat :");
        k.listTitle = "Ürün Ek Özellik İşlemleri";
        k.editorTitle = "Ürün Ek Özellik Islemleri";
        k.editorClass = "TfUrunEkOzellikIsl";
        k.listClass = "TfUrunEkOzellikListe";
        k.editAuditTable = "UrunEkOzellik";
        k.reportAlias = "DMQUrunEkOzel"; // the card's print hands a product's options to templates under it
        k.deletedLines = {{"ID       :", "ID"},
                          {"ACIKLAMA :", "ACIKLAMA"},
                          {"URUNKODU :", "URUNKODU"},
                          {"KULLANICI :", "KULLANICI"},
                          {"SonTarihKul:", "SonTarihKullanici"}};
        k.deleteQuestion = ProductTexts::deleteQuestion;
        // The extra price shows with two decimals; only the description column has a footer, the
        // row count.
        k.listColumns = {col("ACIKLAMA", "Açıklama", 260, ListColumn::Footer::Count),
                         col("EKFIYAT", "Ek Fiyat", 90, ListColumn::Footer::None, 2)};
        return k;
    }();
    return kind;
}

const RecordKind& groupOptionKind()
{
    static const RecordKind kind = [] {
        // Group options are owned by a group code (GRUPKODU); groups with any such row cannot be
        // deleted, per the group kind's second usage query.
        RecordKind k = optionKind("UGRUPOZELLIK", "GRUPKODU", "Grup Kodu :", "Fiyat :");
        k.listTitle = "Ürün Grup Ek Özellik Listesi";
        k.editorTitle = "Urun Grup Ek Özellik Islemleri";
        k.editorClass = "TfUrunGrupEkOzellikIsl";
        k.listClass = "TfUrunGrupEkOzellikListe";
        k.editAuditTable = "UrunGrupEkOzellik";
        k.deletedLines = {{"ID       :", "ID"},
                          {"ACIKLAMA :", "ACIKLAMA"},
                          {"GRUPKODU :", "GRUPKODU"},
                          {"EKFIYAT :", "EKFIYAT"},
                          {"SonTarihKul:", "SonTarihKullanici"},
                          {"KULLANICI :", "KULLANICI"}};
        // Group options use their own delete question, with a CRLF line break, instead of
        // ProductTexts::deleteQuestion.
        k.deleteQuestion = "Kayıt Silme Geri dönüşü yoktur\r\nSilinsin mi?";
        k.reportName = "UrunGrupEkListesi";
        k.reportAlias = "DMQUrunGrupEkOz";
        k.listColumns = {col("GRUPKODU", "Grup Kodu", 80, ListColumn::Footer::Count),
                         col("ACIKLAMA", "Açıklama", 240),
                         col("EKFIYAT", "Fiyat", 90, ListColumn::Footer::None, 2),
                         col("SonTarihKullanici", "Son Değişiklik", 180),
                         col("KULLANICI", "Kayıt", 180),
                         col("ID", "Id No", 55)};
        k.newInPopup = true;
        // Here permission is checked after the row check on show but before it on delete.
        k.order.permissionBeforeRowCheckOnShow = false;
        k.order.permissionBeforeRowCheckOnDelete = true;
        return k;
    }();
    return kind;
}

} // namespace zs
