/*
 * Tests the manual production work object, which builds an issue list from a product's recipe
 * times a quantity, prices each row at the warehouse's stock cost on the production date, and
 * posts the list as a stock consumption voucher and a production product voucher together. The
 * fixture buys A at 10 and B at 2 into warehouse 01 and defines P as 0.2 of A with 0.05 waste plus
 * 1 of B. Every test follows the same order: setProduct, warehouse, department and quantity, then
 * generate, then optional row edits, then post. Post asks a question, answered through messages().
 */
#include "ProductionFixture.h"

#include "product/ProductVoucher.h"
#include "production/AutoProduction.h"
#include "production/ManualProduction.h"
#include "stock/StockCosting.h"

using namespace zs;
using production::ManualProduction;
namespace Texts = production::ManualTexts;

class ManualProductionTest : public ProductionFixture {
protected:
    void SetUp() override
    {
        ProductionFixture::SetUp();
        card("A", 9);
        card("B", 4);
        purchase("01.03.2025", "01", "A", 100, 10);
        purchase("01.03.2025", "01", "B", 100, 2);
        // Generation uses only the ratio, so 10 portions need 2 of A and 10 of B. The product cost
        // also counts the waste, so A contributes 0.25 per portion.
        product("P", {{"A", 0.2, 0.05}, {"B", 1}});
        // Post refuses without a known department (see RefusedPostsWriteNothing), so the hall is
        // registered here for generated().
        db().exec("INSERT INTO DEPARTMAN (KODU, ADI, MODU) VALUES ('SALON', 'Salon', 0)");
    }
    // Ten of P in warehouse 01 for the hall, generated.
    std::unique_ptr<ManualProduction> generated(double quantity = 10)
    {
        // The date is left as constructed; the second test shows that this default prices A after
        // the 10.03 purchase.
        auto work = std::make_unique<ManualProduction>(session());
        work->setProduct("P");
        work->depo = "01";
        work->department = "SALON";
        work->quantity = Amount::fromDouble(quantity);
        work->description = "Akşam hazırlığı ";
        // generate answers an empty string on success and the warning text otherwise.
        EXPECT_EQ(work->generate(), QString());
        return work;
    }
    static QStringList rows(const ManualProduction& work)
    {
        QStringList out;
        for (const production::IssueRow& r : work.rows())
            out << QStringLiteral("%1 %2 %3 %4 %5").arg(r.stokKodu, r.birim)
                       .arg(r.adet.toDouble())
                       .arg(r.fiyat.toDouble())
                       .arg(r.tutar.toDouble());
        return out;
    }
};

// The list is the recipe times the quantity (waste not counted) at the warehouse's stock price;
// generating again replaces it rather than adding the lines twice.
TEST_F(ManualProductionTest, GenerationReplacesTheListFromTheRecipe)
{
    auto work = generated();
    // A: 0.2 × 10 = 2 at 10 gives 20; B: 1 × 10 = 10 at 2 gives 20; the list total is 40.
    EXPECT_EQ(rows(*work), (QStringList{"A KG 2 10 20", "B KG 10 2 20"}));
    EXPECT_EQ(work->listTotal(), Amount::fromDouble(40));
    EXPECT_EQ(work->productCost(), Amount::fromDouble(0.25 * 10 + 1 * 2)) << "the cost read after its update";
    work->quantity = Amount::fromDouble(5);
    EXPECT_EQ(work->generate(), QString());
    // Regenerating for 5 portions gives A 1 × 10 and B 5 × 2, and replaces the rows instead of
    // appending to them.
    EXPECT_EQ(rows(*work), (QStringList{"A KG 1 10 10", "B KG 5 2 10"}));
    EXPECT_EQ(work->description, "Akşam hazırlığı Ürün P,") << "the name is added once";

    work->setRowQuantity(0, Amount::fromDouble(1.5)); // a hand correction: the amount follows
    EXPECT_EQ(rows(*work), (QStringList{"A KG 1.5 10 15", "B KG 5 2 10"}));
    work->addRow();
    // addRow appends an empty row at index 2. setRowStock returns true for a known card and prices
    // it from the same source as the generated rows.
    ASSERT_TRUE(work->setRowStock(2, "B")); // a row added by hand is priced like the others
    work->setRowQuantity(2, Amount::fromDouble(2));
    EXPECT_EQ(rows(*work).value(2), QStringLiteral("B  2 2 4")); // the card has no unit
    // The rows add up as 15 + 10 + 4 = 29.
    EXPECT_EQ(work->listTotal(), Amount::fromDouble(29));
}

