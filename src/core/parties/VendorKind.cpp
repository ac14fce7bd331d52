/*
 * Builds the description of the vendor table SATICI that the shared record screens work from: the
 * editor's fields with their limits and required texts, the columns of the change log, the caption
 * and column pairs for a deleted record, the usage counts that refuse a delete, the list's
 * columns, sorting and search boxes, and the order of checks. It is built once, on the first call,
 * and every later call returns the same object.
 */
#include "parties/PartyKinds.h"

namespace zs {

// Vendors: purchase and return vouchers (STOKFIS.CARIKODU) and the vendor's account movements
// (SATCISL) name a vendor by code, so a used vendor keeps its code and cannot be deleted. The
// list is also the stock voucher editor's "Cari Listesi".
const RecordKind& vendorKind()
{
    // A function-local static set by a lambda called at once: it is built on the first call,
    // thread-safely under C++11 rules, and callers may keep the returned reference.
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = "SATICI";
        k.codeColumn = "KODU";
        k.formKey = "Satici";
        k.listTitle = "Satici Listesi";
        k.editorTitle = "Satıcı Tanımlama İşlemleri";
        k.editorClass = "TfSaticiIsl";
        k.listClass = "TFSaticiListesi";
        // clang-format off
        k.fields = {
            {.column = "KODU", .label = "Kodu :", .limit = 20, .requiredText = "Kodu boş bırakılamaz Kodu giriniz.",
             .objectName = "TXTKODU"},
            {.column = "UNVANI", .label = "Ünvanı :", .limit = 50,
             .requiredText = "- Unvanı Boş bıralakılaz Adı Soyadı giriniz", .objectName = "TXTUNVANI"},
            {.column = "ADRES", .label = "Adres :", .limit = 50, .objectName = "TXTADRES"},
            {.column = "V_NO", .label = "Vergi No :", .limit = 20, .objectName = "TXTV_NO"},
            {.column = "V_DAIRE", .label = "Vergi Dairesi:", .limit = 20, .objectName = "TXTV_DAIRE"},
            {.column = "TEL", .label = "Tel :", .limit = 20, .objectName = "TXTTEL"},
            {.column = "FAX", .label = "Fax :", .limit = 20, .objectName = "TXTFAX"},
            {.column = "YETKILI", .label = "Yetkili :", .limit = 30, .objectName = "TXTYETKILI"},
            {.column = "MUH_KODU", .label = "Muh Kodu :", .limit = 30, .objectName = "TXTMUH_KODU"},
        };
        // clang-format on
        k.changeColumns = {"KODU", "UNVANI",  "ADRES",    "V_NO",      "V_DAIRE",          "TEL",
                           "FAX",  "YETKILI", "MUH_KODU", "KULLANICI", "SonTarihKullanici"};
        // Each pair is a caption and the column whose value goes with it; unlike the editor
        // fields, the list also covers KULLANICI, ID and SonTarihKullanici.
        k.deletedLines = {{"KODU  :", "KODU"},       {"UNVANI  :", "UNVANI"},
                          {"ADRES   :", "ADRES"},    {"V_NO   :", "V_NO"},
                          {"V_DAIRE :", "V_DAIRE"},  {"TEL   :", "TEL"},
                          {"FAX   :", "FAX"},        {"YETKILI   :", "YETKILI"},
                          {"MUH_KODU:", "MUH_KODU"}, {"KULLANICI:", "KULLANICI"},
                          {"ID  :", "ID"},           {"SonTar.Kul:", "SonTarihKullanici"}};
        // Each query counts rows naming the vendor's code, bound as :c1. A count above zero
        // refuses the delete with that text; the second text ends in a separator so it can stand
        // before another.
        k.usage = {{"SELECT COUNT(*) FROM SATCISL WHERE KODU = :c1", PartyTexts::movementsExist, true},
                   {"SELECT COUNT(*) FROM STOKFIS WHERE CARIKODU = :c1", "-Alış Hareketi Var Silinemez /  ", true}};
        k.joinUsageRefusals = true;
        k.duplicateCodeMessage = RecordTexts::duplicateCode;
        // Matches the two usage queries above: the same movements and vouchers that block a delete
        // also keep the code from being changed.
        k.frozenCodeTip = "Bu satıcının hareketleri ya da fişleri var; kodu değiştirilemez.";
        k.deleteQuestion = PartyTexts::deleteQuestion;
        k.reportName = "Satıcı Listesi";
        k.reportAlias = "DMQSATICI";
        k.printHeading = RecordKind::PrintHeading::FilterSecond;
        k.layoutFile = "SaticiListe.grid";
        // The fifth value is the hidden flag, so Adres, Yetkili and Muhasebe Kodu start hidden;
        // only Kodu has a footer, the row count.
        k.listColumns = {
            {"KODU", "Kodu", ListColumn::Footer::Count, 100},
            {"UNVANI", "Ünvanı", ListColumn::Footer::None, 260},
            {"ADRES", "Adres", ListColumn::Footer::None, 220, true},
            {"V_NO", "Vergi No", ListColumn::Footer::None, 100},
            {"V_DAIRE", "Vergi Dairesi", ListColumn::Footer::None, 120},
            {"TEL", "Telefon", ListColumn::Footer::None, 110},
            {"FAX", "Faks", ListColumn::Footer::None, 110},
            {"YETKILI", "Yetkili", ListColumn::Footer::None, 140, true},
            {"MUH_KODU", "Muhasebe Kodu", ListColumn::Footer::None, 110, true},
            {"KULLANICI", "Kayıt", ListColumn::Footer::None, 190},
            {"ID", "Id No", ListColumn::Footer::None, 60},
            {"SonTarihKullanici", "Son Değişiklik", ListColumn::Footer::None, 190},
        };
        k.sortChoices = {"KODU", "UNVANI"};
        // The & in each caption marks the keyboard accelerator letter of its search box.
        k.search = {{"KODU", "&M. Kodu", "TXTKODUARA"}, {"UNVANI", "&Unvanı", "TXTUNVANIARA"}};
        k.filterHint = "Arama için tıklayınız";
        k.chooseCaption = "Seç Kapat";
        k.wholeListKeepsSearch = true;
        k.maximizedList = true;
        // Each flag picks which of two checks runs first in one operation, such as checking
        // permission before taking the edit lock.
        k.order.permissionBeforeLockOnEdit = true;
        k.order.permissionBeforeRowCheckOnShow = false;
        k.order.usageBeforeLockOnDelete = true;
        return k;
    }();
    return kind;
}

} // namespace zs
