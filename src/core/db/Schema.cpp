#include "db/Schema.h"

#include "db/Database.h"
#include "stock/CostCheckpoints.h"
#include "stock/StockCosting.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace zs {

namespace {

using T = ColumnDef::Type;

ColumnDef id()
{
    return {QStringLiteral("ID"), T::Id};
}
ColumnDef txt(const char* name, int n)
{
    return {QString::fromLatin1(name), T::Text, n};
}
ColumnDef dec(const char* name, int scale)
{
    return {QString::fromLatin1(name), T::Decimal, scale};
}
ColumnDef col(const char* name, T type)
{
    return {QString::fromLatin1(name), type};
}

// The stamps and the edit lock that almost every period table carries. Every creation stamp is 70
// wide: "dd.MM.yyyy KODU: ADI" does not fit the 20 characters some older tables gave it.
QList<ColumnDef> stamps()
{
    return {txt("KULLANICI", 70), txt("SonTarihKullanici", 70), col("MODU", T::Int)};
}

IndexDef ix(const char* name, const char* tableName, const char* columns)
{
    return {QString::fromLatin1(name), QString::fromLatin1(tableName), QString::fromLatin1(columns)};
}

TableDef table(const char* name, QList<ColumnDef> columns)
{
    return {QString::fromLatin1(name), std::move(columns)};
}

QString columnType(const Dialect& d, const ColumnDef& c)
{
    switch (c.type) {
    case T::Id:
        return d.identityKey();
    case T::Int:
        return d.integer();
    case T::SmallInt:
        return d.smallInt();
    case T::Text:
        return d.text(c.size);
    case T::Memo:
        return d.memo();
    case T::Decimal:
        return d.decimal(c.size);
    case T::Float:
        return d.floating();
    case T::Date:
        return d.date();
    case T::DateTime:
        return d.dateTime();
    case T::Blob:
        return d.blob();
    }
    return {};
}

// Reserved words stay quoted in upper case on both engines.
QString sqlName(const QString& name)
{
    if (name == QLatin1String("USER") || name == QLatin1String("LOG") || name == QLatin1String("NO"))
        return u'"' + name + u'"';
    return name;
}

void createMissing(Database& db, const QList<TableDef>& tables)
{
    for (const TableDef& t : tables)
        if (!db.tableExists(t.name))
            db.exec(Schema::createTableSql(db, t));
}

// Columns a newer version added to a table an older one created; they start at zero.
void addMissingColumns(Database& db, const QString& tableName)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(sqlName(tableName)));
    const QSqlRecord have = q.record();
    for (const TableDef& t : Schema::periodTables() + Schema::companyTables()) {
        if (t.name != tableName)
            continue;
        for (const ColumnDef& c : t.columns)
            if (have.indexOf(c.name) < 0)
                db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3 DEFAULT 0")
                            .arg(sqlName(t.name), sqlName(c.name), columnType(db.dialect(), c)));
    }
}

// One column a newer version added, empty in the rows already there.
void addMissingColumn(Database& db, const QString& table, const QString& column, const QString& type)
{
    if (db.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)).record().indexOf(column) < 0)
        db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, type));
}

// The cost table's totals of what the lines moved per stock code and warehouse, summed from the
// lines (which the costing has already priced). A line counts for both of its warehouses.
void fillMovedTotals(Database& db)
{
    db.exec(QStringLiteral(
        "UPDATE STOKMALIYET SET GIRENADET = ROUND(S.GA, 4), GIRENTUTAR = ROUND(S.GT, 4), CIKANADET = ROUND(S.CA, 4), "
        "CIKANTUTAR = ROUND(S.CT, 4), GIRISFIYATTOPLAM = ROUND(S.GF, 4), GIRISFIYATSAYI = S.GS "
        "FROM (SELECT STOKKODU, DEPO, COALESCE(SUM(GA), 0) AS GA, COALESCE(SUM(GT), 0) AS GT, "
        "COALESCE(SUM(CA), 0) AS CA, COALESCE(SUM(CT), 0) AS CT, COALESCE(SUM(GF), 0) AS GF, SUM(GS) AS GS FROM ("
        "SELECT STOKKODU, GDEPO AS DEPO, ADET AS GA, TUTAR AS GT, 0 AS CA, 0 AS CT, FIYAT AS GF, "
        "CASE WHEN FIYAT IS NULL THEN 0 ELSE 1 END AS GS FROM STOKHAREKET WHERE GDEPO <> '' UNION ALL "
        "SELECT STOKKODU, CDEPO, 0, 0, ADET, TUTAR, 0, 0 FROM STOKHAREKET WHERE CDEPO <> '') X "
        "GROUP BY STOKKODU, DEPO) S WHERE S.STOKKODU = STOKMALIYET.STOKKODU AND S.DEPO = STOKMALIYET.DEPO"));
}

