/*
 * Describes the two account movement tables, a vendor's SATCISL and a person's PERSISL, each as a
 * RecordKind built once on first call. They share one audit column list and two helpers: amount()
 * for debit and credit, at scale 2 for vendors and 4 for persons, and col() for list columns. Both
 * lists show BAKIYE, the running balance AccountBalanceColumn computes rather than a stored
 * column. Their report names are the ones statementOwner maps to an owner for batch output.
 */
#include "parties/PartyKinds.h"

namespace zs {

namespace {
// A debit or credit shown with two decimals at the given scale, starting from zero.
FieldDef amount(const char* column, const char* label, const char* objectName, int scale)
{
    return {.column = column,
            .label = label,
            .defaultValue = "0",
            .objectName = objectName,
            .type = FieldType::Amount,
            .decimals = 2,
            .scale = scale};
}

// Both accounts' movements compare the same columns for the audit; the edit lock is no change, so
// an edit that changes nothing writes no audit record.
const QStringList movementChangeColumns{"KODU", "TARIH",  "FISID",     "DEPT",     "ENO",
                                        "BORC", "ALACAK", "KULLANICI", "ACIKLAMA", "SonTarihKullanici"};

// Takes its arguments in the order list entries mostly vary, then builds the aggregate in its own
// order, where hidden comes before decimals: col("BORC", "Borç", 100, Sum, 2) yields {BORC, Borç,
// Sum, 100, false, 2}.
ListColumn col(const char* column, const char* caption, int width, ListColumn::Footer footer = ListColumn::Footer::None,
               int decimals = -1, bool hidden = false)
{
    return {column, caption, footer, width, hidden, decimals};
}
} // namespace

// A vendor's manual account movements. The account list adds the vendor's purchase and return
// vouchers to them; those lines are the vouchers', never edited here.
const RecordKind& vendorMovementKind()
{
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = "SATCISL";
        k.codeColumn = "KODU";
        // The code is the vendor the line belongs to, and its editor field is read-only.
        k.codeIsParent = true;
        k.formKey = "Satici";
        k.listTitle = "Satıcı Hareketleri Listesi";
        k.editorTitle = "Satici Hareket İşlemleri";
        k.editorClass = "TfSaticiHarIsl";
        // In the fields below, an ENO of FIS or IADE is refused with the %1 text.
        // AccountStatement::isVoucherLine judges a line by its ENO, so a manual line must not
        // carry those values. DEPT is checked against DEPO.KODU and shows DEPO.ADI.
        k.listClass = "TFSaticiHarListesi";
        // clang-format off
        k.fields = {
            {.column = "KODU", .label = "Satıcı :", .limit = 20, .objectName = "TXTKODU", .readOnly = true},
            {.column = "TARIH", .label = "Tarih :", .objectName = "DTTARIH", .type = FieldType::Date,
             .todayByDefault = true},
            {.column = "FISID", .label = "Fiş No :", .objectName = "TXTFISID", .type = FieldType::Whole},
            {.column = "ENO", .label = "Evrak no :", .limit = 20, .objectName = "TXTENO", .reserved = {"FIS", "IADE"},
             .reservedText = "%1 farklı no girin"},
            amount("BORC", "Borç :", "TXTBORC", 2),
            amount("ALACAK", "Alacak :", "TXTALACAK", 2),
            {.column = "DEPT", .label = "Departman :", .objectName = "TXTDEPT", .type = FieldType::Code,
             .lookup = {"DEPO", "KODU", "ADI", PartyTexts::notFound}},
            {.column = "ACIKLAMA", .label = "Açıklama :", .limit = 50, .objectName = "TXTACIKLAMA"},
        };
        // clang-format on
        k.changeColumns = movementChangeColumns;
        // The deleted record's text follows the table's column order rather than the audit order:
        // ID comes after ALACAK.
        k.deletedLines = {{"KODU  :", "KODU"},
                          {"TARIH   :", "TARIH"},
                          {"FISID   :", "FISID"},
                          {"DEPT   :", "DEPT"},
                          {"ENO   :", "ENO"},
                          {"BORC   :", "BORC"},
                          {"ALACAK   :", "ALACAK"},
                          {"ID   :", "ID"},
                          {"KULLANICI:", "KULLANICI"},
                          {"ACIKLAMA :", "ACIKLAMA"},
                          {"SonTarihKullanici:", "SonTarihKullanici"}};
        k.deleteQuestion = PartyTexts::deleteQuestion;
        // The name statementOwner maps to the vendor statement, for which a vendor's code is
        // required.
        k.reportName = "Satıcı Detay Listesi";
        k.reportAlias = "DMQSATISL";
        k.layoutFile = "SaticiHarListe.grid";
        k.entryTimeColumn = "KAYITZAMANI"; // the account lists a day's lines in the order entered
        // BAKIYE is filled per page by AccountBalanceColumn. The hidden SATIR is the vendor
        // statement's line key: one number per line, whether it comes from a manual movement or a
        // voucher.
        k.listColumns = {
            col("KODU", "Satıcı", 90, ListColumn::Footer::Count),
            col("TARIH", "Tarih", 85),
            col("FISID", "Fiş No", 80),
            col("ACIKLAMA", "Açıklama", 230),
            col("BORC", "Borç", 100, ListColumn::Footer::Sum, 2),
            col("ALACAK", "Alacak", 100, ListColumn::Footer::Sum, 2),
            col("BAKIYE", "Bakiye", 110, ListColumn::Footer::None, 2),
            col("KULLANICI", "Kayıt", 180),
            col("DEPT", "Depo", 70),
            col("ENO", "Evrak No", 90),
            col("ID", "Id No", 60),
            col("SonTarihKullanici", "Son Değişiklik", 180),
            col("MODU", "Mod", 40),
            col("SATIR", "Satır", 60, ListColumn::Footer::None, -1, true),
        };
        k.filterHint = "Arama için tıklayınız";
        k.newInEditor = false;
        k.order.permissionBeforeLockOnEdit = true;
        k.order.permissionBeforeRowCheckOnShow = false;
        return k;
    }();
    return kind;
}

