// The demo restaurant on both engines: what it fills, that its figures hang together, that it
// is the same every time and that a second run changes nothing.
#include "db/Schema.h"
#include "demo/DemoCompany.h"
#include "production/AutoProduction.h"
#include "demo/DemoWriter.h"
#include "services/Amount.h"
#include "services/Login.h"
#include "services/Permissions.h"

#include "support/TestSession.h"

#include <QMap>

using namespace zs;

namespace {

// Row counts and money and quantity sums of every table the demo fills.
QStringList fingerprint(Database& db)
{
    // Builds one "name=value" entry per measure in a fixed order, so two databases compare equal
    // only if every count and figure matches position by position.
    QStringList out;
    // Row counts of the eighteen tables the demo writes; the names are fixed text, so appending
    // them to the SQL is enough.
    for (const char* table : {"DEPO", "SGRUP", "STOK", "SATICI", "PERSONEL", "DEPARTMAN", "GELIRGRUP", "UGRUP", "URUN",
                              "RECETE", "STOKFIS", "STOKHAREKET", "URUNFIS", "URUNHAR", "A_Adisyon", "A_AdsSatir",
                              "SATCISL", "PERSISL"})
        out << QStringLiteral("%1=%2").arg(table).arg(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt());
    // Sums of quantities and money, plus the highest voucher number and the earliest voucher day.
    // Voucher numbering and the date span must also repeat exactly, not just the totals.
    for (const char* sql : {"SELECT SUM(ADET) FROM STOKHAREKET", "SELECT SUM(TUTAR) FROM STOKHAREKET",
                            "SELECT SUM(GTOPLAM) FROM STOKFIS", "SELECT SUM(TUTAR) FROM URUNHAR",
                            "SELECT SUM(SFIYAT) FROM STOK", "SELECT SUM(SONBMALIYET) FROM RECETE",
                            "SELECT SUM(TUTAR) FROM A_Adisyon", "SELECT SUM(BORC) FROM SATCISL",
                            "SELECT MAX(FISNO) FROM STOKFIS", "SELECT MIN(TARIH) FROM STOKFIS"})
        out << QString::fromLatin1(sql) + u'=' + canonicalText(db.scalar(QString::fromLatin1(sql)));
    // Table counts come first, then the figures.
    return out;
}

} // namespace

// Each test fills the period database through fill(), so all of them read the same demo day from
// the fixture's clock.
class DemoCompany : public test::SessionTest {
protected:
    // The company connection, the period database and the clock's day are passed together; the
    // result reports whether anything was written and how many rows went into each table.
    demo::DemoResult fill() { return demo::fillDemoCompany(session().company(), db(), clock().today()); }
};