// The list's price is what the stock voucher will book, the warehouse's moving average on the
// production date, not today's stock price; the post books the list's figures exactly, and
// pricing it wrote nothing.
TEST_F(ManualProductionTest, TheListShowsWhatThePostBooks)
{
    // The moving average from 10.03 on is (100 × 10 + 100 × 20) / 200 = 15.
    purchase("10.03.2025", "01", "A", 100, 20); // A's average in 01: 10 until then, 15 from then on
    purchase("02.03.2025", "02", "B", 10, 3);   // 02 never receives A
    struct Case {
        const char* what;
        QString date;
        QString depo;
        QStringList rows;
        double total;
    };
    const QList<Case> cases{
        {"before the second purchase", "05.03.2025", "01", {"A KG 2 10 20", "B KG 10 2 20"}, 40},
        {"after it", "12.03.2025", "01", {"A KG 2 15 30", "B KG 10 2 20"}, 50},
        {"a warehouse that never had A: A's last purchase price up to that day",
         "05.03.2025",
         "02",
         {"A KG 2 10 20", "B KG 10 3 30"},
         50},
    };
    for (const Case& c : cases) {
        auto work = std::make_unique<ManualProduction>(session());
        work->setProduct("P");
        // The date is set before generate because generate prices the rows as of that date.
        work->date = d(c.date);
        work->depo = c.depo;
        work->department = "SALON";
        work->quantity = Amount::fromDouble(10);
        ASSERT_EQ(work->generate(), QString()) << c.what;
        EXPECT_EQ(rows(*work), c.rows) << c.what;
        EXPECT_EQ(work->listTotal(), Amount::fromDouble(c.total)) << c.what;
        EXPECT_EQ(count("STOKHAREKET", "AYIR = 'ManuelUret'"), 0) << c.what << ": pricing wrote nothing";

        // The listed prices are captured before post, which empties the rows.
        QStringList listed;
        for (const production::IssueRow& r : work->rows())
            listed << QStringLiteral("%1 %2").arg(r.stokKodu).arg(r.fiyat.toDouble());
        messages().answerNext(true);
        const auto r = work->post();
        ASSERT_TRUE(r) << c.what;
        QStringList booked;
        // A line reads "warehouse kind code quantity price …", so sections 2 and 4 are the code
        // and the price.
        for (const QString& line : lines(r->stockVoucherId))
            booked << line.section(u' ', 2, 2) + u' ' + line.section(u' ', 4, 4);
        EXPECT_EQ(booked, listed) << c.what;
        EXPECT_EQ(r->total, Amount::fromDouble(c.total)) << c.what;
        // This case's issue lines are removed and A and B are recosted before the next case runs.
        db().exec("DELETE FROM STOKHAREKET WHERE AYIR = 'ManuelUret'");
        stock::costSavedLines(db(), {"A", "B"});
    }
    // Another date or warehouse prices the same list again.
    auto work = generated();
    EXPECT_EQ(rows(*work), (QStringList{"A KG 2 15 30", "B KG 10 2 20"}));
    work->date = d("05.03.2025");
    // price() reprices the existing rows for the new date without regenerating them.
    work->price();
    EXPECT_EQ(rows(*work), (QStringList{"A KG 2 10 20", "B KG 10 2 20"}));
}

TEST_F(ManualProductionTest, GenerationNamesWhatIsMissing)
{
    struct Case {
        QString product;
        double quantity;
        QString depo;
        QString warning;
    };
    // Zero quantity and a missing product give both warnings in one text, with the quantity
    // warning first.
    for (const Case& c : {Case{"P", 0, "01", Texts::zeroQuantity}, Case{"", 3, "01", Texts::noProduct},
                          Case{"", 0, "01", Texts::zeroQuantity + Texts::noProduct},
                          Case{"P", 3, "", Texts::noWarehouse}}) {
        ManualProduction work(session());
        work.setProduct(c.product);
        work.quantity = Amount::fromDouble(c.quantity);
        work.depo = c.depo;
        EXPECT_EQ(work.generate(), c.warning) << c.warning.toStdString();
        // A refused generation leaves no rows, so there is nothing to post.
        EXPECT_TRUE(work.rows().isEmpty());
        EXPECT_FALSE(work.canPost());
    }
}