// A person's account: manual debit and credit lines only.
const RecordKind& personnelMovementKind()
{
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = "PERSISL";
        k.codeColumn = "KODU";
        // As for vendors, the code is the owner's and read-only in the editor, but here it is also
        // required.
        k.codeIsParent = true;
        k.formKey = "Personel";
        k.listTitle = "Personel Hareketleri Listesi";
        k.editorTitle = "Personel Hareket İşlemleri";
        k.editorClass = "TfPersHarIsl";
        // Below, amounts use scale 4 and DEPT is looked up in DEPARTMAN rather than DEPO, yet with
        // the same not-found text.
        k.listClass = "TFPersHarListesi";
        // clang-format off
        k.fields = {
            {.column = "KODU", .label = "Personel :", .limit = 20, .requiredText = "-Kodu Girin",
             .objectName = "TXTKODU", .readOnly = true},
            {.column = "TARIH", .label = "Tarih :", .objectName = "DTTARIH", .type = FieldType::Date,
             .todayByDefault = true},
            {.column = "ENO", .label = "Evrak no :", .limit = 20, .requiredText = "- Evrak No Girin",
             .objectName = "TXTENO"},
            amount("BORC", "Borç :", "TXTBORC", 4),
            amount("ALACAK", "Alacak :", "TXTALACAK", 4),
            {.column = "FISID", .label = "Fiş No :", .objectName = "TXTFISID", .type = FieldType::Whole},
            {.column = "DEPT", .label = "Departman :", .objectName = "TXTDEPT", .type = FieldType::Code,
             .lookup = {"DEPARTMAN", "KODU", "ADI", PartyTexts::notFound}},
            {.column = "ACIKLAMA", .label = "Açıklama :", .limit = 50, .objectName = "TXTACIKLAMA"},
        };
        // clang-format on
        k.requiredOrder = {"ENO", "KODU"};
        // The required fields are named ENO first, then KODU, the reverse of their editor order.
        k.changeColumns = movementChangeColumns;
        // Here ID leads the deleted record's text, unlike the vendor's.
        k.deletedLines = {{"ID       :", "ID"},
                          {"KODU  :", "KODU"},
                          {"TARIH  :", "TARIH"},
                          {"FISID  :", "FISID"},
                          {"DEPT  :", "DEPT"},
                          {"ENO  :", "ENO"},
                          {"BORC  :", "BORC"},
                          {"ALACAK  :", "ALACAK"},
                          {"KULLANICI  :", "KULLANICI"},
                          {"ACIKLAMA  :", "ACIKLAMA"},
                          {"SonTarihKullanici:", "SonTarihKullanici"}};
        k.deleteQuestion = PartyTexts::deleteQuestion;
        // The person statement's report name; under it the code may be left empty to cover every
        // person.
        k.reportName = "Personel Detay Listesi";
        k.reportAlias = "DMQPERSISL";
        k.layoutFile = "PersHarListe.grid";
        // No SATIR column here: a person's statement is keyed by ID, which the list shows.
        k.listColumns = {
            col("KODU", "Personel", 90, ListColumn::Footer::Count),
            col("TARIH", "Tarih", 85),
            col("FISID", "Fiş No", 70),
            col("DEPT", "Departman", 80),
            col("ENO", "Evrak No", 90),
            col("BORC", "Borç", 100, ListColumn::Footer::Sum, 2),
            col("ALACAK", "Alacak", 100, ListColumn::Footer::Sum, 2),
            col("BAKIYE", "Bakiye", 110, ListColumn::Footer::None, 2),
            col("ACIKLAMA", "Açıklama", 220),
            col("KULLANICI", "Kayıt", 180),
            col("SonTarihKullanici", "Son Değişiklik", 180),
            col("ID", "Id No", 60),
        };
        k.filterHint = "Arama için tıklayınız";
        k.order.permissionBeforeLockOnEdit = true;
        k.order.requiredBeforeSavedCheck = true;
        k.order.showNeedsPermission = false;
        k.order.rowCheckOnExport = false;
        k.order.rowCheckOnPrint = false;
        return k;
    }();
    return kind;
}

} // namespace zs