TEST_F(DemoCompany, FillsEveryKeyTableWithBelievableCounts)
{
    const demo::DemoResult result = fill();
    // On a fresh period database the demo must actually write; otherwise the counts below would
    // describe nothing.
    ASSERT_FALSE(result.alreadyFilled);
    // The min and max bounds are inclusive.
    struct Range { const char* table; int min, max; };
    for (const Range& r : {Range{"DEPO", 3, 4}, {"SGRUP", 8, 14}, {"STOK", 120, 200}, {"SATICI", 10, 15},
                           {"PERSONEL", 12, 20}, {"DEPARTMAN", 5, 6}, {"GELIRGRUP", 3, 6}, {"UGRUP", 8, 12},
                           {"URUN", 70, 110}, {"RECETE", 250, 600}, {"URUNDEPT", 100, 600}, {"URUNYAZICI", 100, 600},
                           {"A_Yazicilar", 3, 8}, {"TABELAGRUP", 2, 6}, {"TABELAKISI", 1, 10},
                           {"STOKFIS", 100, 600}, {"STOKHAREKET", 1500, 30000}, {"URUNFIS", 300, 1500},
                           {"URUNHAR", 4000, 30000}, {"A_Adisyon", 1000, 10000}, {"A_AdsSatir", 5000, 80000},
                           {"SATCISL", 12, 60}, {"PERSISL", 3, 15}}) {
        // The demo must land inside each table's range and also report the same count it wrote.
        const int rows = count(r.table);
        EXPECT_GE(rows, r.min) << r.table;
        EXPECT_LE(rows, r.max) << r.table;
        // QMap::value gives 0 for a table missing from the report, and every minimum is at least
        // 1, so an unreported table fails here.
        EXPECT_EQ(result.rows.value(QString::fromLatin1(r.table)), rows) << r.table << " reported count";
    }
    // Each stock voucher kind appears at least once.
    for (const char* kind : {"ALIS", "TRANSFER", "TUKETIM", "ZAYII", "IADE"})
        EXPECT_GT(count("STOKFIS", "ISLEMTIPI = :k", {{"k", kind}}), 0) << kind;
    // Each product voucher kind appears at least once.
    for (const char* kind : {"SATIS", "PERSONEL", "IKRAM", "ZAYII"})
        EXPECT_GT(count("URUNFIS", "ISLEMTURU = :k", {{"k", kind}}), 0) << kind;
    // Specific codes the demo is expected to create.
    EXPECT_EQ(count("GELIRGRUP", "KODU = '13'"), 1);
    EXPECT_EQ(count("DEPARTMAN", "KODU = '20'"), 1);
    EXPECT_EQ(count("DEPO", "KODU IN ('01','02','03')"), 3);
    // Purchases go into the main warehouse from a vendor; transfers leave it for the others.
    EXPECT_EQ(count("STOKFIS", "ISLEMTIPI = 'ALIS' AND (GDEPO <> '01' OR CARIKODU = '' OR DURUM <> 'GIRIS')"), 0);
    // A transfer always issues from warehouse 01 and receives into 02, 03 or 04.
    EXPECT_EQ(count("STOKFIS", "ISLEMTIPI = 'TRANSFER' AND (CDEPO <> '01' OR GDEPO NOT IN ('02','03','04'))"), 0);
    // Every stock voucher other than a purchase is an issue.
    EXPECT_EQ(count("STOKFIS", "ISLEMTIPI <> 'ALIS' AND DURUM <> 'CIKIS'"), 0);

    // Three months up to today: vouchers never after today, sales up to yesterday.
    const QDate today = clock().today();
    // The first voucher day is an exact date, so this holds only for the fixture clock's day.
    EXPECT_EQ(dateValue(db().scalar("SELECT MIN(TARIH) FROM STOKFIS")), QDate(2025, 1, 1));
    EXPECT_LE(dateValue(db().scalar("SELECT MAX(TARIH) FROM STOKFIS")), today);
    // Sales end exactly on the day before today, never on today itself.
    EXPECT_EQ(dateValue(db().scalar("SELECT MAX(TARIH) FROM URUNHAR")), today.addDays(-1));

    // A card's code is its group code followed by its running number.
    QSqlQuery q = db().exec("SELECT STOKKODU, GRUP, SIRA FROM STOK");
    // The concatenation is plain text, e.g. group "10" and SIRA 5 must give the code "105".
    while (q.next())
        EXPECT_EQ(q.value(0).toString(), q.value(1).toString() + q.value(2).toString());
}

// The demo's cashier account exists in the company database after the fill.
TEST_F(DemoCompany, CashierLogsInWithPasswordAndLimitedRights)
{
    fill();
    Login login(session().company());
    // An empty password is refused; only "1234" logs the cashier in.
    EXPECT_FALSE(login.authenticate("KSY: Kasiyer", "").has_value());
    const auto cashier = login.authenticate("KSY: Kasiyer", "1234");
    ASSERT_TRUE(cashier.has_value());
    EXPECT_FALSE(cashier->administrator);
    // Rights are looked up by the user code "KSY" as module and action pairs. The cashier may list
    // and pick stock and products but may not add, refresh or reach definitions and stock
    // vouchers.
    Permissions rights(session().company(), "KSY");
    EXPECT_TRUE(rights.allowed("Stok", "LISTE"));
    EXPECT_TRUE(rights.allowed("Stok", "SEC"));
    EXPECT_FALSE(rights.allowed("Stok", "EKLE"));
    EXPECT_TRUE(rights.allowed("Urun", "LISTE"));
    EXPECT_FALSE(rights.allowed("Urun", "YENILE"));
    EXPECT_FALSE(rights.allowed("Tanimlar", "LISTE"));
    EXPECT_FALSE(rights.allowed("Stokfis", "LISTE"));
}

