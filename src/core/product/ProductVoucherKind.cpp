/*
 * Builds the one description of product vouchers that the generic record code works from. It sets
 * the URUNFIS table and its FISNO code column, the editor's header fields, the required and
 * changed columns, the labels of a deleted record, and the list's columns. It also sets the list's
 * opening filter on the current month. The description is made once, on the first call, and every
 * caller shares that same object by reference.
 */
#include "product/ProductVoucherKind.h"

#include "product/ProductVoucher.h"
#include "records/ListQuery.h"
#include "services/Session.h"

namespace zs {

namespace {
// Column and object name go in as Latin-1 and label and required text as UTF-8, because the labels
// and messages carry Turkish letters outside Latin-1. An omitted required text stays empty.
FieldDef field(const char* column, const char* label, int limit, const char* objectName, const char* required = "")
{
    FieldDef f;
    f.column = QString::fromLatin1(column);
    f.label = QString::fromUtf8(label);
    f.limit = limit;
    f.requiredText = QString::fromUtf8(required);
    f.objectName = QString::fromLatin1(objectName);
    return f;
}

// Label first, then the column it reads from.
DeletedLine line(const char* label, const char* column)
{
    return {QString::fromLatin1(label), QString::fromLatin1(column)};
}
} // namespace

const RecordKind& productVoucherKind()
{
    // A function-local static set up by a lambda is initialised once, on the first call, even when
    // threads race for it; later calls skip the lambda.
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = QStringLiteral("URUNFIS");
        k.codeColumn = QStringLiteral("FISNO");
        k.formKey = QStringLiteral("UrunFis");
        k.listTitle = QStringLiteral("Urun Fişleri Listesi");
        k.listHeading = QStringLiteral("Ürün Fiş Listesi");
        k.editorTitle = QStringLiteral("Urun Fiş İşlemi");
        k.editorClass = QStringLiteral("TfUrunFisIsl");
        k.listClass = QStringLiteral("TfUrunFisListe");
        // The header fields. The editor lays them out itself; the codes are chosen by name in
        // drop-downs of their own, the date and the type in controls of their own.
        FieldDef date = field("TARIH", "Tarih :", 0, "TXTTARIH");
        date.type = FieldType::Date;
        date.todayByDefault = true;
        // The type is a choice among every voucher type, with sale as the default and a required
        // text of its own.
        FieldDef type = field("ISLEMTURU", "İşlem Türü :", 0, "CBISLEMTURU", "-İşlem Tipi Seçin");
        type.type = FieldType::Choice;
        type.choices = product::ProductVoucherTypes::all();
        type.defaultValue = product::ProductVoucherTypes::sale;
        FieldDef total = field("TOPLAM", "TOPLAM :", 0, "TXTTOPLAM");
        total.type = FieldType::Amount;
        total.scale = 2;
        total.readOnly = true;
        // Each of the three code fields has limit 20 and type Code and differs only in its lookup:
        // table, key column, name column, then the text for a name not found and the text that
        // takes the code through %1.
        const auto code = [](const char* column, const char* label, const char* objectName, const char* required,
                             FieldLookup lookup) {
            FieldDef f = field(column, label, 20, objectName, required);
            f.type = FieldType::Code;
            f.lookup = std::move(lookup);
            return f;
        };
        const FieldDef warehouse =
            code("CDEPART", "Çıkış Deposu :", "TXTCDEPART", "Depo alanı boş bırakılamaz.",
                 {QStringLiteral("DEPO"), QStringLiteral("KODU"), QStringLiteral("ADI"),
                  ProductVoucherTexts::warehouseNotFound, ProductVoucherTexts::warehouseMissing});
        const FieldDef department =
            code("SDEPART", "Satış Departmanı :", "TXTSDEPART", "- Departman adını girin",
                 {QStringLiteral("DEPARTMAN"), QStringLiteral("KODU"), QStringLiteral("ADI"),
                  ProductVoucherTexts::departmentNotFound, ProductVoucherTexts::departmentMissing});
        // Personnel has no required text and no %1 message, unlike warehouse and department.
        const FieldDef person = code("PKODU", "Personel :", "TXTPKODU", "",
                                     {QStringLiteral("PERSONEL"), QStringLiteral("KODU"), QStringLiteral("ADISOYADI"),
                                      ProductVoucherTexts::personnelNotFound, {}});
        // SAAT and NO have empty labels and are read-only, like TOPLAM.
        FieldDef time = field("SAAT", "", 20, "TXTSAAT");
        time.readOnly = true;
        FieldDef no = field("NO", "", 20, "TXTNO");
        no.readOnly = true;
        // Ten fields; FISNO and ACIKLAMA are built inline, FISNO with limit 20 and a required
        // text, ACIKLAMA with limit 50 and none.
        k.fields = {date,       time,
                    field("FISNO", "Fiş No :", 20, "TXTFISNO", "-Fiş No Girin"),
                    no,         type,
                    warehouse,  department,
                    person,     field("ACIKLAMA", "Açıklama :", 50, "TXTACIKLAMA"),
                    total};
        // These are exactly the four fields given a required text, listed in an order of their
        // own, not in the order of the field list.
        k.requiredOrder = {QStringLiteral("CDEPART"), QStringLiteral("SDEPART"), QStringLiteral("ISLEMTURU"),
                           QStringLiteral("FISNO")};
        k.duplicateCodeMessage = ProductVoucherTexts::numberTaken;
        // Twelve columns, KULLANICI and SonTarihKullanici among them, though neither is a header
        // field.
        k.changeColumns = {QStringLiteral("TARIH"),   QStringLiteral("ISLEMTURU"), QStringLiteral("FISNO"),
                           QStringLiteral("SAAT"),    QStringLiteral("NO"),        QStringLiteral("CDEPART"),
                           QStringLiteral("TOPLAM"),  QStringLiteral("PKODU"),     QStringLiteral("SDEPART"),
                           QStringLiteral("KULLANICI"), QStringLiteral("ACIKLAMA"), QStringLiteral("SonTarihKullanici")};
        // Thirteen pairs, one for each column of the change list plus ID; the label text is kept
        // as written, padding included.
        k.deletedLines = {line("TARIH :", "TARIH"),         line("ISLEMTURU :", "ISLEMTURU"),
                          line("FISNO :", "FISNO"),         line("SAAT :", "SAAT"),
                          line("NO :", "NO"),               line("CDEPART :", "CDEPART"),
                          line("TOPLAM :", "TOPLAM"),       line("PKODU :", "PKODU"),
                          line("SDEPART :", "SDEPART"),     line("KULLANICI :", "KULLANICI"),
                          line("ACIKLAMA :", "ACIKLAMA"),   line("ID       :", "ID"),
                          line("SonTarihKul:", "SonTarihKullanici")};
        k.deleteQuestion = QStringLiteral("Kayıt Silme Geri dönüşü yoktur\r\nSilinsin mi?");
        k.reportName = QStringLiteral("UrunIslemListesi");
        k.reportAlias = QStringLiteral("DMQUrunFis");
        k.layoutFile = QStringLiteral("UrunFisListe.grid");
        using F = ListColumn::Footer;
        // TARIH is the only column spelled out in full, with a count footer and width 80. TOPLAM
        // sums with scale 2, and SAAT and NO are built hidden.
        k.listColumns = {
            shownColumn("ID", "Id No", 60),
            {QStringLiteral("TARIH"), QStringLiteral("Tarih"), F::Count, 80, false, -1, true},
            shownColumn("ISLEMTURU", "İşlem Türü", 85),
            shownColumn("FISNO", "Fiş No", 80),
            shownColumn("CDEPART", "Depo", 60),
            shownColumn("TOPLAM", "Toplam", 95, F::Sum, 2),
            shownColumn("PKODU", "Personel", 70),
            shownColumn("SDEPART", "Departman", 75),
            shownColumn("KULLANICI", "Kaydeden", 170),
            shownColumn("ACIKLAMA", "Açıklama", 200),
            shownColumn("SonTarihKullanici", "Son Değiştiren", 170),
            shownColumn("MODU", "Kilit", 40),
            hiddenColumn("SAAT", "Saat", 70),
            hiddenColumn("NO", "No", 40),
        };
        k.sortChoices = {QStringLiteral("TARIH"), QStringLiteral("ISLEMTURU")};
        k.filterHint = QStringLiteral("Arama için tıklayınız");
        k.maximizedList = true;
        // The list opens on the vouchers of the current calendar month.
        k.openingCondition = [](Session& session, ListQuery& query) {
            const QDate today = session.clock().today();
            const QDate first(today.year(), today.month(), 1);
            query.setCondition(QStringLiteral("TARIH BETWEEN :w_from AND :w_to"),
                               {{QStringLiteral("w_from"), first}, {QStringLiteral("w_to"), first.addMonths(1).addDays(-1)}});
        };
        k.order = {.permissionBeforeLockOnEdit = false,
                   .permissionBeforeRowCheckOnShow = false,
                   .usageBeforeLockOnDelete = false,
                   .rowCheckOnExport = false,
                   .warnSavedInShowMode = true};
        return k;
    }();
    return kind;
}

} // namespace zs
