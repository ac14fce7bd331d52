/*
 * Describes the personnel card as a RecordKind built once on first call. It sets the editor fields
 * and their limits, and the columns kept, audited and written on deletion. Two usage queries
 * refuse deletion and freeze the code. The list has search boxes, sort choices and a choose
 * caption, and shows code, name, phone, role, registry number, discount, mail and the record
 * stamps, with the other columns hidden.
 */
#include "parties/PartyKinds.h"

namespace zs {

// Personnel: account movements (PERSISL) and product vouchers (URUNFIS.PKODU) name a person by
// code, so a used person keeps the code and cannot be deleted. The card also carries what the
// tills use for staff purchases: card number, discount rate and credit limit. The list is also
// the stock voucher editor's "İsim Listesi".
const RecordKind& personnelKind()
{
    // A static local, so the lambda runs once even under concurrent first calls, and every caller
    // shares the result for the program's life.
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = "PERSONEL";
        k.codeColumn = "KODU";
        k.formKey = "Personel";
        k.listTitle = "Personel Listesi";
        k.editorTitle = "Personel Tanımlama İşlemleri";
        k.editorClass = "TfPersonelIsl";
        k.listClass = "TFPersonelListesi";
        // clang-format off
        k.fields = {
            {.column = "KODU", .label = "Kodu :", .limit = 20, .requiredText = "Kodu boş bırakılamaz Kodu giriniz.",
             .objectName = "TXTKODU"},
            {.column = "ADISOYADI", .label = "Adı Soyadı :", .limit = 50,
             .requiredText = "- Adı Soyadı Boş bıralakılaz Adı Soyadı giriniz", .objectName = "TXTADISOYADI"},
            {.column = "TEL", .label = "Telefon :", .limit = 20, .objectName = "TXTTEL"},
            {.column = "GOREVI", .label = "Görevi :", .limit = 20, .objectName = "TXTGOREVI"},
            {.column = "SICILNO", .label = "Sicil no :", .limit = 20, .objectName = "TXTSICILNO"},
            // A department code typed freely; the column keeps 20 characters.
            {.column = "DEPARTMAN", .label = "D.Kodu :", .limit = 20, .objectName = "TXTDEPARTMAN"},
            {.column = "ADRES", .label = "Adres :", .limit = 50, .objectName = "TXTADRES"},
            {.column = "ACIKLAMA", .label = "Not :", .limit = 150, .objectName = "TXTACIKLAMA"},
            {.column = "MAIL", .label = "Mail  :", .limit = 50, .objectName = "TXTMAIL"},
            {.column = "MUHKODU", .label = "Muh Kodu :", .limit = 30, .objectName = "TXTMUHKODU"},
            {.column = "KARTNO", .label = "Kart No :", .limit = 20, .objectName = "TXTKARTNO"},
            // A whole percentage: the column keeps no decimals.
            {.column = "INDORAN", .label = "İnd % :", .defaultValue = "0", .objectName = "TXTINDORAN",
             .type = FieldType::Whole, .minimum = 0, .maximum = 100},
            {.column = "KREDILIMITI", .label = "Kredi Limit :", .defaultValue = "0", .objectName = "TXTKREDILIMITI",
             .type = FieldType::Amount, .decimals = 2, .scale = 4},
        };
        // clang-format on
        k.keptColumns = {"KARTTURU"};
        // Audit columns: the thirteen editor fields plus KARTTURU, KULLANICI and
        // SonTarihKullanici, which have no editor field.
        k.changeColumns = {"KODU",        "ADISOYADI",        "ADRES",  "TEL",     "DEPARTMAN", "GOREVI",   "SICILNO",
                           "KREDILIMITI", "ACIKLAMA",         "KARTNO", "MUHKODU", "INDORAN",   "KARTTURU", "MAIL",
                           "KULLANICI",   "SonTarihKullanici"};
        // Same order as the audit columns, with ID inserted before KULLANICI.
        k.deletedLines = {{"KODU  :", "KODU"},
                          {"ADISOYADI   :", "ADISOYADI"},
                          {"ADRES   :", "ADRES"},
                          {"TEL   :", "TEL"},
                          {"DEPARTMAN   :", "DEPARTMAN"},
                          {"GOREVI   :", "GOREVI"},
                          {"SICILNO   :", "SICILNO"},
                          {"KREDILIMITI :", "KREDILIMITI"},
                          {"ACIKLAMA   :", "ACIKLAMA"},
                          {"KARTNO   :", "KARTNO"},
                          {"MUHKODU   :", "MUHKODU"},
                          {"INDORAN   :", "INDORAN"},
                          {"KARTTURU   :", "KARTTURU"},
                          {"MAIL   :", "MAIL"},
                          {"ID       :", "ID"},
                          {"KULLANICI   :", "KULLANICI"},
                          {"SonTarihKul:", "SonTarihKullanici"}};
        // Unlike the department's probes, these count every matching row rather than stopping at
        // the first. The movements text is the one shared in PartyTexts.
        k.usage = {{"SELECT COUNT(*) FROM PERSISL WHERE KODU = :c1", PartyTexts::movementsExist, true},
                   {"SELECT COUNT(*) FROM URUNFIS WHERE PKODU = :c1", "-Fiş Hareketi Var Silinemez /  ", true}};
        k.joinUsageRefusals = true;
        k.duplicateCodeMessage = RecordTexts::duplicateCode;
        // Shown because the code is frozen by the same two uses that refuse deletion.
        k.frozenCodeTip = "Bu personelin hareketleri ya da fişleri var; kodu değiştirilemez.";
        k.deleteQuestion = PartyTexts::deleteQuestion;
        k.reportName = "Personel Listesi";
        k.reportAlias = "DMPERSONEL";
        k.printHeading = RecordKind::PrintHeading::FilterSecond;
        k.layoutFile = "PersListe.grid";
        // Entries run column, caption, footer, width, hidden, decimals. Nine of the eighteen are
        // hidden (ADRES, DEPARTMAN, KREDILIMITI, ACIKLAMA, KARTNO, MUHKODU, KARTTURU, ID, MODU),
        // and only KODU has a footer, a count.
        k.listColumns = {
            {"KODU", "Kodu", ListColumn::Footer::Count, 90},
            {"ADISOYADI", "Adı Soyadı", ListColumn::Footer::None, 200},
            {"ADRES", "Adres", ListColumn::Footer::None, 200, true},
            {"TEL", "Telefon", ListColumn::Footer::None, 110},
            {"DEPARTMAN", "Departman", ListColumn::Footer::None, 90, true},
            {"GOREVI", "Görevi", ListColumn::Footer::None, 110},
            {"SICILNO", "Sicil No", ListColumn::Footer::None, 80},
            {"KREDILIMITI", "Kredi Limiti", ListColumn::Footer::None, 100, true, 2},
            {"ACIKLAMA", "Not", ListColumn::Footer::None, 200, true},
            {"KARTNO", "Kart No", ListColumn::Footer::None, 90, true},
            {"MUHKODU", "Muhasebe Kodu", ListColumn::Footer::None, 110, true},
            {"INDORAN", "İndirim %", ListColumn::Footer::None, 70, false, 0},
            {"KARTTURU", "Kart Türü", ListColumn::Footer::None, 80, true},
            {"MAIL", "E-posta", ListColumn::Footer::None, 180},
            {"ID", "Id No", ListColumn::Footer::None, 60, true},
            {"KULLANICI", "Kayıt", ListColumn::Footer::None, 190},
            {"SonTarihKullanici", "Son Değişiklik", ListColumn::Footer::None, 190},
            {"MODU", "Mod", ListColumn::Footer::None, 40, true},
        };
        // The list sorts by code or by name, the same two columns its search boxes cover.
        k.sortChoices = {"KODU", "ADISOYADI"};
        // Each search entry pairs a column with a caption and a box name; the & marks the
        // caption's keyboard accelerator in Qt.
        k.search = {{"KODU", "&M. Kodu", "TXTKODUARA"}, {"ADISOYADI", "&Adı Soyadı", "TXTADISOYADIARA"}};
        k.filterHint = "Arama için tıklayınız";
        // Caption for the choose action, which the list needs when it serves as the stock voucher
        // editor's name chooser.
        k.chooseCaption = "Seç Kapat";
        k.maximizedList = true;
        k.order.permissionBeforeLockOnEdit = true;
        k.order.usageBeforeLockOnDelete = true;
        k.order.chooseNeedsPermission = false;
        return k;
    }();
    return kind;
}

} // namespace zs
