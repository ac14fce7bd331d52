// The product voucher store: numbers, the write inside a caller's transaction, lines that carry
// the header, and the product balance as of a date.
#include "support/TestSession.h"

#include "product/ProductVoucher.h"

using namespace zs;
using namespace zs::product;

namespace {

Amount a(double v)
{
    return Amount::fromDouble(v);
}

class ProductVoucherStore : public test::SessionTest {
protected:
    // Builds a header with fixed departments 01 and 10 and PKODU P1. A fisNo of 0 leaves the
    // choice of number to insertProductVoucher.
    ProductVoucher voucher(const QString& type, QList<ProductVoucherLine> lines, int fisNo = 0,
                           const QDate& date = QDate(2025, 3, 15))
    {
        ProductVoucher v;
        v.fisNo = fisNo;
        v.tarih = date;
        v.islemTuru = type;
        v.cdepart = "01";
        v.sdepart = "10";
        v.pkodu = "P1";
        v.lines = std::move(lines);
        return v;
    }
    // insertProductVoucher fills in the number it used, so this returns the number assigned to the
    // voucher.
    int write(ProductVoucher v)
    {
        EXPECT_TRUE(insertProductVoucher(session(), v));
        return v.fisNo;
    }
};

} // namespace

TEST_F(ProductVoucherStore, NumbersStartAt1000001AndPassOverNumbersInUse)
{
    // With no vouchers, numbering starts at 1000001.
    EXPECT_EQ(nextProductVoucherNumber(db()), 1000001);
    EXPECT_EQ(write(voucher("SATIS", {{"K", {}, a(1), a(2), {}}})), 1000001);
    EXPECT_EQ(write(voucher("SATIS", {{"K", {}, a(1), a(2), {}}})), 1000002);
    // Numbers typed by hand further on are passed over, and a run of them too.
    write(voucher("IKRAM", {}, 1000003));
    write(voucher("IKRAM", {}, 1000004));
    write(voucher("IKRAM", {}, 7));
    EXPECT_EQ(nextProductVoucherNumber(db()), 8); // one after the newest voucher's number
    write(voucher("IKRAM", {}, 5)); // the newest counts, not the highest
    EXPECT_EQ(nextProductVoucherNumber(db()), 6);
    // One past 2147483647 would not fit, so numbering goes back to 1000001, passes 1000001 to
    // 1000004, which are taken, and gives 1000005.
    write(voucher("IKRAM", {}, 2147483647)); // the largest number the column holds
    EXPECT_EQ(nextProductVoucherNumber(db()), 1000005);
}

TEST_F(ProductVoucherStore, WritesInsideTheCallersTransactionAndANumberTakenLeavesItUsable)
{
    write(voucher("SATIS", {}, 1000001));
    {
        // A writer transaction opened by the caller; insertProductVoucher on db() writes inside it
        // rather than opening its own.
        Transaction tx(db(), Transaction::Mode::Writer);
        db().exec("INSERT INTO DEPO (KODU, ADI) VALUES ('99', 'Yan iş')");
        ProductVoucher taken = voucher("URETIM", {{"K", {}, a(1), a(1), {}}}, 1000001);
        // 1000001 is already taken, so this insert fails, yet the insert that follows still
        // succeeds in the same transaction.
        EXPECT_FALSE(insertProductVoucher(db(), taken));
        ProductVoucher fresh = voucher("URETIM", {{"K", {}, a(3), a(12.5), {}}});
        // The third argument is the time text stored with the voucher.
        EXPECT_TRUE(insertProductVoucher(db(), fresh, "23:59:00"));
        // The next free number after 1000001.
        EXPECT_EQ(fresh.fisNo, 1000002);
        EXPECT_GT(fresh.id, 0);
        tx.commit();
    }
    EXPECT_EQ(count("DEPO", "KODU = '99'"), 1);
    // The first voucher and fresh: the refused one left no row.
    EXPECT_EQ(count("URUNFIS"), 2);
    {
        // A caller that rolls back takes the voucher with it.
        Transaction tx(db());
        ProductVoucher gone = voucher("SATIS", {{"K", {}, a(1), a(1), {}}});
        // The transaction is destroyed without commit, so this voucher is rolled back.
        insertProductVoucher(db(), gone);
    }
    EXPECT_EQ(count("URUNFIS"), 2);
    // Only fresh has a line, since the first voucher was written with none.
    EXPECT_EQ(count("URUNHAR"), 1);
}