// Workstations that start on a new PostgreSQL database at the same moment build its tables one
// after the other; the later one then finds them there. (SQLite's write lock is taken through
// SCHEMA_VERSION, which a new file does not have yet.)
void lockSchema(Database& db)
{
    if (db.dialect().isPostgres())
        db.lockUntilCommit(QStringLiteral("SCHEMA"));
}

void ensureVersionTable(Database& db)
{
    if (!db.tableExists(QStringLiteral("SCHEMA_VERSION"))) {
        db.exec(QStringLiteral("CREATE TABLE SCHEMA_VERSION (VERSION INTEGER NOT NULL)"));
        db.exec(QStringLiteral("INSERT INTO SCHEMA_VERSION (VERSION) VALUES (0)"));
    }
}

// One value per row where the program gives it: the codes its editors check, a template's
// number, a setting's key. Created only where the rows already agree, since older data may hold a
// code twice; the program's own check-and-insert runs under a lock either way.
void createUniqueIndexes(Database& db)
{
    for (const IndexDef& i : Schema::uniqueIndexes()) {
        // Rows with a NULL in a key column never clash in a unique index.
        QStringList present;
        for (const QString& column : i.columns.split(u','))
            present << column.trimmed() + QStringLiteral(" IS NOT NULL");
        const bool twice = db.exec(QStringLiteral("SELECT 1 FROM %1 WHERE %2 GROUP BY %3 HAVING COUNT(*) > 1 LIMIT 1")
                                       .arg(i.table, present.join(QStringLiteral(" AND ")), i.columns))
                               .next();
        if (!twice)
            db.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(i.name, i.table, i.columns));
    }
}

void setVersion(Database& db, int version)
{
    db.exec(QStringLiteral("UPDATE SCHEMA_VERSION SET VERSION = :v"), {{QStringLiteral("v"), version}});
}

} // namespace

QString Schema::createTableSql(const Database& db, const TableDef& t, bool temporary)
{
    QStringList parts;
    for (const ColumnDef& c : t.columns)
        parts << sqlName(c.name) + u' ' + columnType(db.dialect(), c);
    return QStringLiteral("CREATE %1TABLE %2 (%3)")
        .arg(temporary ? QStringLiteral("TEMPORARY ") : QString(), sqlName(t.name), parts.join(QStringLiteral(", ")));
}

QList<TableDef> Schema::companyTables()
{
    return {
        table("SIRKET", {id(), txt("YILI", 4), txt("KODU", 5), txt("ADI", 15)}),
        table("USER", {id(), txt("KODU", 5), txt("ADI", 50), txt("SIFRESI", 50), col("SYSADMIN", T::SmallInt)}),
        table("YETKI", {id(), txt("MODUL", 5), txt("KODU", 50), txt("FORM", 50), col("LISTE", T::SmallInt),
                        col("EKLE", T::SmallInt), col("YENILE", T::SmallInt), col("SIL", T::SmallInt),
                        col("SEC", T::SmallInt), col("COGALT", T::SmallInt), col("YAZDIR", T::SmallInt),
                        col("DETAY", T::SmallInt), col("RAPOR", T::SmallInt)}),
    };
}