// Rebuilds each stock voucher's totals from its lines and compares them with the header's stored
// figures.
TEST_F(DemoCompany, VoucherHeadersCarryTheirLinesTotals)
{
    fill();
    // production marks a voucher any of whose lines carries AYIR "OtoUret".
    struct Sums { Amount amount, vat, quantity; int lines = 0; bool production = false; };
    // Keyed by FISID; operator[] adds an empty Sums on a voucher's first line.
    QMap<int, Sums> byVoucher;
    QSqlQuery lines = db().exec("SELECT FISID, ADET, FIYAT, TUTAR, KDVTUTAR, KDVORAN, KDVDahilTutar, AYIR FROM STOKHAREKET");
    int badLines = 0;
    while (lines.next()) {
        Sums& s = byVoucher[lines.value(0).toInt()];
        const Amount qty = Amount::fromVariant(lines.value(1)), price = Amount::fromVariant(lines.value(2));
        const Amount amount = Amount::fromVariant(lines.value(3)), vat = Amount::fromVariant(lines.value(4));
        // Each line: amount = quantity x price, VAT = amount x rate, both at four places.
        if (amount != (qty * price).rounded(4) ||
            vat != (amount * Amount::fromDouble(lines.value(5).toDouble() / 100)).rounded(4) ||
            Amount::fromVariant(lines.value(6)) != amount + vat)
            ++badLines;
        // The line amounts are already at four places, so the sums stay exact Amount values
        // without double rounding.
        s.amount += amount;
        s.vat += vat;
        s.quantity += qty;
        ++s.lines;
        // One production line is enough to mark the whole voucher.
        s.production = s.production || lines.value(7).toString() == "OtoUret";
    }
    // Any line whose amount, VAT or VAT-inclusive figure breaks the four-place rule is counted
    // here.
    EXPECT_EQ(badLines, 0);
    QSqlQuery headers = db().exec("SELECT ID, TUTAR, TUTARKDV, GTOPLAM, VergilerDahilToplam, KALEM, ADET FROM STOKFIS");
    int vouchers = 0;
    while (headers.next()) {
        ++vouchers;
        const int id = headers.value(0).toInt();
        // ASSERT ends the test at the first header whose ID no line points to.
        ASSERT_TRUE(byVoucher.contains(id)) << "voucher without lines " << id;
        const Sums& s = byVoucher[id];
        // Production keeps its amount at two places, as its grand total.
        EXPECT_EQ(Amount::fromVariant(headers.value(1)), s.production ? s.amount.rounded(2) : s.amount) << id;
        EXPECT_EQ(Amount::fromVariant(headers.value(2)), s.vat) << id;
        // The grand total and the tax-inclusive total are both amount plus VAT at two places.
        EXPECT_EQ(Amount::fromVariant(headers.value(3)), (s.amount + s.vat).rounded(2)) << id;
        EXPECT_EQ(Amount::fromVariant(headers.value(4)), (s.amount + s.vat).rounded(2)) << id;
        // KALEM is compared as decimal text with the number of lines.
        EXPECT_EQ(headers.value(5).toString(), QString::number(s.lines)) << id;
        Amount quantity;
        // The header's ADET is text; it must parse as an Amount and equal the summed line
        // quantities.
        ASSERT_TRUE(Amount::parse(headers.value(6).toString(), &quantity)) << headers.value(6).toString().toStdString();
        EXPECT_EQ(quantity, s.quantity) << id;
    }
    // With distinct header IDs, an equal size together with the contains check means no line
    // points to a voucher that has no header.
    EXPECT_EQ(vouchers, byVoucher.size());

    // Product vouchers: the total is the sum of the line amounts; sales lines are priced at the card.
    QSqlQuery product = db().exec(
        "SELECT F.ID, F.TOPLAM, (SELECT SUM(H.TUTAR) FROM URUNHAR H WHERE H.FISID = F.ID) FROM URUNFIS F");
    // The product voucher total equals its lines' amounts rounded to two places.
    while (product.next())
        EXPECT_EQ(Amount::fromVariant(product.value(1)), Amount::fromVariant(product.value(2)).rounded(2))
            << product.value(0).toInt();
    // Every sales line is priced at its product card's current price.
    EXPECT_EQ(count("URUNHAR H", "H.ISLEMTURU = 'SATIS' AND H.FIYAT <> (SELECT U.FIYAT FROM URUN U WHERE U.KODU = H.KODU)"), 0);
    // The tills' checks add up to the same sales.
    EXPECT_EQ(Amount::fromVariant(db().scalar("SELECT SUM(TUTAR) FROM A_Adisyon")),
              Amount::fromVariant(db().scalar("SELECT SUM(TOPLAM) FROM URUNFIS WHERE ISLEMTURU = 'SATIS' AND SDEPART <> '04'")));
    // A product's cost is the sum of its recipe lines.
    EXPECT_EQ(count("URUN U", "ABS(U.MALIYET - (SELECT SUM(R.SONBMALIYET) FROM RECETE R WHERE R.URUNKODU = U.KODU)) > 0.00005"), 0);
}

