// Where a product is sold and printed, and what a recipe gives a stock voucher.
#include "db/Database.h"
#include "db/Schema.h"
#include "product/ProductLinks.h"
#include "product/ProductTransfer.h"

#include "support/TestSession.h"

using namespace zs;

class ProductLinksTest : public test::SessionTest {
protected:
    // Seeds four departments: 01 and 02 take guest checks (ADISYON 1) and 04 and 20 do not. A
    // skipped session has no database, so seeding stops there.
    void SetUp() override
    {
        SessionTest::SetUp();
        if (IsSkipped())
            return;
        for (const auto& [code, name, guestChecks] : QList<std::tuple<QString, QString, int>>{
                 {"01", "Restoran", 1}, {"02", "Bar", 1}, {"04", "Banket", 0}, {"20", "Paket Servis", 0}})
            db().exec("INSERT INTO DEPARTMAN (KODU, ADI, ADISYON, MODU) VALUES (:k, :a, :g, 0)",
                      {{"k", code}, {"a", name}, {"g", guestChecks}});
    }
    // Formats each linked department as "code:name" so a whole list can be compared in order.
    QStringList departments(const ProductLinks& links)
    {
        QStringList codes;
        for (const ProductLinks::Department& d : links.departments())
            codes << d.code + ":" + d.name;
        return codes;
    }
};

TEST_F(ProductLinksTest, AllDepartmentsAreTheGuestCheckOnesAndThePackageSaleOne)
{
    // Links for product ID 7 with code 0401.
    ProductLinks links(session(), 7, "0401");
    ASSERT_TRUE(links.addDepartment("04"));
    // An unknown department code is still accepted and is listed with an empty name.
    ASSERT_TRUE(links.addDepartment("99")); // no such department: shown without a name
    EXPECT_EQ(departments(links), (QStringList{"04:Banket", "99:"}));
    // A second add of a code already linked is refused with alreadyLinked.
    EXPECT_FALSE(links.addDepartment("04"));
    EXPECT_EQ(messages().last(), ProductLinkTexts::alreadyLinked);

    // addAllDepartments replaces the list: the earlier 04 and 99 are dropped and the guest-check
    // departments plus 20 come in, 20 being the package-sale department while the setting is
    // unwritten.
    links.addAllDepartments();
    EXPECT_EQ(departments(links), (QStringList{"01:Restoran", "02:Bar", "20:Paket Servis"}));
    session().settings().write("POS Genel", "Paket Satis Departmani", "04");
    // Once the setting names 04, 04 is taken as the package-sale department instead of 20.
    links.addAllDepartments();
    EXPECT_EQ(departments(links), (QStringList{"01:Restoran", "02:Bar", "04:Banket"}));
    // The three links are rows in URUNDEPT for product 7, not only entries held in the object.
    EXPECT_EQ(count("URUNDEPT", "URUNID = 7"), 3);
    links.removeDepartment("02");
    EXPECT_EQ(departments(links), (QStringList{"01:Restoran", "04:Banket"}));
}

TEST_F(ProductLinksTest, ADepartmentHasOnePrinterAndOneAdditionalPrinterAndNamesAreNeverCut)
{
    ProductLinks links(session(), 7, "0401");
    // A department holds one printer, so the second call replaces Mutfak with Izgara rather than
    // adding a row.
    ASSERT_TRUE(links.setPrinter("01", "Mutfak"));
    ASSERT_TRUE(links.setPrinter("01", "Izgara"));
    ASSERT_TRUE(links.setPrinter("02", "Bar"));
    ASSERT_EQ(links.printers().size(), 2);
    EXPECT_EQ(links.printers().at(0).printer, "Izgara") << "the new choice replaces the old";
    EXPECT_EQ(links.printers().at(0).name, "Restoran");

    // The name is longer than the 20 characters the column keeps, so setPrinter refuses it instead
    // of cutting it.
    const QString longName = "Teras Mutfağı Yazıcısı 2"; // 24 characters, the column keeps 20
    EXPECT_FALSE(links.setPrinter("01", longName));
    // The message is built from printerTooLong with the full name and the limit 20.
    EXPECT_EQ(messages().last(), ProductLinkTexts::printerTooLong.arg(longName).arg(20));
    EXPECT_EQ(links.printers().at(0).printer, "Izgara") << "the old assignment stays";
    // The additional printer's name is held to the same limit.
    EXPECT_FALSE(links.setExtraPrinter("01", longName, "Usta"));

    // A department also holds only one additional printer: the Bar call replaces Kasa and keeps
    // its own description.
    ASSERT_TRUE(links.setExtraPrinter("01", "Kasa", "Kasaya da düşsün"));
    ASSERT_TRUE(links.setExtraPrinter("01", "Bar", "Bara da"));
    ASSERT_EQ(links.extraPrinters().size(), 1);
    EXPECT_EQ(links.extraPrinters().at(0).description, "Bara da");
    links.removeExtraPrinter("01", "Bar");
    links.removePrinter("02", "Bar");
    EXPECT_TRUE(links.extraPrinters().isEmpty());
    EXPECT_EQ(links.printers().size(), 1);
}