QList<TableDef> Schema::periodTables()
{
    QList<TableDef> t;
    // System tables.
    t << table("AYAR", {id(), txt("Bolum", 50), txt("Modul", 10), txt("Ayar", 100), txt("Deger", 250)});
    t << table("LOG", {{QStringLiteral("LOGID"), T::Id},
                       col("TARIH", T::Date),
                       txt("SAAT", 15),
                       txt("KULLANICI", 70),
                       txt("ISLEM", 50),
                       txt("TABLO", 100),
                       txt("KAYITNO", 50),
                       col("DEGISIKLIK", T::Memo)});
    t << table("RAPOR",
               QList<ColumnDef>{col("ID", T::Int), col("FISID", T::Int), txt("RAPORADI", 50), txt("RAPORICERIK", 50),
                                col("AKTIF", T::SmallInt), col("SIRA", T::Int), txt("MODUL", 1)} +
                   stamps());
    // Stock.
    t << table("DEPO", QList<ColumnDef>{id(), txt("KODU", 2), txt("ADI", 30)} + stamps());
    t << table("SGRUP", QList<ColumnDef>{id(), txt("KODU", 20), txt("ACIKLAMA", 100)} + stamps());
    t << table("STOK", QList<ColumnDef>{id(),
                                        txt("STOKKODU", 20),
                                        txt("STOKADI", 50),
                                        txt("GRUP", 20),
                                        txt("SIRA", 10),
                                        dec("KDVORAN", 0),
                                        txt("BIRIM", 5),
                                        txt("BARKOD", 30),
                                        txt("TIPI", 2),
                                        dec("AFIYAT", 2),
                                        dec("SFIYAT", 2),
                                        col("TARIH", T::Date),
                                        txt("DKODU1", 2),
                                        txt("DKODU2", 2),
                                        txt("SICILNO", 20),
                                        txt("BIRIM2", 5),
                                        txt("BIRIM3", 5),
                                        dec("KATSAYI", 0),
                                        dec("KATSAYI2", 0),
                                        dec("KATSAYI3", 0)} +
                           stamps());
    t << table("STOKFIS", QList<ColumnDef>{id(),
                                           col("TARIH", T::Date),
                                           txt("FISNO", 20),
                                           txt("ACIKLAMA", 250),
                                           txt("ISLEMTIPI", 10),
                                           txt("GDEPO", 2),
                                           txt("CDEPO", 2),
                                           txt("CARIKODU", 20),
                                           col("DTARIH", T::Date),
                                           txt("DNO", 20),
                                           dec("TUTAR", 4),
                                           dec("TUTARKDV", 4),
                                           dec("GTOPLAM", 2),
                                           dec("VergilerDahilToplam", 2),
                                           txt("YAZI", 150),
                                           txt("DURUM", 5),
                                           txt("KALEM", 50),
                                           txt("ADET", 50),
                                           txt("TESLIMALAN", 20),
                                           txt("TESLIMEDEN", 20),
                                           dec("IskontaOran", 2),
                                           dec("IskontaTutar", 2),
                                           dec("KDV0Tutar", 2),
                                           dec("KDV1Tutar", 2),
                                           dec("KDV8Tutar", 2),
                                           dec("KDV10Tutar", 2),
                                           dec("KDV18Tutar", 2),
                                           dec("KDV20Tutar", 2),
                                           col("KAYITZAMANI", T::DateTime)} +
                              stamps());
    t << table("STOKHAREKET", QList<ColumnDef>{id(),
                                               col("FISID", T::Int),
                                               txt("FISNO", 20),
                                               col("SiraNo", T::Int),
                                               col("TARIH", T::Date),
                                               txt("STOKKODU", 20),
                                               txt("CKODU", 20),
                                               txt("GDEPO", 2),
                                               txt("CDEPO", 2),
                                               dec("ADET", 4),
                                               dec("FIYAT", 4),
                                               dec("TUTAR", 4),
                                               txt("BIRIM", 5),
                                               txt("DURUM", 5),
                                               dec("KDVORAN", 0),
                                               dec("KDVTUTAR", 4),
                                               dec("KDVDahilTutar", 4),
                                               txt("ISLEM", 15),
                                               txt("TEDEN", 20),
                                               txt("TALAN", 20),
                                               txt("AYIR", 10),
                                               txt("SICIL_NO", 20),
                                               dec("E_GIREN", 4),
                                               dec("E_CIKAN", 4),
                                               dec("IskontaOran", 2),
                                               dec("IskontaTutar", 4)} +
                                  stamps());
    // Running cost per stock code and warehouse, kept by the costing module.
    // It also keeps what the lines moved in and out of the warehouse (quantities, amounts, and the
    // sum and count of the prices received), which the stock reports read instead of every line.
    t << table("STOKMALIYET",
               {id(), txt("STOKKODU", 20), txt("DEPO", 5), dec("MIKTAR", 4), dec("ORTMALIYET", 4), dec("SONFIYAT", 4),
                col("SONTARIH", T::Date), dec("GIRENADET", 4), dec("GIRENTUTAR", 4), dec("CIKANADET", 4),
                dec("CIKANTUTAR", 4), dec("GIRISFIYATTOPLAM", 4), col("GIRISFIYATSAYI", T::Int)});
    // Checkpoints of the costing: the state of a stock code's walk after one of its lines (the
    // warehouses' figures in DEPOLAR), so a change is costed from the last one before it.
    t << table("MALIYETNOKTA", {id(), txt("STOKKODU", 20), col("TARIH", T::Date), col("HAREKETID", T::Int),
                                col("SIRA", T::Int), dec("SONALIS", 4), col("DEPOLAR", T::Memo)});
    // Stock counts: a count of one warehouse on one day, and the quantities counted in it. An
    // approved count names the voucher (STOKFIS, type SAYIM) that booked its differences.
    t << table("SAYIM", QList<ColumnDef>{id(), txt("DEPO", 5), col("TARIH", T::Date), txt("GRUP", 20),
                                         txt("ACIKLAMA", 150), txt("DURUM", 10), col("FISID", T::Int)} +
                            stamps());
    t << table("SAYIMSATIR", {id(), col("SAYIMID", T::Int), txt("STOKKODU", 20), dec("SAYILAN", 4), dec("DEFTER", 4),
                              dec("FIYAT", 4)});
    // Par levels of a stock card in a warehouse: reorder at ASGARI (on hand at or below it), order
    // up to AZAMI. One row per card and warehouse.
    t << table("STOKSEVIYE", {id(), txt("STOKKODU", 20), txt("DEPO", 5), dec("ASGARI", 4), dec("AZAMI", 4),
                              txt("KULLANICI", 70), txt("SonTarihKullanici", 70)});
    // Products and recipes.
    t << table("URUN", QList<ColumnDef>{id(),
                                        txt("KODU", 20),
                                        txt("ADI", 50),
                                        txt("EKKOD", 15),
                                        dec("KDV", 0),
                                        dec("FIYAT", 2),
                                        dec("MALIYET", 4),
                                        dec("ORTALAMASATIS", 4),
                                        txt("GRUP", 20),
                                        txt("BIRIM", 8),
                                        txt("BIRIM2", 8),
                                        txt("BIRIM3", 8),
                                        dec("KATSAYI2", 0),
                                        dec("KATSAYI3", 0),
                                        txt("CDEPART", 20),
                                        col("HYERI", T::SmallInt),
                                        txt("TURU", 1),
                                        dec("HEDEFCOST", 4),
                                        col("AI", T::SmallInt),
                                        col("INDGRUP", T::SmallInt),
                                        txt("BARKOD", 25),
                                        txt("SIRA", 50),
                                        col("ODENMEZ", T::SmallInt),
                                        txt("GGRUP", 20),
                                        col("COSTYUZDE", T::SmallInt),
                                        dec("KALAN", 4),
                                        col("GOSTER", T::SmallInt),
                                        col("HLISTE", T::SmallInt),
                                        txt("YAZICI", 30),
                                        col("AcSaat", T::DateTime),
                                        col("KapatSaat", T::DateTime),
                                        col("RESIM", T::Blob),
                                        txt("RECETEVAR", 5)} +
                           stamps());
    t << table("UGRUP", QList<ColumnDef>{id(), txt("KODU", 20), txt("ADI", 50), col("RESIM", T::Blob)} + stamps());
    t << table("RECETE", {{QStringLiteral("RECETEID"), T::Id},
                          txt("URUNKODU", 20),
                          txt("STOKKODU", 20),
                          dec("ORAN", 4),
                          dec("FIRE", 4),
                          col("AKTARID", T::Int),
                          txt("XBIRIM", 10),
                          col("SARFDEPOID", T::Int),
                          dec("BMALIYET", 4),
                          dec("SONBMALIYET", 4),
                          col("CIHAZID", T::Int),
                          col("SUBEID", T::Int),
                          col("RECETEKATSAYISI", T::Float),
                          col("KDVORAN", T::SmallInt),
                          txt("SonTarihKullanici", 70),
                          col("MODU", T::Int)});
    t << table("ReceteYedek", {col("SiraNo", T::Int), col("FISID", T::Int), col("FISNO", T::Int), txt("STOKKODU", 20),
                               txt("STOKADI", 50), txt("BIRIM", 5), dec("ADET", 4), dec("FIYAT", 4), dec("TUTAR", 2),
                               col("KDVORAN", T::Int)});
    t << table("UOZELLIK",
               QList<ColumnDef>{id(), txt("ACIKLAMA", 50), txt("URUNKODU", 20), dec("EKFIYAT", 4)} + stamps());
    t << table("UGRUPOZELLIK",
               QList<ColumnDef>{id(), txt("ACIKLAMA", 50), txt("GRUPKODU", 20), dec("EKFIYAT", 4)} + stamps());
    t << table("URUNDEPT", {col("URUNID", T::Int), txt("DEPTKODU", 20)});
    t << table("URUNYAZICI", {txt("UrunKodu", 20), txt("Departman", 30), txt("YaziciAdi", 20)});
    t << table("URUNEKYAZICI", {txt("UrunKodu", 20), txt("Departman", 30), txt("YaziciAdi", 20), txt("Aciklama", 50)});
    t << table("URUNFIS", QList<ColumnDef>{id(), col("TARIH", T::Date), txt("ISLEMTURU", 20), col("FISNO", T::Int),
                                           txt("SAAT", 20), txt("NO", 20), txt("CDEPART", 20), txt("SDEPART", 20),
                                           txt("PKODU", 20), dec("TOPLAM", 2), txt("ACIKLAMA", 150)} +
                              stamps());
    t << table("URUNHAR", QList<ColumnDef>{id(), col("FISID", T::Int), col("FISNO", T::Int), col("TARIH", T::Date),
                                           txt("SAAT", 20), txt("NO", 20), txt("ISLEMTURU", 20), txt("CDEPART", 20),
                                           txt("SDEPART", 20), txt("KODU", 20), dec("ADET", 4), dec("FIYAT", 4),
                                           dec("TUTAR", 4), txt("PKODU", 20)} +
                              stamps());
    // Departments, vendors, personnel, revenue and sign groups.
    t << table("DEPARTMAN",
               QList<ColumnDef>{id(), txt("KODU", 20), txt("ADI", 50), txt("MUHKODU", 50), txt("TUR", 1),
                                col("YI", T::SmallInt), txt("GRUBU", 10), txt("GELIRGRUBU", 20),
                                col("ISLEMTURU", T::SmallInt), col("KDV", T::Float), col("ADISYON", T::SmallInt),
                                col("BANKET", T::SmallInt), col("Y1S", T::SmallInt), col("Y2S", T::SmallInt)} +
                   stamps());
    t << table("GELIRGRUP", {id(), txt("KODU", 20), txt("ADI", 50), col("KDV", T::SmallInt), txt("MUHHESAP1", 20),
                             txt("MUHHESAP2", 20), txt("MUHHESAP3", 20), txt("MUHHESAP4", 20), txt("KULLANICI", 70),
                             col("TARIH", T::Date), txt("SonTarihKullanici", 70), col("MODU", T::Int)});
    t << table("TABELAGRUP",
               {id(), txt("ACIKLAMA", 30), col("SABAH", T::Float), col("OGLEN", T::Float), col("AKSAM", T::Float)});
    t << table("SATICI", QList<ColumnDef>{id(), txt("KODU", 20), txt("UNVANI", 150), txt("ADRES", 150), txt("V_NO", 50),
                                          txt("V_DAIRE", 100), txt("TEL", 20), txt("FAX", 20), txt("YETKILI", 30),
                                          txt("MUH_KODU", 30)} +
                             stamps());
    t << table("SATCISL",
               QList<ColumnDef>{id(), txt("KODU", 20), col("TARIH", T::Date), col("FISID", T::Int), txt("DEPT", 20),
                                txt("ENO", 50), dec("BORC", 2), dec("ALACAK", 2), txt("ACIKLAMA", 50),
                                col("KAYITZAMANI", T::DateTime)} +
                   stamps());
    t << table("PERSONEL",
               QList<ColumnDef>{id(), txt("KODU", 20), txt("ADISOYADI", 100), txt("ADRES", 100), txt("TEL", 20),
                                txt("DEPARTMAN", 20), txt("GOREVI", 20), txt("SICILNO", 20), dec("KREDILIMITI", 4),
                                txt("ACIKLAMA", 150), txt("KARTNO", 20), txt("MUHKODU", 30),
                                col("INDORAN", T::SmallInt), txt("KARTTURU", 20), txt("MAIL", 100)} +
                   stamps());
    t << table("PERSISL",
               QList<ColumnDef>{id(), txt("KODU", 20), col("TARIH", T::Date), col("FISID", T::Int), txt("DEPT", 20),
                                txt("ENO", 20), dec("BORC", 4), dec("ALACAK", 4), txt("ACIKLAMA", 50)} +
                   stamps());
    // Tables of the point-of-sale program: only the columns this program reads, plus what makes
    // the demo's sales meaningful.
    t << table("ADISYON", {id(), txt("DEPKODU", 20), col("TARIH", T::Date), dec("TUTAR", 2)});
    t << table("A_Adisyon", {id(), txt("DEPKODU", 20), col("TARIH", T::Date), dec("TUTAR", 2)});
    t << table("B_Rez", {id(), txt("DEPARTMAN", 20), col("TARIH", T::Date), txt("ACIKLAMA", 100)});
    t << table("A_AdsSatir", {id(), col("ADISYONID", T::Int), txt("URUNKODU", 20), dec("ADET", 4), dec("FIYAT", 4),
                              col("TARIH", T::Date)});
    t << table("A_Yazicilar", {id(), txt("Adi", 30)});
    t << table("TABELAKISI", {id(), txt("ACIKLAMA", 30)});
    return t;
}

