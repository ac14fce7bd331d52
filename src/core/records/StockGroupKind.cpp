/*
 * Builds, once, the RecordKind that describes stock groups on table SGRUP. It holds the editor's
 * fields, the columns tracked for changes, the lines written for a deleted record and the usage
 * query that blocks a delete. It also holds the list's columns, sort and search fields and the
 * stock lists' flow order. RecordListCommands and the other screens read this description instead
 * of holding group-specific code.
 */
#include "records/Kinds.h"

namespace zs {

// Stock groups: stock cards name their group by code (STOK.GRUP), so a group with cards keeps
// its code and cannot be deleted. The list searches by code and description and is the chooser
// of the stock card editor.
const RecordKind& stockGroupKind()
{
    // A function-local static set by an immediately invoked lambda is built on the first call,
    // with thread-safe initialisation. It then stays for the program's life, which matters because
    // RecordListCommands keeps a const reference to its kind.
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = QStringLiteral("SGRUP");
        k.codeColumn = QStringLiteral("KODU");
        k.formKey = QStringLiteral("Stok");
        k.listTitle = QStringLiteral("Stok Grup Kartları / Listesi");
        k.listHeading = QStringLiteral("Stok Grup Listesi");
        k.editorTitle = QStringLiteral("Stok Grup Tanımlama İşlemleri");
        k.editorClass = QStringLiteral("TfSGrupIsl");
        k.listClass = QStringLiteral("TFSGrupListesi");
        // Each field gives, in order, its column, label, maximum length (20 for the code, 100 for
        // the description), a message text, an empty slot and the widget name.
        k.fields = {
            {QStringLiteral("KODU"), QStringLiteral("Kodu : "), 20, QStringLiteral("-Stok Kodu Girin"), {},
             QStringLiteral("TXTKODU")},
            {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama : "), 100, QStringLiteral("-Stok Adını Girin"), {},
             QStringLiteral("TXTACIKLAMA")},
        };
        k.changeColumns = {QStringLiteral("KODU"), QStringLiteral("ACIKLAMA"), QStringLiteral("KULLANICI"),
                           QStringLiteral("SonTarihKullanici")};
        // Label and column pairs from which deletedRecordText builds the audit text of a deleted
        // group in RecordListCommands::remove.
        k.deletedLines = {{QStringLiteral("KODU :"), QStringLiteral("KODU")},
                          {QStringLiteral("ACIKLAMA   :"), QStringLiteral("ACIKLAMA")},
                          {QStringLiteral("KULLANICI  :"), QStringLiteral("KULLANICI")},
                          {QStringLiteral("SonTarihKul:"), QStringLiteral("SonTarihKullanici")},
                          {QStringLiteral("ID  :"), QStringLiteral("ID")}};
        // The single usage check binds the group's code as :c1. Any count above zero makes
        // usageAllowsDelete refuse with the second string as the warning.
        k.usage = {{QStringLiteral("SELECT COUNT(*) FROM STOK WHERE GRUP = :c1"),
                    QStringLiteral("- Kart Hareketi Var Hareketlerini Silin /"), true}};
        k.duplicateCodeMessage = RecordTexts::duplicateCode;
        k.frozenCodeTip = QStringLiteral("Bu grupta stok kartları var; grubun kodu değiştirilemez.");
        k.deleteQuestion = QStringLiteral("KAYIT SİLME\r\nKayıt Silinecek...! SİLİNSİN Mİ");
        k.reportName = QStringLiteral("StokGrup");
        k.reportAlias = QStringLiteral("DMQSGRUP");
        k.layoutFile = QStringLiteral("SGRUPListe.grid");
        k.listColumns = {
            {QStringLiteral("KODU"), QStringLiteral("Grup Kodu"), ListColumn::Footer::Count, 140},
            {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), ListColumn::Footer::None, 320},
            {QStringLiteral("KULLANICI"), QStringLiteral("Kayıt"), ListColumn::Footer::None, 220},
            {QStringLiteral("SonTarihKullanici"), QStringLiteral("Son Değişiklik"), ListColumn::Footer::None, 220},
            {QStringLiteral("ID"), QStringLiteral("Id No"), ListColumn::Footer::None, 60}};
        // Only KODU and ACIKLAMA are offered for sorting, the same two columns the search boxes
        // cover.
        k.sortChoices = {QStringLiteral("KODU"), QStringLiteral("ACIKLAMA")};
        k.search = {{QStringLiteral("KODU"), QStringLiteral("&Kodu ara"), QStringLiteral("TXTKODUARA")},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("&Açıklama Ara"), QStringLiteral("TXTACIKLAMAARA")}};
        k.filterHint = QStringLiteral("Arama için tıklayınız");
        k.maximizedList = true;
        k.newInPopup = true;
        // Stock lists take their own FlowOrder, which sets the order of the permission, row and
        // lock checks in RecordListCommands.
        k.order = FlowOrder::stockLists();
        return k;
    }();
    return kind;
}

} // namespace zs
