/*
 * Lists the report templates the program ships, reads their text from the Qt resources and
 * installs them. Sample query files go into the query reports folder. Each template gets a RAPOR
 * row under a number and is copied to that number's file. Existing files are left alone, and a
 * template already registered by name and title keeps its number, so a second run only fills gaps.
 * The registration runs in one writer transaction with RAPOR's codes locked.
 */
#include "reports/DefaultTemplates.h"

#include "db/DbError.h"

#include "db/Database.h"
#include "records/RecordEngine.h"
#include "reports/QueryReports.h"
#include "reports/TemplateStore.h"
#include "services/ProgramFolder.h"

#include <QDir>
#include <QFile>

// Resources of a static library are registered only when something names them.
static void initTemplateResources()
{
    // Q_INIT_RESOURCE has to be used outside any namespace, which is why this helper sits at file
    // scope.
    Q_INIT_RESOURCE(templates);
}

namespace zs::reports {

namespace {
// Sample query reports copied into OzelRapor; their names are report names too.
const QStringList sampleQueries{QStringLiteral("StokFisleri.SQL")};
} // namespace

// Several voucher types share StokFisi.html as their resource, yet each gets its own RAPOR row,
// because rows are looked up by report name and title.
const QList<DefaultTemplate>& defaultTemplates()
{
    static const QList<DefaultTemplate> list{
        {QStringLiteral("DepoListesi"), QStringLiteral("Depo Listesi"), QStringLiteral("DepoListesi.html")},
        {QStringLiteral("StokGrup"), QStringLiteral("Stok Grup Listesi"), QStringLiteral("StokGrup.html")},
        {QStringLiteral("Stok Listesi"), QStringLiteral("Stok Listesi"), QStringLiteral("StokListesi.html")},
        {QStringLiteral("StokFisleri"), QStringLiteral("Sorgu Sonucu"), QStringLiteral("Sorgu.html")},
        {QStringLiteral("StokIslemListesi"), QStringLiteral("Stok Fişleri Listesi"),
         QStringLiteral("StokIslemListesi.html")},
        // A voucher prints under its type, so each type can have templates of its own.
        {QStringLiteral("ALIS"), QStringLiteral("Alış Fişi"), QStringLiteral("StokFisi.html")},
        {QStringLiteral("TRANSFER"), QStringLiteral("Transfer Fişi"), QStringLiteral("StokFisi.html")},
        {QStringLiteral("TUKETIM"), QStringLiteral("Tüketim Fişi"), QStringLiteral("StokFisi.html")},
        {QStringLiteral("ZAYII"), QStringLiteral("Zayi Fişi"), QStringLiteral("StokFisi.html")},
        {QStringLiteral("IADE"), QStringLiteral("İade Fişi"), QStringLiteral("StokFisi.html")},
        {QStringLiteral("URETIM"), QStringLiteral("Üretim Fişi"), QStringLiteral("StokFisi.html")},
        {"DepartmanListesi", "Departman Listesi", "DepartmanListesi.html"},
        {"Satıcı Listesi", "Satıcı Listesi", "SaticiListesi.html"},
        {"Personel Listesi", "Personel Listesi", "PersonelListesi.html"},
        {"Satıcı Detay Listesi", "Satıcı Hesap Ekstresi", "SaticiDetayListesi.html"},
        {"Personel Detay Listesi", "Personel Hesap Ekstresi", "PersonelDetayListesi.html"},
        {"TabelaListesi", "Tabela Grup Listesi", "TabelaListesi.html"},
        {"Urun Listesi", "Ürün Listesi", "UrunListesi.html"},
        {"UrunGrupListesi", "Ürün Grup Listesi", "UrunGrupListesi.html"},
        {"UrunGrupEkListesi", "Ürün Grup Ek Özellik Listesi", "UrunGrupEkListesi.html"},
        {"UrunReceteFisi", "Ürün Reçete Fişi", "UrunReceteFisi.html"},
        {"Recetelis", "Reçete Listesi", "Recetelis.html"},
        {"UrunDetayRapor", "Ürün Hareketleri", "UrunDetayRapor.html"},
        {"UrunIslemFisi", "Ürün Fişi", "UrunIslemFisi.html"},
        {"UrunIslemListesi", "Ürün Fişleri Listesi", "UrunIslemListesi.html"},
        {QStringLiteral("Stok Detay Listesi"), QStringLiteral("Stok Kartı Hareketleri"), QStringLiteral("StokDetayListesi.html")},
        {QStringLiteral("GIRISCIKISKALAN"), QStringLiteral("Giriş Çıkış Kalan"), QStringLiteral("GirisCikisKalan.html")},
        {QStringLiteral("StokDeger"), QStringLiteral("Stok Değer Raporu"), QStringLiteral("StokDeger.html")},
        {QStringLiteral("DepoRapor"), QStringLiteral("Depo Hareket Raporu"), QStringLiteral("DepoRapor.html")},
        {QStringLiteral("TuketimMalzemeDefteri"), QStringLiteral("Tüketim Malzeme Defteri"),
         QStringLiteral("TuketimMalzemeDefteri.html")},
        {QStringLiteral("StokLogListe"), QStringLiteral("Log Listesi"), QStringLiteral("StokLogListe.html")},
        {QStringLiteral("SayimFoyu"), QStringLiteral("Stok Sayım Föyü"), QStringLiteral("SayimFoyu.html")},
        {QStringLiteral("MaliyetSapma"), QStringLiteral("Maliyet Sapma Raporu"), QStringLiteral("MaliyetSapma.html")},
        {QStringLiteral("MenuMuhendislik"), QStringLiteral("Menü Mühendisliği"),
         QStringLiteral("MenuMuhendislik.html")},
        {QStringLiteral("FiyatDegisim"), QStringLiteral("Alış Fiyat Değişimi"), QStringLiteral("FiyatDegisim.html")},
        {QStringLiteral("SiparisOneri"), QStringLiteral("Sipariş Önerisi"), QStringLiteral("SiparisOneri.html")},
        {QStringLiteral("GunOzeti"), QStringLiteral("Günün Özeti"), QStringLiteral("GunOzeti.html")},
    };
    return list;
}

QString defaultTemplateText(const QString& resource)
{
    initTemplateResources();
    // A resource that cannot be opened answers an empty string rather than an error.
    QFile f(QStringLiteral(":/zs/templates/") + resource);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

namespace {

void copyIfMissing(const QString& resource, const QString& path)
{
    // An existing file is never replaced, whatever it holds, so a user's edits survive a
    // reinstall.
    if (QFile::exists(path))
        return;
    QString error;
    // A failed write stops the whole install with a UserError naming the path and the reason.
    if (!writeTemplateFile(path, defaultTemplateText(resource), &error))
        throw UserError(QStringLiteral("Rapor dosyası yazılamadı: %1 (%2)").arg(path, error));
}

// The next free template number: after the highest one the template editor would count from,
// skipping numbers that a row or a file already uses.
int freeNumber(Database& period, const ProgramFolder& folder)
{
    // MAX over no rows is NULL, which toInt() turns into 0, so an empty table starts at 1.
    // Example: with the highest FISID at 7 and ID 8 taken, the answer is 9, provided no file
    // exists for 9.
    int n = period.scalar(QStringLiteral("SELECT MAX(FISID) FROM RAPOR WHERE MODUL = 'S'")).toInt() + 1;
    // A number is passed over while any row uses it as ID or FISID, or while its template file
    // already exists.
    while (period.scalar(QStringLiteral("SELECT COUNT(*) FROM RAPOR WHERE ID = :n OR FISID = :n"),
                         {{QStringLiteral("n"), n}})
                   .toInt() > 0 ||
           QFile::exists(templatePath(folder, n)))
        ++n;
    return n;
}

} // namespace

void installDefaultTemplates(Database& period, const ProgramFolder& folder)
{
    // mkpath also succeeds when the folders are already there, so a repeated run goes on.
    QDir().mkpath(folder.reports());
    QDir().mkpath(folder.queryReports());
    for (const QString& sample : sampleQueries)
        copyIfMissing(sample, QDir(folder.queryReports()).filePath(sample));

    Transaction tx(period, Transaction::Mode::Writer);
    lockCodes(period, QStringLiteral("RAPOR")); // numbers are given as the template editor gives them
    for (const DefaultTemplate& t : defaultTemplates()) {
        // MIN(ID) picks the lowest number when the same name and title were registered more than
        // once; no match gives NULL.
        const QVariant existing =
            period.scalar(QStringLiteral("SELECT MIN(ID) FROM RAPOR WHERE RAPORADI = :n AND RAPORICERIK = :t"),
                          {{QStringLiteral("n"), t.reportName}, {QStringLiteral("t"), t.title}});
        // A NULL and an ID of 0 both count as not registered, and both get a new number.
        int number = existing.isNull() ? 0 : existing.toInt();
        if (number == 0) {
            number = freeNumber(period, folder);
            // ID and FISID both get the new number. MODUL 'S' puts the row among those that
            // freeNumber's MAX(FISID) reads on the next call.
            period.exec(
                QStringLiteral("INSERT INTO RAPOR (ID, FISID, RAPORADI, RAPORICERIK, AKTIF, SIRA, MODUL, MODU) "
                               "VALUES (:id, :id, :n, :t, 1, 1, 'S', 0)"),
                {{QStringLiteral("id"), number}, {QStringLiteral("n"), t.reportName}, {QStringLiteral("t"), t.title}});
        }
        // Runs for old and new registrations alike, so a removed template file comes back under
        // its existing number.
        copyIfMissing(t.resource, templatePath(folder, number));
    }
    tx.commit();
}

} // namespace zs::reports