QList<IndexDef> Schema::periodIndexes()
{
    return {
        // Every costing rewrite of a line moves an entry in each index of STOKHAREKET, so it keeps
        // few. The covering index serves the costing's walk of one stock code without touching the
        // table's rows, and also every look-up by stock code (a balance, the movements of a card).
        ix("IX_STOKHAREKET_MALIYET", "STOKHAREKET",
           "STOKKODU, TARIH, ID, GDEPO, CDEPO, ADET, FIYAT, KDVORAN, DURUM, ISLEM, FISID, TUTAR"),
        ix("IX_STOKHAREKET_FIS", "STOKHAREKET", "FISID"),
        ix("IX_STOKHAREKET_TARIH", "STOKHAREKET", "TARIH"),
        ix("IX_STOKFIS_TARIH", "STOKFIS", "TARIH"),
        // Every voucher save and the number field check the voucher number; the voucher list sorts
        // by vendor or warehouse and reads its first page from these.
        ix("IX_STOKFIS_FISNO", "STOKFIS", "FISNO"),
        ix("IX_STOKFIS_CARIID", "STOKFIS", "CARIKODU, ID"),
        ix("IX_STOKFIS_GDEPO", "STOKFIS", "GDEPO, ID"),
        ix("IX_STOKFIS_CDEPO", "STOKFIS", "CDEPO, ID"),
        ix("IX_STOK_KODU", "STOK", "STOKKODU"),
        ix("IX_STOK_GRUP", "STOK", "GRUP"),
        ix("IX_STOKMALIYET", "STOKMALIYET", "STOKKODU, DEPO"),
        ix("IX_MALIYETNOKTA", "MALIYETNOKTA", "STOKKODU, TARIH, HAREKETID"),
        ix("IX_URUN_KODU", "URUN", "KODU"),
        ix("IX_URUNHAR_TARIH", "URUNHAR", "TARIH"),
        ix("IX_URUNHAR_FIS", "URUNHAR", "FISID"),
        ix("IX_URUNHAR_KODU", "URUNHAR", "KODU"),
        // Product vouchers: the number check and proposal of every save, the list's month and dates.
        ix("IX_URUNFIS_FISNO", "URUNFIS", "FISNO"),
        ix("IX_URUNFIS_TARIH", "URUNFIS", "TARIH"),
        ix("IX_RECETE_URUN", "RECETE", "URUNKODU"),
        ix("IX_RECETE_STOK", "RECETE", "STOKKODU"),
        ix("IX_AYAR", "AYAR", "Bolum, Ayar"),
        ix("IX_RAPOR_ADI", "RAPOR", "RAPORADI"),
        ix("IX_ADSSATIR_URUN", "A_AdsSatir", "URUNKODU"),
        // An account is read by its owner in dated order: the manual lines with their amounts
        // (the balance is summed from the index alone) and the vouchers. GTOPLAM stays out of
        // every index: costing rewrites it, and on PostgreSQL an unindexed column is rewritten in
        // place.
        ix("IX_SATCISL_KODU", "SATCISL", "KODU, TARIH, KAYITZAMANI, ID, BORC, ALACAK"),
        ix("IX_PERSISL_KODU", "PERSISL", "KODU, TARIH, BORC, ALACAK"),
        ix("IX_STOKFIS_CARI", "STOKFIS", "CARIKODU, ISLEMTIPI, TARIH"),
        // Counts: a warehouse's counts by date, a count's lines, the count of a voucher.
        ix("IX_SAYIM_DEPO", "SAYIM", "DEPO, TARIH"),
        ix("IX_SAYIM_FIS", "SAYIM", "FISID"),
        ix("IX_SAYIMSATIR_SAYIM", "SAYIMSATIR", "SAYIMID, STOKKODU"),
    };
}