// Each case counts rows whose code finds no record; the table text carries the alias its condition
// uses.
TEST_F(DemoCompany, EveryCodeNamesAnExistingRecordAndNoBalanceGoesNegative)
{
    fill();
    struct Case { const char* what; const char* table; const char* orphan; };
    for (const Case& c : {
             // A NULL warehouse on one side is allowed, but a line must name at least one existing
             // warehouse, and a transfer must name both.
             Case{"movement stock code", "STOKHAREKET H", "NOT EXISTS (SELECT 1 FROM STOK S WHERE S.STOKKODU = H.STOKKODU)"},
             {"movement receiving warehouse", "STOKHAREKET H", "H.GDEPO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM DEPO D WHERE D.KODU = H.GDEPO)"},
             {"movement issuing warehouse", "STOKHAREKET H", "H.CDEPO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM DEPO D WHERE D.KODU = H.CDEPO)"},
             {"movement without warehouse", "STOKHAREKET H", "H.GDEPO IS NULL AND H.CDEPO IS NULL"},
             {"transfer line missing a side", "STOKHAREKET H", "H.ISLEM = 'TRANSFER' AND (H.GDEPO IS NULL OR H.CDEPO IS NULL)"},
             {"purchase line with an issuing side", "STOKHAREKET H", "H.ISLEM = 'ALIS' AND (H.CDEPO IS NOT NULL OR H.GDEPO <> '01')"},
             {"movement voucher", "STOKHAREKET H", "NOT EXISTS (SELECT 1 FROM STOKFIS F WHERE F.ID = H.FISID AND F.FISNO = H.FISNO)"},
             {"voucher vendor", "STOKFIS F", "F.CARIKODU <> '' AND NOT EXISTS (SELECT 1 FROM SATICI S WHERE S.KODU = F.CARIKODU)"},
             {"voucher person", "STOKFIS F", "F.TESLIMALAN <> '' AND NOT EXISTS (SELECT 1 FROM PERSONEL P WHERE P.KODU = F.TESLIMALAN)"},
             {"recipe product", "RECETE R", "NOT EXISTS (SELECT 1 FROM URUN U WHERE U.KODU = R.URUNKODU)"},
             {"recipe stock card", "RECETE R", "NOT EXISTS (SELECT 1 FROM STOK S WHERE S.STOKKODU = R.STOKKODU)"},
             {"card group", "STOK S", "NOT EXISTS (SELECT 1 FROM SGRUP G WHERE G.KODU = S.GRUP)"},
             {"product group", "URUN U", "NOT EXISTS (SELECT 1 FROM UGRUP G WHERE G.KODU = U.GRUP)"},
             {"product revenue group", "URUN U", "NOT EXISTS (SELECT 1 FROM GELIRGRUP G WHERE G.KODU = U.GGRUP)"},
             {"product warehouse", "URUN U", "NOT EXISTS (SELECT 1 FROM DEPO D WHERE D.KODU = U.CDEPART)"},
             {"product movement product", "URUNHAR H", "NOT EXISTS (SELECT 1 FROM URUN U WHERE U.KODU = H.KODU)"},
             {"product movement warehouse", "URUNHAR H", "NOT EXISTS (SELECT 1 FROM DEPO D WHERE D.KODU = H.CDEPART)"},
             {"product movement department", "URUNHAR H", "NOT EXISTS (SELECT 1 FROM DEPARTMAN D WHERE D.KODU = H.SDEPART)"},
             {"check line product", "A_AdsSatir A", "NOT EXISTS (SELECT 1 FROM URUN U WHERE U.KODU = A.URUNKODU)"},
             {"check line check", "A_AdsSatir A", "NOT EXISTS (SELECT 1 FROM A_Adisyon C WHERE C.ID = A.ADISYONID)"},
             {"product printer", "URUNYAZICI Y", "NOT EXISTS (SELECT 1 FROM A_Yazicilar P WHERE P.Adi = Y.YaziciAdi)"},
             {"vendor movement vendor", "SATCISL M", "NOT EXISTS (SELECT 1 FROM SATICI S WHERE S.KODU = M.KODU)"},
             {"personnel movement person", "PERSISL M", "NOT EXISTS (SELECT 1 FROM PERSONEL P WHERE P.KODU = M.KODU)"},
             {"sign of a sign group", "TABELAKISI T", "NOT EXISTS (SELECT 1 FROM TABELAGRUP G WHERE G.ACIKLAMA = T.ACIKLAMA)"},
         })
        EXPECT_EQ(count(c.table, c.orphan), 0) << c.what;
    // Receipts minus issues never fall below zero in any warehouse.
    const int negative = db().scalar(
        "SELECT COUNT(*) FROM (SELECT STOKKODU, DEPO, SUM(MIKTAR) AS KALAN FROM ("
        " SELECT STOKKODU, GDEPO AS DEPO, ADET AS MIKTAR FROM STOKHAREKET WHERE GDEPO IS NOT NULL"
        " UNION ALL SELECT STOKKODU, CDEPO, -ADET FROM STOKHAREKET WHERE CDEPO IS NOT NULL) M"
        " GROUP BY STOKKODU, DEPO) B WHERE KALAN < -0.00005").toInt();
    // GDEPO adds a receipt and CDEPO subtracts an issue per stock code and warehouse. The 0.00005
    // tolerance absorbs four-place rounding.
    EXPECT_EQ(negative, 0);
}