// A post writes the stock issue voucher and the production product voucher together; the
// product balance rises, the list is used up, and posting again is refused.
TEST_F(ManualProductionTest, PostWritesBothVouchersOnce)
{
    auto work = generated();
    messages().answerNext(true);
    const auto r = work->post();
    ASSERT_TRUE(r);
    // The confirmation question is the only message on a successful post.
    EXPECT_EQ(messages().texts(), QStringList{Texts::question});
    EXPECT_EQ(lines(r->stockVoucherId),
              (QStringList{"01 URETIM A 2 10 ManuelUret TUKETIM", "01 URETIM B 10 2 ManuelUret TUKETIM"}));
    // The voucher's net, grand and tax-inclusive totals all equal the list total of 40.
    EXPECT_EQ(count("STOKFIS", "ID = :id AND ISLEMTIPI = 'TUKETIM' AND DURUM = 'CIKIS' AND CDEPO = '01' AND "
                               "TUTAR = 40 AND GTOPLAM = 40 AND VergilerDahilToplam = 40",
                    {{"id", r->stockVoucherId}}),
              1);
    EXPECT_EQ(count("STOKHAREKET", "FISID = :id AND FISNO = :no", {{"id", r->stockVoucherId}, {"no", r->stockVoucherNo}}),
              2)
        << "every line carries its voucher's number";
    EXPECT_EQ(r->productVoucherNo, product::firstProductVoucherNumber);
    // TOPLAM is 10 portions × 4.5, and the description carries the ManuelUret prefix before the
    // typed text.
    EXPECT_EQ(count("URUNFIS", "ISLEMTURU = 'URETIM' AND CDEPART = '01' AND SDEPART = 'SALON' AND TOPLAM = 45 AND "
                               "ACIKLAMA = 'ManuelUretAkşam hazırlığı Ürün P,'"),
              1);
    EXPECT_EQ(count("URUNHAR", "ISLEMTURU = 'URETIM' AND KODU = 'P' AND ADET = 10 AND FIYAT = 4.5 AND FISID = :f",
                    {{"f", r->productVoucherId}}),
              1);
    EXPECT_EQ(product::productBalance(db(), "01", "P"), Amount::fromDouble(10));
    EXPECT_FALSE(work->canPost());
    EXPECT_TRUE(work->rows().isEmpty());

    messages().clear();
    // The second post is refused with the empty-list text and adds no stock voucher.
    EXPECT_FALSE(work->post());
    EXPECT_EQ(messages().texts(), QStringList{Texts::emptyList});
    EXPECT_EQ(count("STOKFIS", "ISLEMTIPI = 'TUKETIM'"), 1);

    // The night's automatic production does not consume the produced portions again.
    EXPECT_EQ(production::runAutoProduction(session(), clock().today(), {}).voucherId, 0);
}

// Refusals write nothing and keep the list for another try.
TEST_F(ManualProductionTest, RefusedPostsWriteNothing)
{
    struct Case {
        const char* what;
        std::function<void(ManualProduction&)> change;
        QStringList texts;
        bool answer = true;
    };
    const QList<Case> cases{
        {"no department", [](ManualProduction& w) { w.department.clear(); }, {Texts::noDepartment}},
        {"a warehouse and a department without a card",
         [](ManualProduction& w) {
             w.depo = "77";
             w.department = "X";
         },
         {Texts::unknownWarehouse.arg("77") + Texts::unknownDepartment.arg("X")}},
        {"quantity emptied", [](ManualProduction& w) { w.quantity = {}; }, {Texts::zeroQuantity}},
        {"answered no", [](ManualProduction&) {}, {Texts::question}, false},
    };
    for (const Case& c : cases) {
        auto work = generated();
        c.change(*work);
        messages().clear();
        // Only the question case needs a queued answer; the other cases are refused before
        // anything is asked.
        if (c.texts.contains(Texts::question))
            messages().answerNext(c.answer);
        EXPECT_FALSE(work->post()) << c.what;
        EXPECT_EQ(messages().texts(), c.texts) << c.what;
        EXPECT_TRUE(work->canPost()) << c.what;
        EXPECT_EQ(count("STOKFIS", "ISLEMTIPI = 'TUKETIM'") + count("URUNFIS"), 0) << c.what;
    }

    // With only LISTE granted under Uretim, post is refused with the permission text.
    grant("Uretim", {"LISTE"});
    auto work = generated();
    messages().clear();
    EXPECT_FALSE(work->post());
    EXPECT_EQ(messages().texts(), QStringList{QString::fromUtf8(Permissions::refusal)});
    EXPECT_EQ(count("STOKFIS", "ISLEMTIPI = 'TUKETIM'") + count("URUNFIS"), 0);
}

// A failure while writing the product voucher takes the stock issue voucher back with it.
TEST_F(ManualProductionTest, FailureLeavesNeitherVoucher)
{
    auto work = generated();
    // The product voucher's line insert fails after the stock voucher has been written; the throw
    // must roll both back.
    injectFailure("URUNHAR", "INSERT");
    messages().answerNext(true);
    EXPECT_ANY_THROW(work->post());
    EXPECT_EQ(count("STOKFIS", "ISLEMTIPI = 'TUKETIM'") + count("STOKHAREKET", "AYIR = 'ManuelUret'") +
                  count("URUNFIS"),
              0);
    EXPECT_TRUE(work->canPost()) << "the list stays for another try";
}