QList<IndexDef> Schema::uniqueIndexes()
{
    return {
        ix("UX_DEPO_KODU", "DEPO", "KODU"),
        ix("UX_SGRUP_KODU", "SGRUP", "KODU"),
        ix("UX_STOK_STOKKODU", "STOK", "STOKKODU"),
        ix("UX_RAPOR_ID", "RAPOR", "ID"),
        ix("UX_RAPOR_FISID", "RAPOR", "FISID"),
        ix("UX_AYAR", "AYAR", "Bolum, Modul, Ayar"),
        ix("UX_DEPARTMAN_KODU", "DEPARTMAN", "KODU"),
        ix("UX_SATICI_KODU", "SATICI", "KODU"),
        ix("UX_PERSONEL_KODU", "PERSONEL", "KODU"),
        ix("UX_GELIRGRUP_KODU", "GELIRGRUP", "KODU"),
        ix("UX_TABELAGRUP_ACIKLAMA", "TABELAGRUP", "ACIKLAMA"),
        ix("UX_URUN_KODU", "URUN", "KODU"),
        ix("UX_UGRUP_KODU", "UGRUP", "KODU"),
    };
}

QList<IndexDef> Schema::voucherNumberIndexes()
{
    return {
        {QStringLiteral("UX_STOKFIS_FISNO"), QStringLiteral("STOKFIS"), QStringLiteral("FISNO"),
         QStringLiteral("ISLEMTIPI <> 'URETIM'")},
        {QStringLiteral("UX_URUNFIS_FISNO"), QStringLiteral("URUNFIS"), QStringLiteral("FISNO")},
    };
}