// Filling must be repeatable from the day alone, and filling a database that already holds data
// must be a no-op.
TEST_F(DemoCompany, IsTheSameOnEveryRunAndNeverWrittenTwice)
{
    fill();
    const QStringList first = fingerprint(db());
    // A second, fresh period database filled for the same day holds the same figures.
    auto other = Database::open(settings(), periodCatalogName() + QStringLiteral("B"), true);
    Schema::ensurePeriod(*other);
    // The same company still counts as unfilled here, so alreadyFilled depends on the period
    // database that is passed.
    ASSERT_FALSE(demo::fillDemoCompany(session().company(), *other, clock().today()).alreadyFilled);
    EXPECT_EQ(fingerprint(*other), first);

    // Filling a company that already holds data writes nothing at all.
    const int users = session().company().scalar("SELECT COUNT(*) FROM \"USER\"").toInt();
    // The third fill targets the already filled database and must report that it wrote nothing.
    EXPECT_TRUE(fill().alreadyFilled);
    EXPECT_EQ(fingerprint(db()), first);
    // The company database's USER table is untouched as well, so no users are added again.
    EXPECT_EQ(session().company().scalar("SELECT COUNT(*) FROM \"USER\"").toInt(), users);
}

// Words run together with no spaces, and "KR" follows only when there are kuruş. For example,
// 1250.50 gives "binikiyüzelli TL elli KR", 0.75 gives only "yetmişbeş KR", and 0 gives an empty
// text.
TEST(DemoVoucherWords, GrandTotalIsWrittenInTurkishWords)
{
    struct Case { double amount; const char* words; };
    // Expected forms include "bin" for 1000 but "birmilyon" for 1000000.
    for (const Case& c : {Case{0.75, "yetmişbeş KR"}, {1000, "bin TL"}, {1000000, "birmilyon TL"},
                          {1250.50, "binikiyüzelli TL elli KR"}, {2001, "ikibinbir TL"},
                          {258468.28, "ikiyüzellisekizbindörtyüzaltmışsekiz TL yirmisekiz KR"}, {0, ""}})
        EXPECT_EQ(demo::amountInWords(Amount::fromDouble(c.amount)), QString::fromUtf8(c.words)) << c.amount;
}

// Every day of sales is booked once by automatic production, and running it again for a day of
// the demo replaces that day's voucher instead of consuming the stock a second time.
TEST_F(DemoCompany, EveryDayOfSalesIsConsumedOnceByAutomaticProduction)
{
    // The demo books one "OtoUret" consumption voucher for each distinct sales day.
    fill();
    const int salesDays = db().scalar("SELECT COUNT(DISTINCT TARIH) FROM URUNHAR").toInt();
    EXPECT_EQ(count("STOKFIS", "ACIKLAMA = 'OtoUret' AND ISLEMTIPI = 'TUKETIM'"), salesDays);
    // The total consumed before the rerun, as canonical text, so it can be compared exactly with
    // the total after it.
    const QString consumed = canonicalText(db().scalar("SELECT SUM(ADET) FROM STOKHAREKET WHERE AYIR = 'OtoUret'"));
    // Yesterday is the last sales day.
    const QDate day = clock().today().addDays(-1);
    // The empty last argument runs production with no further options.
    const auto rerun = production::runAutoProduction(session(), day, {});
    // The rerun must replace that day's voucher and leave one voucher for the day. The consumed
    // total must not change, so the stock is not used twice.
    EXPECT_TRUE(rerun.replaced);
    EXPECT_EQ(count("STOKFIS", "ACIKLAMA = 'OtoUret' AND TARIH = :d", {{"d", day}}), 1);
    EXPECT_EQ(canonicalText(db().scalar("SELECT SUM(ADET) FROM STOKHAREKET WHERE AYIR = 'OtoUret'")), consumed);
}
