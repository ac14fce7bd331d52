/*
 * Builds, once, the RecordKind for warehouses on table DEPO. It follows the same shape as the
 * stock group kind: a two-character code and a 30-character name, and the audit lines of a delete.
 * It adds one usage check over STOKHAREKET, the list columns and the report names. It leaves out a
 * layout file, sort choices and search fields, and takes the common flow order.
 */
#include "records/Kinds.h"

namespace zs {

// Warehouses: two-character codes named by every movement line (GDEPO, CDEPO), so a warehouse
// with movements keeps its code and cannot be deleted.
const RecordKind& warehouseKind()
{
    // Built on the first call and kept for the program's life, since RecordListCommands holds a
    // reference to it.
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = QStringLiteral("DEPO");
        k.codeColumn = QStringLiteral("KODU");
        k.formKey = QStringLiteral("Tanimlar");
        k.listTitle = QStringLiteral("Depo Listesi");
        k.editorTitle = QStringLiteral("Depo Tanımlama İşlemleri");
        k.editorClass = QStringLiteral("TfDepoIsl");
        k.listClass = QStringLiteral("TFDepoListesi");
        // The code's maximum length of 2 matches the two-character codes that the movement lines
        // carry in GDEPO and CDEPO.
        k.fields = {
            {QStringLiteral("KODU"), QStringLiteral("Kodu :"), 2, QStringLiteral("Kodu boş bırakılamaz Kodu giriniz."), {},
             QStringLiteral("TXTKODU")},
            {QStringLiteral("ADI"), QStringLiteral("Adı :"), 30, QStringLiteral("- Adı Boş bıralakılaz , giriniz"), {},
             QStringLiteral("TXTADI")},
        };
        k.changeColumns = {QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("KULLANICI"),
                           QStringLiteral("SonTarihKullanici")};
        // Here the ID line comes before SonTarihKullanici, so a deleted warehouse's audit text
        // lists them in that order, unlike the stock group's.
        k.deletedLines = {{QStringLiteral("KODU:"), QStringLiteral("KODU")},
                          {QStringLiteral("ADI:"), QStringLiteral("ADI")},
                          {QStringLiteral("KULLANICI:"), QStringLiteral("KULLANICI")},
                          {QStringLiteral("ID       :"), QStringLiteral("ID")},
                          {QStringLiteral("SonTarihKul."), QStringLiteral("SonTarihKullanici")}};
        // No index leads with a warehouse (see docs/costing.md): the check stops at the first line.
        k.usage = {{QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM STOKHAREKET WHERE CDEPO = :c1 OR GDEPO = :c2 LIMIT 1) U"),
                    QStringLiteral("-Ürün Kart Hareketi Var Hareketlerini Silin /"), true}};
        k.duplicateCodeMessage = RecordTexts::duplicateCode;
        k.frozenCodeTip = QStringLiteral("Bu deponun hareketleri var; kodu değiştirilemez.");
        // remove shows this through confirmDestructive before any delete; answering no ends it
        // without a change.
        k.deleteQuestion = QStringLiteral("Kayıt Silme Geri dönüşü yoktur\r\nSilinsin mi?");
        k.reportName = QStringLiteral("DepoListesi");
        k.reportAlias = QStringLiteral("DMQDEPO");
        // Only the code column's footer counts rows; the numbers are the columns' widths.
        k.listColumns = {
            {QStringLiteral("KODU"), QStringLiteral("Kodu"), ListColumn::Footer::Count, 80},
            {QStringLiteral("ADI"), QStringLiteral("Depo Adı"), ListColumn::Footer::None, 260},
            {QStringLiteral("KULLANICI"), QStringLiteral("Kayıt"), ListColumn::Footer::None, 220},
            {QStringLiteral("ID"), QStringLiteral("Id No"), ListColumn::Footer::None, 60},
            {QStringLiteral("SonTarihKullanici"), QStringLiteral("Son Değişiklik"), ListColumn::Footer::None, 220}};
        // A default-constructed FlowOrder, so mayShow, mayPrint, mayExport and remove run their
        // checks in the order its defaults choose.
        k.order = FlowOrder(); // the common order
        return k;
    }();
    return kind;
}

} // namespace zs