QStringList Schema::createVoucherNumberIndexes(Database& db)
{
    QStringList made;
    for (const IndexDef& i : voucherNumberIndexes()) {
        const bool present =
            db.dialect().isPostgres()
                ? db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() "
                                           "AND lower(indexname) = lower(:n)"),
                            {{QStringLiteral("n"), i.name}})
                          .toInt() > 0
                : db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = :n"),
                            {{QStringLiteral("n"), i.name}})
                          .toInt() > 0;
        if (present)
            continue;
        const QString covered =
            i.columns + QStringLiteral(" IS NOT NULL") + (i.where.isEmpty() ? QString() : QStringLiteral(" AND ") + i.where);
        const bool twice = db.exec(QStringLiteral("SELECT 1 FROM %1 WHERE %2 GROUP BY %3 HAVING COUNT(*) > 1 LIMIT 1")
                                       .arg(i.table, covered, i.columns))
                               .next();
        if (twice)
            continue;
        db.exec(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)%4")
                    .arg(i.name, i.table, i.columns,
                         i.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + i.where));
        made << i.name;
    }
    return made;
}

int Schema::installedVersion(Database& db)
{
    if (!db.tableExists(QStringLiteral("SCHEMA_VERSION")))
        return 0;
    return db.scalar(QStringLiteral("SELECT VERSION FROM SCHEMA_VERSION")).toInt();
}