TEST_F(ProductVoucherStore, LinesCarryTheHeaderAndTheirAmounts)
{
    ProductVoucher v = voucher("PERSONEL", {{"PIDE", {}, a(3), a(12.5), {}}, {"AYRAN", {}, a(2), a(0.3333), {}}});
    // 200 characters are given and the header keeps 150 of them.
    v.aciklama = QString(200, u'x');
    ASSERT_TRUE(insertProductVoucher(session(), v));

    QSqlQuery h = db().exec("SELECT FISNO, TOPLAM, \"NO\", ACIKLAMA, KULLANICI, SAAT, MODU FROM URUNFIS WHERE ID = :id",
                            {{"id", v.id}});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toInt(), v.fisNo);
    // 3 x 12.5 = 37.5 plus 2 x 0.3333 = 0.6666 gives 38.1666, which the header stores at two
    // places as 38.17.
    EXPECT_EQ(Amount::fromVariant(h.value(1)), a(38.17)); // 37.5 + 0.6666 at two places
    EXPECT_EQ(h.value(2).toString(), "1");
    EXPECT_EQ(h.value(3).toString().size(), 150);
    EXPECT_EQ(h.value(4).toString(), session().stamp());
    EXPECT_EQ(h.value(5).toString(), "10:30:00");
    EXPECT_EQ(h.value(6).toInt(), 0);

    QSqlQuery l = db().exec("SELECT KODU, ADET, FIYAT, TUTAR, TARIH, ISLEMTURU, CDEPART, SDEPART, PKODU, FISNO, "
                            "KULLANICI, SAAT FROM URUNHAR WHERE FISID = :id ORDER BY ID",
                            {{"id", v.id}});
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.value(0).toString(), "PIDE");
    EXPECT_EQ(Amount::fromVariant(l.value(3)), a(37.5));
    EXPECT_EQ(dateValue(l.value(4)), QDate(2025, 3, 15));
    EXPECT_EQ(QStringList({l.value(5).toString(), l.value(6).toString(), l.value(7).toString(), l.value(8).toString()}),
              QStringList({"PERSONEL", "01", "10", "P1"}));
    EXPECT_EQ(l.value(9).toInt(), v.fisNo);
    EXPECT_EQ(l.value(10).toString(), session().stamp());
    ASSERT_TRUE(l.next());
    // The line amount keeps four places (0.6666), while only the header total is rounded to two.
    EXPECT_EQ(Amount::fromVariant(l.value(3)), a(0.6666));
    EXPECT_FALSE(l.next());

    const auto loaded = loadProductVoucher(db(), v.id);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->lines.size(), 2);
    EXPECT_EQ(loaded->pkodu, "P1");
    // Deleting the voucher also removes its lines, so no URUNHAR row is left.
    deleteProductVoucher(db(), v.id);
    EXPECT_FALSE(loadProductVoucher(db(), v.id));
    EXPECT_EQ(count("URUNHAR"), 0);
}

TEST_F(ProductVoucherStore, BalanceAsOfADateLeavesLaterMovementsOut)
{
    write(voucher("URETIM", {{"PIDE", {}, a(10), {}, {}}}, 0, QDate(2025, 3, 1)));
    write(voucher("SATIS", {{"PIDE", {}, a(4), {}, {}}}, 0, QDate(2025, 3, 2)));
    write(voucher("ZAYII", {{"PIDE", {}, a(0.5), {}, {}}}, 0, QDate(2025, 3, 3)));
    // Production adds and the sale and waste subtract: 10 - 4 - 0.5 = 5.5.
    EXPECT_EQ(productBalance(db(), "01", "PIDE"), a(5.5));
    // The date is inclusive: the sale on 2 March counts and the waste on the 3rd does not, giving
    // 10 - 4 = 6.
    EXPECT_EQ(productBalance(db(), "01", "PIDE", QDate(2025, 3, 2)), a(6));
    // A date before every movement gives 0.
    EXPECT_EQ(productBalance(db(), "01", "PIDE", QDate(2025, 2, 28)), a(0));
}

TEST(ProductVoucherNumber, OnlyPositiveWholeNumbersThatFitTheColumn)
{
    const struct {
        const char* text;
        std::optional<int> number;
    } cases[] = {{"1000001", 1000001}, {" 42 ", 42},  {"0", std::nullopt},    {"-5", std::nullopt},
                 {"1,5", std::nullopt}, {"12a", std::nullopt}, {"", std::nullopt}, {"2147483648", std::nullopt},
                 {"2147483647", 2147483647}, {"+7", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(parseProductVoucherNumber(QString::fromLatin1(c.text)), c.number) << c.text;
}

TEST(ProductVoucherTypes, PriceEachTypePutsOnALine)
{
    const Amount sale = Amount::fromDouble(45), cost = Amount::fromDouble(12.3456);
    const struct {
        QString type;
        Amount price;
    } cases[] = {{"SATIS", sale}, {"ODENMEZ", {}}, {"IKRAM", {}}, {"PERSONEL", cost}, {"ZAYII", cost}, {"URETIM", cost}};
    for (const auto& c : cases)
        EXPECT_EQ(ProductVoucherTypes::linePrice(c.type, sale, cost), c.price) << c.type.toStdString();
    // all() lists the six types in this fixed order.
    EXPECT_EQ(ProductVoucherTypes::all(), QStringList({"SATIS", "ODENMEZ", "IKRAM", "PERSONEL", "ZAYII", "URETIM"}));
}
