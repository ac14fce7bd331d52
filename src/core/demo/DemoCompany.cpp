/*
 * Fills an empty period database with a demo restaurant, built from a DemoPlan and the fixed
 * catalog lists. Inserter writes rows with positional parameters: either in multi-row statements
 * of up to 200 rows, or one at a time when the new ID is needed. The write functions add stock
 * cards, parties, definitions and products with recipes, recording each table's row count in
 * ctx.rows. fillDemoCompany runs these, then the vouchers, the daily automatic production and the
 * costing, all in one period transaction. Only after that does it add the cashier user to the
 * company database.
 */
#include "demo/DemoCompany.h"

#include "db/SqlNames.h"
#include "db/DbError.h"
#include "demo/DemoCatalog.h"
#include "demo/DemoWriter.h"
#include "product/ProductCost.h"
#include "production/AutoProduction.h"
#include "production/ProductionVoucher.h"
#include "services/Permissions.h"
#include "stock/StockCosting.h"
#include "stock/StockPrices.h"

#include <QDateTime>
#include <QLocale>

#include <tuple>

namespace zs::demo {

namespace {
// The number of rows that one batched INSERT statement carries.
constexpr int batchRows = 200;
}

// The one-row statement is always prepared; the 200-row batch statement is prepared only when no
// ID is wanted. An Inserter that returns IDs therefore executes one statement per row.
Inserter::Inserter(Database& db, const QString& table, const QStringList& columns, bool returningId)
    : m_db(db), m_table(table), m_columns(columns), m_returning(returningId)
{
    m_single = db.prepare(sql(1) + (returningId ? QStringLiteral(" RETURNING ID") : QString()));
    if (!returningId)
        m_batch = db.prepare(sql(batchRows));
}

// With columns A,B and rows = 2 this gives "INSERT INTO T (A,B) VALUES (?,?),(?,?)"; a column
// named NO is written quoted through sqlColumn.
QString Inserter::sql(int rows) const
{
    QStringList names, marks;
    for (const QString& c : m_columns) {
        names << sqlColumn(c);
        marks << QStringLiteral("?");
    }
    const QString row = u'(' + marks.join(u',') + u')';
    QStringList values;
    for (int i = 0; i < rows; ++i)
        values << row;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(m_table, names.join(u','), values.join(u','));
}

// Placeholders are numbered straight through the rows, so column c of row r binds at r ×
// columnCount + c. Each row must hold exactly one value per column.
void Inserter::bind(QSqlQuery& query, const QList<QVariantList>& rows)
{
    // A null QString would be stored as NULL; the program writes empty text. NULL is asked for
    // with an empty QVariant.
    int position = 0;
    for (const QVariantList& values : rows) {
        Q_ASSERT(values.size() == m_columns.size());
        for (const QVariant& v : values) {
            const bool nullText = v.typeId() == QMetaType::QString && v.toString().isNull();
            query.bindValue(position++, nullText ? QVariant(QStringLiteral("")) : v);
        }
    }
}

// Returns the new ID only when built with returningId, otherwise 0. m_count counts every call,
// including rows still pending. With 450 rows the batch runs at the 200th and 400th calls, leaving
// 50 for finish().
int Inserter::insert(const QVariantList& values)
{
    ++m_count;
    if (!m_returning) {
        m_pending << values;
        if (m_pending.size() == batchRows) {
            bind(m_batch, m_pending);
            m_db.execPrepared(m_batch);
            m_pending.clear();
        }
        return 0;
    }
    bind(m_single, {values});
    m_db.execPrepared(m_single);
    // The RETURNING row must be read before finish() releases the result, so the same prepared
    // query can be executed again.
    if (!m_single.next())
        throw DbError(QStringLiteral("Yeni kaydın numarası okunamadı."), m_single.lastQuery());
    const int id = m_single.value(0).toInt();
    m_single.finish();
    return id;
}

// Must be called last, or up to 199 pending rows are never written; the leftover rows get a
// statement sized to their count. It returns the total of insert() calls, which callers store as
// the table's row count. A second call finds nothing pending and writes nothing.
int Inserter::finish()
{
    if (m_pending.isEmpty())
        return m_count;
    QSqlQuery rest = m_db.prepare(sql(int(m_pending.size())));
    bind(rest, m_pending);
    m_db.execPrepared(rest);
    m_pending.clear();
    return m_count;
}

namespace {

QString text(const char* s) { return QString::fromUtf8(s); }

// Does nothing when a user with the cashier code exists, so a repeated run adds no second user.
void writeCashier(Database& company)
{
    const QString code = QString::fromLatin1(demoCashierCode);
    if (company.scalar(QStringLiteral("SELECT COUNT(*) FROM \"USER\" WHERE KODU = :k"), {{QStringLiteral("k"), code}}).toInt() > 0)
        return;
    company.exec(QStringLiteral("INSERT INTO \"USER\" (KODU, ADI, SIFRESI, SYSADMIN) VALUES (:k, :a, :s, 0)"),
                 {{QStringLiteral("k"), code}, {QStringLiteral("a"), QStringLiteral("Kasiyer")},
                  {QStringLiteral("s"), QString::fromLatin1(demoCashierPassword)}});
    // The cashier looks up stock and products; definitions and everything else stay closed.
    const QMap<QString, QStringList> rights{{QStringLiteral("Stok"), {QStringLiteral("LISTE"), QStringLiteral("SEC")}},
                                            {QStringLiteral("Urun"), {QStringLiteral("LISTE")}}};
    QStringList columns{QStringLiteral("MODUL"), QStringLiteral("KODU"), QStringLiteral("FORM")};
    // The column list and each row's 1/0 flags both follow Permissions::actions() in the same
    // order, which keeps every flag under its own column. Each module in rights becomes one YETKI
    // row.
    columns << Permissions::actions();
    Inserter yetki(company, QStringLiteral("YETKI"), columns);
    for (auto it = rights.cbegin(); it != rights.cend(); ++it) {
        QVariantList values{QStringLiteral("B"), code, it.key()};
        for (const QString& action : Permissions::actions())
            values << (it.value().contains(action) ? 1 : 0);
        yetki.insert(values);
    }
    yetki.finish();
}

// Warehouse 03 prints to Bar and 04 to Pastane; every other warehouse, including the kitchen's,
// prints to Mutfak.
QString printerOf(const QString& warehouse)
{
    if (warehouse == QLatin1String("03")) return QStringLiteral("Bar");
    if (warehouse == QLatin1String("04")) return QStringLiteral("Pastane");
    return QStringLiteral("Mutfak");
}

// Departments that sell a product: the restaurant and the terrace everything, the bar its drinks
// and starters, the take-away the main dishes, the banquet hall its set menu.
QStringList sellingDepartments(const PlanProduct& p)
{
    // Every product is sold in 01 and 03. A product from warehouse 03 or group 02 is also sold in
    // 02. A group 04 product that is not on the banquet list gets 01, 03 and 20.
    QStringList d{QStringLiteral("01")};
    if (p.warehouse == QLatin1String("03") || p.group == QLatin1String("02"))
        d << QStringLiteral("02");
    d << QStringLiteral("03");
    static const QStringList banquet{QStringLiteral("Mercimek Çorbası"), QStringLiteral("Çoban Salata"),
                                     QStringLiteral("Izgara Köfte"), QStringLiteral("Sütlaç"), QStringLiteral("Su"),
                                     QStringLiteral("Çay")};
    if (banquet.contains(p.name))
        d << QStringLiteral("04");
    if (QStringList{QStringLiteral("01"), QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06")}.contains(p.group) ||
        p.name == QLatin1String("Kola") || p.name == QLatin1String("Ayran"))
        d << QStringLiteral("20");
    return d;
}

void writeStockCards(DemoContext& ctx)
{
    const QString stamp = ctx.stamp(ctx.plan.start);
    Inserter depo(ctx.db, QStringLiteral("DEPO"), {QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("KULLANICI"), QStringLiteral("MODU")});
    for (const catalog::NamedCode& w : catalog::warehouses())
        depo.insert({text(w.code), text(w.name), stamp, 0});
    Inserter sgrup(ctx.db, QStringLiteral("SGRUP"), {QStringLiteral("KODU"), QStringLiteral("ACIKLAMA"), QStringLiteral("KULLANICI"), QStringLiteral("MODU")});
    for (const catalog::StockGroup& g : catalog::stockGroups())
        sgrup.insert({text(g.code), text(g.name), stamp, 0});
    Inserter stok(ctx.db, QStringLiteral("STOK"),
                  QStringLiteral("STOKKODU,STOKADI,GRUP,SIRA,KDVORAN,BIRIM,BARKOD,TIPI,AFIYAT,SFIYAT,TARIH,DKODU1,DKODU2,"
                                 "SICILNO,BIRIM2,BIRIM3,KATSAYI,KATSAYI2,KATSAYI3,KULLANICI,SonTarihKullanici,MODU")
                      .split(u','));
    int n = 0;
    for (const PlanStock& s : ctx.plan.stocks) {
        // Only stock groups 10 to 12 get barcodes, compared as text, which works for two-character
        // codes. n counts only those items, so the first gets 4711000 + 37 = 4711037, padded to
        // "04711037", giving "8690004711037".
        const QString barcode = s.group >= QLatin1String("10") && s.group <= QLatin1String("12")
                                    ? QStringLiteral("86900%1").arg(4711000 + 37 * ++n, 8, 10, QLatin1Char('0'))
                                    : blank();
        // An item with no average cost is valued at its last price. The last price goes to AFIYAT
        // and the valuation to SFIYAT.
        const Amount valuation = s.avgCost.isZero() ? s.lastPrice : s.avgCost;
        stok.insert({s.code, s.name, s.group, s.sira, s.vatRate, s.unit, barcode, QStringLiteral("S"), num(s.lastPrice, 2),
                     num(valuation, 2), ctx.plan.start, blank(), blank(), blank(), blank(), blank(), 0, 0, 0,
                     stamp, blank(), 0});
    }
    // Each table's row count comes from finish(), after the last rows are written.
    ctx.rows[QStringLiteral("DEPO")] = depo.finish();
    ctx.rows[QStringLiteral("SGRUP")] = sgrup.finish();
    ctx.rows[QStringLiteral("STOK")] = stok.finish();
}

void writeParties(DemoContext& ctx)
{
    const QString stamp = ctx.stamp(ctx.plan.start);
    Inserter satici(ctx.db, QStringLiteral("SATICI"),
                    QStringLiteral("KODU,UNVANI,ADRES,V_NO,V_DAIRE,TEL,FAX,YETKILI,MUH_KODU,KULLANICI,MODU").split(u','));
    // n numbers the vendors' accounting codes in catalog order: 320.01.001, 320.01.002 and so on.
    int n = 0;
    for (const catalog::Vendor& v : catalog::vendors())
        satici.insert({text(v.code), text(v.name), text(v.address), text(v.taxNumber), text(v.taxOffice), text(v.phone),
                       blank(), text(v.contact), QStringLiteral("320.01.%1").arg(++n, 3, 10, QLatin1Char('0')), stamp, 0});
    Inserter personel(ctx.db, QStringLiteral("PERSONEL"),
                      QStringLiteral("KODU,ADISOYADI,ADRES,TEL,DEPARTMAN,GOREVI,SICILNO,KREDILIMITI,ACIKLAMA,KARTNO,MUHKODU,"
                                     "INDORAN,KARTTURU,MAIL,KULLANICI,MODU")
                          .split(u','));
    n = 0;
    for (const catalog::Person& p : catalog::personnel()) {
        ++n;
        const QString name = text(p.name);
        // The first word of the name is lower-cased with Turkish rules, so "I" becomes "ı" and "İ"
        // becomes "i".
        const QString mail = QLocale(QLocale::Turkish).toLower(name.section(u' ', 0, 0)) + QStringLiteral("@zoltavikrestoran.com.tr");
        // For the first person (n = 1) the phone is "0532 410 11 23", the register number SGK-1041
        // and the card K7001. The first two people get a credit limit of 20000 and a discount of
        // 20; everyone else gets 5000 and 10.
        personel.insert({text(p.code), name, QStringLiteral("İstanbul"), QStringLiteral("0532 410 %1 %2").arg(10 + n).arg(20 + 3 * n),
                         text(p.department), text(p.position), QStringLiteral("SGK-%1").arg(1040 + n), num(n <= 2 ? 20000.0 : 5000.0, 4),
                         blank(), QStringLiteral("K%1").arg(7000 + n), QStringLiteral("335.01.%1").arg(n, 3, 10, QLatin1Char('0')),
                         n <= 2 ? 20 : 10, QStringLiteral("Personel"), mail, stamp, 0});
    }
    ctx.rows[QStringLiteral("SATICI")] = satici.finish();
    ctx.rows[QStringLiteral("PERSONEL")] = personel.finish();
}

void writeDefinitions(DemoContext& ctx)
{
    const QString stamp = ctx.stamp(ctx.plan.start);
    Inserter gelir(ctx.db, QStringLiteral("GELIRGRUP"),
                   QStringLiteral("KODU,ADI,KDV,MUHHESAP1,MUHHESAP2,MUHHESAP3,MUHHESAP4,KULLANICI,TARIH,MODU").split(u','));
    const QList<std::tuple<const char*, const char*, int>> revenue{
        {"11", "Yiyecek Satışları", 10}, {"12", "Alkolsüz İçecek Satışları", 10}, {"13", "Genel Satışlar", 10},
        {"14", "Alkollü İçecek Satışları", 20}};
    // Accounts are built from the code and the VAT: group 14 at 20% gets 600.01.14, 391.01.20 and
    // 610.01.14.
    for (const auto& [code, name, vat] : revenue)
        gelir.insert({text(code), text(name), vat, QStringLiteral("600.01.%1").arg(text(code)), QStringLiteral("391.01.%1").arg(vat),
                      QStringLiteral("610.01.%1").arg(text(code)), blank(), stamp, ctx.plan.start, 0});
    Inserter dept(ctx.db, QStringLiteral("DEPARTMAN"),
                  QStringLiteral("KODU,ADI,MUHKODU,TUR,YI,GRUBU,GELIRGRUBU,ISLEMTURU,KDV,ADISYON,BANKET,Y1S,Y2S,KULLANICI,MODU").split(u','));
    const QList<std::tuple<const char*, const char*, bool>> departments{
        {"01", "Restoran", false}, {"02", "Bar", false}, {"03", "Teras", false}, {"04", "Banket Salonu", true}, {"20", "Paket Servis", false}};
    // The banquet department has BANKET 1 and ADISYON 0; every other department has the opposite.
    // Every department points to revenue group 13 at 10% VAT.
    for (const auto& [code, name, banquet] : departments)
        dept.insert({text(code), text(name), QStringLiteral("600.02.%1").arg(text(code)), QStringLiteral("B"), 1, blank(),
                     QStringLiteral("13"), 0, 10.0, banquet ? 0 : 1, banquet ? 1 : 0, 0, 0, stamp, 0});
    Inserter tabela(ctx.db, QStringLiteral("TABELAGRUP"), {QStringLiteral("ACIKLAMA"), QStringLiteral("SABAH"), QStringLiteral("OGLEN"), QStringLiteral("AKSAM")});
    tabela.insert({QStringLiteral("Kahvaltı"), 1.0, 0.0, 0.0});
    tabela.insert({QStringLiteral("Öğle Menüsü"), 0.0, 1.0, 0.0});
    tabela.insert({QStringLiteral("Akşam Menüsü"), 0.0, 0.0, 1.0});
    tabela.insert({QStringLiteral("Tüm Gün"), 1.0, 1.0, 1.0});
    Inserter kisi(ctx.db, QStringLiteral("TABELAKISI"), {QStringLiteral("ACIKLAMA")});
    for (const char* s : {"Öğle Menüsü", "Akşam Menüsü", "Öğle Menüsü"})
        kisi.insert({text(s)});
    Inserter printers(ctx.db, QStringLiteral("A_Yazicilar"), {QStringLiteral("Adi")});
    for (const char* s : {"Mutfak", "Bar", "Pastane", "Izgara", "Kasa"})
        printers.insert({text(s)});
    ctx.rows[QStringLiteral("GELIRGRUP")] = gelir.finish();
    ctx.rows[QStringLiteral("DEPARTMAN")] = dept.finish();
    ctx.rows[QStringLiteral("TABELAGRUP")] = tabela.finish();
    ctx.rows[QStringLiteral("TABELAKISI")] = kisi.finish();
    ctx.rows[QStringLiteral("A_Yazicilar")] = printers.finish();
}

void writeProducts(DemoContext& ctx)
{
    const QString stamp = ctx.stamp(ctx.plan.start);
    Inserter ugrup(ctx.db, QStringLiteral("UGRUP"), {QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("KULLANICI"), QStringLiteral("MODU")});
    for (const catalog::NamedCode& g : catalog::productGroups())
        ugrup.insert({text(g.code), text(g.name), stamp, 0});
    Inserter urun(ctx.db, QStringLiteral("URUN"),
                  QStringLiteral("KODU,ADI,EKKOD,KDV,FIYAT,MALIYET,ORTALAMASATIS,GRUP,BIRIM,BIRIM2,BIRIM3,KATSAYI2,KATSAYI3,"
                                 "CDEPART,HYERI,TURU,HEDEFCOST,AI,INDGRUP,BARKOD,SIRA,ODENMEZ,GGRUP,COSTYUZDE,KALAN,GOSTER,"
                                 "HLISTE,YAZICI,RECETEVAR,AcSaat,KapatSaat,KULLANICI,MODU")
                      .split(u','),
                  true);
    Inserter recete(ctx.db, QStringLiteral("RECETE"),
                    QStringLiteral("URUNKODU,STOKKODU,ORAN,FIRE,AKTARID,XBIRIM,SARFDEPOID,BMALIYET,SONBMALIYET,CIHAZID,SUBEID,"
                                   "RECETEKATSAYISI,KDVORAN,SonTarihKullanici,MODU")
                        .split(u','));
    Inserter urundept(ctx.db, QStringLiteral("URUNDEPT"), {QStringLiteral("URUNID"), QStringLiteral("DEPTKODU")});
    Inserter yazici(ctx.db, QStringLiteral("URUNYAZICI"), {QStringLiteral("UrunKodu"), QStringLiteral("Departman"), QStringLiteral("YaziciAdi")});
    Inserter ekYazici(ctx.db, QStringLiteral("URUNEKYAZICI"),
                      {QStringLiteral("UrunKodu"), QStringLiteral("Departman"), QStringLiteral("YaziciAdi"), QStringLiteral("Aciklama")});
    // Cleared and then appended in plan.products order, so productCost[i] is the cost of
    // plan.products[i].
    ctx.productCost.clear();
    // What the product card writes for a new product into the columns only the tills use.
    const QDateTime allDay(QDate(1900, 1, 2), QTime(0, 0));
    for (const PlanProduct& p : ctx.plan.products) {
        // Recipe lines are costed at the stock items' valuation price, the product at their sum.
        Amount cost;
        QList<QVariantList> lines;
        for (const PlanRecipeLine& r : p.recipe) {
            const PlanStock& s = ctx.plan.stocks[r.stock];
            // The unit cost is rounded to 4 places, waste is charged like quantity, and each line
            // is rounded before it is summed. For example, 0.150 + 0.010 at 200.0000 gives a line
            // of 32.0000.
            const Amount unitCost = (s.avgCost.isZero() ? s.lastPrice : s.avgCost).rounded(4);
            const Amount lineCost = (Amount::fromDouble(r.quantity) + Amount::fromDouble(r.waste)) * unitCost;
            cost += lineCost.rounded(4);
            lines << QVariantList{p.code, s.code, num(r.quantity, 4), num(r.waste, 4), 0, s.unit, 0, num(unitCost, 4),
                                  num(lineCost, 4), 0, 0, 0.0, s.vatRate, blank(), 0};
        }
        ctx.productCost << cost;
        // VAT 20 gives type 1, VAT 1 gives type 2 and anything else gives 0; the type is stored as
        // text.
        const int turu = p.vatRate == 20 ? 1 : p.vatRate == 1 ? 2 : 0;
        // Dishes are sold by the portion, drinks by the piece.
        const QString unit = p.warehouse == QLatin1String("03") ? QStringLiteral("ADET") : QStringLiteral("Pors");
        // The returned ID links the departments below. The target cost is 30% of the sale price,
        // and the sale price also fills ORTALAMASATIS.
        const int id = urun.insert({p.code, p.name, blank(), p.vatRate, num(p.price, 2), num(cost, 4), num(p.price, 4), p.group,
                                    unit, QStringLiteral("YOK"), QStringLiteral("YOK"), 0, 0, p.warehouse, 0,
                                    QString::number(turu), num(p.price * Amount::fromDouble(0.3), 4), 0, 1, blank(),
                                    p.sequence, 0, p.revenueGroup, 30, 0, 1, 0, printerOf(p.warehouse),
                                    p.recipe.isEmpty() ? QStringLiteral("YOK") : QStringLiteral("VAR"), allDay, allDay,
                                    stamp, 0});
        for (const QVariantList& line : lines)
            recete.insert(line);
        for (const QString& d : sellingDepartments(p)) {
            urundept.insert({id, d});
            yazici.insert({p.code, d, printerOf(p.warehouse)});
            // Group 04 products sold in the restaurant (01) also print to the grill printer.
            if (p.group == QLatin1String("04") && d == QLatin1String("01"))
                ekYazici.insert({p.code, d, QStringLiteral("Izgara"), QStringLiteral("Izgara ustası")});
        }
    }
    // A few options with an extra price, on products and on groups.
    Inserter uoz(ctx.db, QStringLiteral("UOZELLIK"), {QStringLiteral("ACIKLAMA"), QStringLiteral("URUNKODU"), QStringLiteral("EKFIYAT"), QStringLiteral("KULLANICI"), QStringLiteral("MODU")});
    Inserter goz(ctx.db, QStringLiteral("UGRUPOZELLIK"), {QStringLiteral("ACIKLAMA"), QStringLiteral("GRUPKODU"), QStringLiteral("EKFIYAT"), QStringLiteral("KULLANICI"), QStringLiteral("MODU")});
    for (const PlanProduct& p : ctx.plan.products) {
        // Options are matched by exact product name; a name absent from the plan simply gets no
        // options. Names with letters outside Latin-1 are compared against QStringLiteral.
        if (p.name == QLatin1String("Adana Kebap")) {
            uoz.insert({QStringLiteral("Acısız"), p.code, 0.0, stamp, 0});
            uoz.insert({QStringLiteral("Porsiyon buçuk"), p.code, 240.0, stamp, 0});
        } else if (p.name == QStringLiteral("Kıymalı Pide") || p.name == QLatin1String("Lahmacun")) {
            uoz.insert({QStringLiteral("Ekstra kaşar"), p.code, 40.0, stamp, 0});
        } else if (p.name == QStringLiteral("Türk Kahvesi")) {
            uoz.insert({QStringLiteral("Double"), p.code, 45.0, stamp, 0});
            uoz.insert({QStringLiteral("Sade"), p.code, 0.0, stamp, 0});
            uoz.insert({QStringLiteral("Orta"), p.code, 0.0, stamp, 0});
            uoz.insert({QStringLiteral("Şekerli"), p.code, 0.0, stamp, 0});
        } else if (p.name == QStringLiteral("Izgara Köfte")) {
            uoz.insert({QStringLiteral("Pilav yerine patates"), p.code, 0.0, stamp, 0});
            uoz.insert({QStringLiteral("Ekstra köfte (4 adet)"), p.code, 150.0, stamp, 0});
        }
    }
    // Group options are keyed by the product group codes 04, 08 and 07.
    goz.insert({QStringLiteral("Az pişmiş"), QStringLiteral("04"), 0.0, stamp, 0});
    goz.insert({QStringLiteral("İyi pişmiş"), QStringLiteral("04"), 0.0, stamp, 0});
    goz.insert({QStringLiteral("Şekersiz"), QStringLiteral("08"), 0.0, stamp, 0});
    goz.insert({QStringLiteral("Dondurmalı"), QStringLiteral("07"), 60.0, stamp, 0});
    // Every Inserter is finished only here, after all of its rows have been queued.
    ctx.rows[QStringLiteral("UGRUP")] = ugrup.finish();
    ctx.rows[QStringLiteral("URUN")] = urun.finish();
    ctx.rows[QStringLiteral("RECETE")] = recete.finish();
    ctx.rows[QStringLiteral("URUNDEPT")] = urundept.finish();
    ctx.rows[QStringLiteral("URUNYAZICI")] = yazici.finish();
    ctx.rows[QStringLiteral("URUNEKYAZICI")] = ekYazici.finish();
    ctx.rows[QStringLiteral("UOZELLIK")] = uoz.finish();
    ctx.rows[QStringLiteral("UGRUPOZELLIK")] = goz.finish();
}

} // namespace

// writeProducts also refills ctx.productCost.
void writeMasterData(DemoContext& ctx)
{
    writeStockCards(ctx);
    writeParties(ctx);
    writeDefinitions(ctx);
    writeProducts(ctx);
}

// A row in any one of these four tables counts as data; only a period with none of them is filled.
bool periodHasData(Database& period)
{
    for (const char* table : {"STOK", "URUN", "STOKFIS", "URUNFIS"})
        if (period.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt() > 0)
            return true;
    return false;
}

// A period that already has data comes back with alreadyFilled set and no row counts, and in that
// case the cashier is not written either.
DemoResult fillDemoCompany(Database& company, Database& period, const QDate& today)
{
    DemoResult result;
    if (!today.isValid())
        throw UserError(QStringLiteral("Demo için geçerli bir tarih gerekli."));
    if (periodHasData(period)) {
        result.alreadyFilled = true;
        return result;
    }
    const DemoPlan plan = planDemo(today, 20250315u);
    {
        // All period writes share this transaction and commit together at the end.
        Transaction tx(period);
        DemoContext ctx{period, plan, QStringLiteral("ADM: Yönetici"), {}, {}};
        writeMasterData(ctx);
        writeStockVouchers(ctx);
        writeProductVouchers(ctx);
        writeAccounts(ctx);
        // Every day's sales become the stock their recipes used, as the nightly job books them.
        const production::ProductionWriter writer{period, ctx.user, ctx.stamp(today), nullptr, false};
        // Runs every day from plan.start up to the day before today; when plan.start is today, no
        // day runs. Only a run that made a voucher adds one STOKFIS row and its lines to
        // STOKHAREKET.
        for (QDate day = plan.start; day < today; day = day.addDays(1)) {
            const production::AutoProductionResult run = production::runAutoProduction(writer, day, {});
            if (run.voucherId > 0) {
                ++ctx.rows[QStringLiteral("STOKFIS")];
                ctx.rows[QStringLiteral("STOKHAREKET")] += run.lines;
            }
        }
        // Cost the demo as the program would: issues at the moving average, the cost table
        // filled, and product costs from those prices.
        stock::up_StokCikisDuzenleTamamen(period);
        product::up_UrunMaliyetGuncelle(period, QString(), true);
        tx.commit();
        // The counts are copied out before ctx leaves scope.
        result.rows = ctx.rows;
    }
    // The cashier goes into the company database in its own transaction, and only after the period
    // work has been committed.
    Transaction tx(company);
    writeCashier(company);
    tx.commit();
    return result;
}

} // namespace zs::demo