// The description box takes 50 characters and the column keeps all of them, also in a period
// made before the column was widened.
TEST_F(ProductLinksTest, AnAdditionalPrintersDescriptionKeepsItsFiftyCharacters)
{
    // On Postgres the column is narrowed to 30 and the schema version is set back to 12, so
    // ensurePeriod has to widen it again before the 50-character text can be stored.
    if (db().dialect().isPostgres()) { // a period of the earlier schema; SQLite never limited the length
        db().exec("ALTER TABLE URUNEKYAZICI ALTER COLUMN Aciklama TYPE VARCHAR(30)");
        db().exec("UPDATE SCHEMA_VERSION SET VERSION = 12");
        Schema::ensurePeriod(db());
    }
    // The text is exactly 50 characters, checked against descriptionLimit so the test follows that
    // limit.
    const QString description = QStringLiteral("Adisyon fişi aynı anda terastaki servis yazıcısına"); // 50
    ASSERT_EQ(description.size(), ProductLinkTexts::descriptionLimit);
    ProductLinks links(session(), 7, "0401");
    ASSERT_TRUE(links.setExtraPrinter("01", "Kasa", description));
    ASSERT_EQ(links.extraPrinters().size(), 1);
    EXPECT_EQ(links.extraPrinters().at(0).description, description);
}

TEST_F(ProductLinksTest, ARecipeBecomesVoucherLinesOfItsQuantityAndWasteAtTheIssuingWarehousesPrice)
{
    db().exec("INSERT INTO STOK (STOKKODU, STOKADI, MODU) VALUES ('UN', 'Un', 0), ('YAG', 'Zeytinyağı', 0)");
    // UN costs 30 at warehouse 02 and 20 at 01; YAG is held only at 02.
    db().exec("INSERT INTO STOKMALIYET (STOKKODU, DEPO, MIKTAR, ORTMALIYET) VALUES ('UN', '02', 10, 30), "
              "('UN', '01', 10, 20), ('YAG', '02', 5, 400)");
    db().exec("INSERT INTO URUN (KODU, ADI, CDEPART, MALIYET, MODU) VALUES ('0601', 'Kıymalı Pide', '02', 0, 0)");
    db().exec("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE, XBIRIM, KDVORAN) VALUES "
              "('0601', 'UN', 0.2, 0.05, 'KİLO', 1), ('0601', 'YAG', 0.01, 0, 'LT', 10)");

    // Three portions issued from warehouse 01. The call also updates the product's cost at its own
    // warehouse 02: (0.2 + 0.05) x 30 + 0.01 x 400 = 7.5 + 4 = 11.5, so the waste counts in the
    // cost too.
    const product::RecipeTransfer t = product::recipeTransfer(session(), "0601", Amount::fromDouble(3), "01");
    EXPECT_EQ(t.productName, "Kıymalı Pide");
    ASSERT_EQ(t.lines.size(), 2);
    EXPECT_EQ(t.lines[0].stockCode, "UN");
    EXPECT_EQ(t.lines[0].stockName, "Un");
    EXPECT_EQ(t.lines[0].unit, "KİLO");
    EXPECT_EQ(t.lines[0].vatRate, Amount::fromDouble(1));
    EXPECT_EQ(t.lines[0].quantity, Amount::fromDouble(0.75)) << "3 x (0,2 + 0,05): the waste counts";
    EXPECT_EQ(t.lines[0].price, Amount::fromDouble(20)) << "the issuing warehouse's price";
    // 0.75 x 20 = 15.
    EXPECT_EQ(t.lines[0].amount, Amount::fromDouble(15));
    // 3 x 0.01 = 0.03 litres of YAG.
    EXPECT_EQ(t.lines[1].quantity, Amount::fromDouble(0.03));
    EXPECT_EQ(t.lines[1].price, Amount()) << "never in 01 and never purchased: 0";
    // The product's cost was brought up to date first, at its own warehouse (02).
    EXPECT_DOUBLE_EQ(db().scalar("SELECT MALIYET FROM URUN WHERE KODU = '0601'").toDouble(), 11.5);
}