void Schema::ensureCompany(Database& db)
{
    Transaction tx(db);
    lockSchema(db);
    ensureVersionTable(db);
    createMissing(db, companyTables());
    if (installedVersion(db) < currentVersion)
        setVersion(db, currentVersion);
    tx.commit();
}

void Schema::ensurePeriod(Database& db)
{
    Transaction tx(db);
    lockSchema(db);
    ensureVersionTable(db);
    createMissing(db, periodTables());
    const int installed = installedVersion(db);
    // Columns later steps' indexes name come first (version 16: when a row was entered).
    if (installed >= 1 && installed < 16)
        for (const char* table : {"SATCISL", "STOKFIS"})
            addMissingColumn(db, QLatin1String(table), QStringLiteral("KAYITZAMANI"), db.dialect().dateTime());
    if (installed < 1) {
        for (const IndexDef& i : periodIndexes())
            db.exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(i.name, i.table, i.columns));
    }
    // Version 2 added the covering costing index; version 12 rebuilds it with the amount (below).
    if (installed < 3 && db.dialect().isPostgres()) {
        // The costing rewrites the totals of every voucher whose lines it reprices; none of them is
        // indexed, so PostgreSQL can rewrite the row in place ("HOT") when its page has room. The
        // fill factor applies to pages written from now on.
        db.exec(QStringLiteral("ALTER TABLE STOKFIS SET (fillfactor = 85)"));
    }
    if (installed >= 1 && installed < 4) {
        // The covering costing index starts with the stock code and holds both warehouses: these
        // served nothing it does not, and made up most of a PostgreSQL full rebuild's writes.
        for (const char* name : {"IX_STOKHAREKET_STOK", "IX_STOKHAREKET_GDEPO", "IX_STOKHAREKET_CDEPO"})
            db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(name)));
    }
    // Version 6 adds the codes of departments, vendors, personnel, revenue and sign groups to the
    // unique indexes (each created once, and only where no code is there twice).
    if (installed < 6)
        createUniqueIndexes(db);
    if (installed >= 1 && installed < 6) {
        for (const IndexDef& i : periodIndexes())
            if (i.name == QLatin1String("IX_SATCISL_KODU") || i.name == QLatin1String("IX_PERSISL_KODU") ||
                i.name == QLatin1String("IX_STOKFIS_CARI"))
                db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(i.name, i.table, i.columns));
    }
    // Version 7 adds the codes of products and product groups; an older period took them with the
    // step above.
    if (installed == 6)
        createUniqueIndexes(db);
    // Version 8: the voucher list's "Listeleme" columns and the voucher number, indexed.
    if (installed >= 1 && installed < 8)
        for (const char* name : {"IX_STOKFIS_FISNO", "IX_STOKFIS_CARIID", "IX_STOKFIS_GDEPO", "IX_STOKFIS_CDEPO"})
            for (const IndexDef& i : periodIndexes())
                if (i.name == QLatin1String(name))
                    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(i.name, i.table, i.columns));
    // Version 9: product voucher numbers and dates, indexed.
    if (installed >= 1 && installed < 9)
        for (const char* name : {"IX_URUNFIS_FISNO", "IX_URUNFIS_TARIH"})
            for (const IndexDef& i : periodIndexes())
                if (i.name == QLatin1String(name))
                    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(i.name, i.table, i.columns));
    // Version 10: stock counts (their tables are created above with every missing table).
    if (installed >= 1 && installed < 10)
        for (const IndexDef& i : periodIndexes())
            if (i.table == QLatin1String("SAYIM") || i.table == QLatin1String("SAYIMSATIR"))
                db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(i.name, i.table, i.columns));
    // Version 11: the recipe costing rewrites the costs of every recipe line; none of them is
    // indexed, so with room on the page PostgreSQL rewrites the line in place ("HOT") instead of
    // adding an entry to each of the table's indexes.
    // The recipe list pages through every line in Turkish order of the product code: an index in
    // that order lets PostgreSQL read the first page instead of sorting all lines for it.
    if (installed < 11 && db.dialect().isPostgres()) {
        db.exec(QStringLiteral("ALTER TABLE RECETE SET (fillfactor = 85)"));
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS IX_RECETE_URUN_TR ON RECETE "
                               "(URUNKODU COLLATE \"tr-TR-x-icu\", RECETEID)"));
    }
    // Version 12: the cost table keeps what the lines moved in and out of each warehouse, filled
    // here from the lines as the costing left them; the costing's walk reads the amount from its
    // covering index.
    if (installed >= 1 && installed < 12) {
        addMissingColumns(db, QStringLiteral("STOKMALIYET"));
        fillMovedTotals(db);
        db.exec(QStringLiteral("DROP INDEX IF EXISTS IX_STOKHAREKET_MALIYET"));
        for (const IndexDef& i : periodIndexes())
            if (i.name == QLatin1String("IX_STOKHAREKET_MALIYET"))
                db.exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(i.name, i.table, i.columns));
    }
    // Version 13: the database refuses a voucher number used twice (a writer without the
    // program's number lock, an import racing another), where the stored numbers allow it;
    // "zoltavik-cli db check" lists the numbers kept twice and makes the index once they are mended.
    if (installed < 13)
        createVoucherNumberIndexes(db);
    // Version 14: the costing's checkpoints (their table is created above with every missing
    // table), the triggers that keep them true whoever writes the lines, and, for a period with
    // lines, the checkpoints themselves from one walk of the lines (nothing else is written).
    if (installed < 14) {
        for (const IndexDef& i : periodIndexes())
            if (i.table == QLatin1String("MALIYETNOKTA"))
                db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(i.name, i.table, i.columns));
        stock::installCheckpointTriggers(db);
        if (installed >= 1)
            stock::fillCheckpoints(db);
    }
    // Version 15: par levels (the table is created above with every missing table), one row per
    // stock card and warehouse. A new table holds no twins, so its unique index is made at once.
    if (installed < 15)
        db.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS UX_STOKSEVIYE ON STOKSEVIYE (STOKKODU, DEPO)"));
    // Version 16: a vendor's manual movements and vouchers keep when they were entered
    // (KAYITZAMANI), so the lines of one day stand in the account in the order they were entered.
    // Older rows stay empty and count as entered at the start of their day.
    if (installed >= 1 && installed < 16) {
        db.exec(QStringLiteral("DROP INDEX IF EXISTS IX_SATCISL_KODU"));
        for (const IndexDef& i : periodIndexes())
            if (i.name == QLatin1String("IX_SATCISL_KODU"))
                db.exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(i.name, i.table, i.columns));
    }
    // Version 17: an additional printer's description holds the 50 characters its entry box takes.
    // SQLite keeps any length in a VARCHAR column; PostgreSQL widens it in place.
    if (installed >= 1 && installed < 17 && db.dialect().isPostgres())
        db.exec(QStringLiteral("ALTER TABLE URUNEKYAZICI ALTER COLUMN Aciklama TYPE VARCHAR(50)"));
    // Later upgrade steps go here: if (installed < 18) { ... }
    if (installed < currentVersion)
        setVersion(db, currentVersion);
    tx.commit();
}

} // namespace zs
