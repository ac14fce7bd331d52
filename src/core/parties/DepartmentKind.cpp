/*
 * Describes the department record as one RecordKind, built once on first call and returned by
 * reference. It holds the editor's fields and their checks, the columns compared for the audit and
 * written into the deletion record, and the usage queries whose hits refuse deletion and freeze
 * the code. It also sets the list's columns, its report and a few step-order flags. The file holds
 * only data; nothing here runs beyond building it.
 */
#include "parties/PartyKinds.h"

namespace zs {

namespace {
// The seven digits offered by the ISLEMTURU, Y1S and Y2S choices; ISLEMTURU sets choiceStore to
// Position, while Y1S and Y2S set it to Number.
const QStringList zeroToSix{"0", "1", "2", "3", "4", "5", "6"};
// The same use counted once, whichever table holds it: the check stops at the first row.
QString anyRow(const char* table, const char* condition)
{
    // Because the inner SELECT stops at one row, COUNT(*) is always 0 or 1: a department named by
    // 500 URUNHAR lines still yields 1. Table and condition are pasted into the SQL text as they
    // are, so both must be literal SQL from this file.
    return QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE %2 LIMIT 1) U")
        .arg(QLatin1String(table), QLatin1String(condition));
}
} // namespace

// Departments: product movement lines, banquet reservations and guest checks name a department
// by code, so a used department keeps its code and cannot be deleted. Open guest checks
// (ADISYON) and closed ones (A_Adisyon) count alike for both rules.
const RecordKind& departmentKind()
{
    // A static local initialised by a lambda, which C++ runs once even if the first calls come
    // from several threads; every caller then shares the same object for the program's life.
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = "DEPARTMAN";
        k.codeColumn = "KODU";
        k.formKey = "Tanimlar";
        k.listTitle = "Departman Listesi";
        k.editorTitle = "Departman Tanımlama İşlemleri";
        k.editorClass = "TfDepartmanIsl";
        k.listClass = "TFDepartmanListesi";
        // clang-format off
        k.fields = {
            {.column = "KODU", .label = "Kodu :", .limit = 20, .requiredText = "Kodu boş bırakılamaz Kodu giriniz.",
             .objectName = "TXTKODU"},
            {.column = "ADI", .label = "Adı :", .limit = 50, .requiredText = "- Adı Boş bıralakılaz , giriniz",
             .objectName = "TXTADI"},
            {.column = "TUR", .label = "TUR", .defaultValue = "B", .objectName = "CBTUR", .type = FieldType::Choice,
             .choices = {"B", "A"},
             .invalidText = "Departman İşlem Türü Borç için B veya  Alacak için A olabilir."},
            {.column = "ISLEMTURU", .label = "İşlem Türü :", .defaultValue = "0", .objectName = "CBISLEMTURU",
             .type = FieldType::Choice, .choices = zeroToSix, .choiceStore = ChoiceStore::Position},
            {.column = "KDV", .label = "KDV : ", .defaultValue = "0", .objectName = "TXTKDV",
             .type = FieldType::Whole, .minimum = 0, .maximum = 100},
            {.column = "ADISYON", .label = "Adisyon", .defaultValue = "0", .objectName = "CHKADISYON",
             .type = FieldType::Check},
            {.column = "BANKET", .label = "Banket", .defaultValue = "0", .objectName = "CHKBANKET",
             .type = FieldType::Check},
            {.column = "YI", .label = "Y.I.", .defaultValue = "1", .objectName = "CHKYI", .type = FieldType::Check},
            {.column = "Y1S", .label = "Y1S :", .requiredText = "- Y1S Boş bıralakılaz , giriniz",
             .defaultValue = "0", .objectName = "CBY1S", .type = FieldType::Choice, .choices = zeroToSix,
             .choiceStore = ChoiceStore::Number},
            {.column = "Y2S", .label = "Trzm Oran :", .requiredText = "Y2S boş bırakılamaz, giriniz.",
             .defaultValue = "0", .objectName = "CBY2S", .type = FieldType::Choice, .choices = zeroToSix,
             .choiceStore = ChoiceStore::Number},
        };
        // clang-format on
        k.requiredOrder = {"KODU", "ADI", "Y2S", "Y1S"};
        // Columns of DEPARTMAN that have no editor field here, yet still appear in the audit
        // columns, the deletion record and the list.
        k.keptColumns = {"MUHKODU", "GRUBU", "GELIRGRUBU"};
        // Compared for the audit; besides the editor fields this adds MUHKODU, KULLANICI, GRUBU,
        // GELIRGRUBU and SonTarihKullanici.
        k.changeColumns = {"KODU",    "ADI",    "MUHKODU",    "KULLANICI", "TUR",
                           "YI",      "GRUBU",  "GELIRGRUBU", "ISLEMTURU", "KDV",
                           "ADISYON", "BANKET", "Y1S",        "Y2S",       "SonTarihKullanici"};
        // Label and column pairs for the deleted record's text: ID first, then the audit columns
        // in the same order.
        k.deletedLines = {{"ID       :", "ID"},
                          {"KODU :", "KODU"},
                          {"ADI :", "ADI"},
                          {"MUHKODU:", "MUHKODU"},
                          {"KULLANICI :", "KULLANICI"},
                          {"TUR :", "TUR"},
                          {"YI :", "YI"},
                          {"GRUBU :", "GRUBU"},
                          {"GELIRGRUBU:", "GELIRGRUBU"},
                          {"ISLEMTURU:", "ISLEMTURU"},
                          {"KDV :", "KDV"},
                          {"ADISYON :", "ADISYON"},
                          {"BANKET :", "BANKET"},
                          {"Y1S :", "Y1S"},
                          {"Y2S :", "Y2S"},
                          {"SonTarihKul.", "SonTarihKullanici"}};
        // Each entry is a query, its refusal text and a flag set true on all three. URUNHAR names
        // a department on either side of a line (CDEPART or SDEPART), so that query takes the code
        // through two placeholders. In the guest-check query, LIMIT 1 follows UNION ALL and so
        // limits the whole union, making it return 0 or 1 as anyRow does.
        k.usage = {
            {anyRow("URUNHAR", "CDEPART = :c1 OR SDEPART = :c2"), "-Ürün Kart Hareketi Var Hareketlerini Silin /",
             true},
            {anyRow("B_Rez", "DEPARTMAN = :c1"), "-Banket Hareketi Var Hareketlerini Silin /  ", true},
            {QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM ADISYON WHERE DEPKODU = :c1 UNION ALL "
                            "SELECT 1 FROM A_Adisyon WHERE DEPKODU = :c2 LIMIT 1) U"),
             "-Adisyon Hareketi Var Hareketlerini Silin /  ", true},
        };
        k.joinUsageRefusals = true;
        k.duplicateCodeMessage = RecordTexts::duplicateCode;
        // Given because a used department keeps its code: any of the usage queries above finding a
        // row is what makes it used.
        k.frozenCodeTip = "Bu departmanın ürün, banket ya da adisyon hareketleri var; kodu değiştirilemez.";
        k.deleteQuestion = "Kayıt Silme Geri dönüşü yoktur\r\nSilinsin mi?";
        k.reportName = "DepartmanListesi";
        k.reportAlias = "DMQDEPARTMAN";
        // Entries run column, caption, footer, width, then hidden and decimals where given, the
        // order col() in MovementKinds.cpp builds. Only KODU has a footer, a count, and KDV shows
        // no decimals.
        k.listColumns = {
            {"ID", "Id No", ListColumn::Footer::None, 60},
            {"KODU", "Kodu", ListColumn::Footer::Count, 90},
            {"ADI", "Adı", ListColumn::Footer::None, 220},
            {"MUHKODU", "Muhasebe Kodu", ListColumn::Footer::None, 110},
            {"KULLANICI", "Kayıt", ListColumn::Footer::None, 190},
            {"TUR", "Tür", ListColumn::Footer::None, 40},
            {"YI", "Y.I.", ListColumn::Footer::None, 40},
            {"GRUBU", "Grubu", ListColumn::Footer::None, 70},
            {"GELIRGRUBU", "Gelir Grubu", ListColumn::Footer::None, 90},
            {"ISLEMTURU", "İşlem Türü", ListColumn::Footer::None, 75},
            {"KDV", "KDV %", ListColumn::Footer::None, 55, false, 0},
            {"ADISYON", "Adisyon", ListColumn::Footer::None, 60},
            {"BANKET", "Banket", ListColumn::Footer::None, 60},
            {"Y1S", "Y1 Oran", ListColumn::Footer::None, 60},
            {"Y2S", "Trzm Oran", ListColumn::Footer::None, 70},
            {"SonTarihKullanici", "Son Değişiklik", ListColumn::Footer::None, 190},
            {"MODU", "Mod", ListColumn::Footer::None, 40},
        };
        k.filterHint = "Arama için tıklayınız";
        k.maximizedList = true;
        k.order.permissionBeforeLockOnEdit = true;
        return k;
    }();
    return kind;
}

} // namespace zs
