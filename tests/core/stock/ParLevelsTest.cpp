// Par levels: set, replaced, removed, refused, audited, and carried by a code change.
#include "VoucherFixture.h"

#include "db/DbError.h"
#include "stock/ParLevels.h"
#include "stock/StockCodeChange.h"

using namespace zs;
using namespace zs::stock;

// Adds nothing to VoucherFixture; the test runs on its database and session as given.
class ParLevelsTest : public VoucherFixture {};

TEST_F(ParLevelsTest, SetReplacedRemovedRefusedAndCarriedByACodeChange)
{
    const auto a = [](double v) { return Amount::fromDouble(v); };
    setParLevel(session(), {"UN", "01", a(5), a(20)});
    setParLevel(session(), {"UN", "02", a(1), a(4)});
    setParLevel(session(), {"UN", "01", a(6), a(25.5)}); // replaces, one row per warehouse
    const QList<ParLevel> levels = parLevelsOfCard(db(), "UN");
    ASSERT_EQ(levels.size(), 2);
    EXPECT_EQ(levels[0].asgari, a(6));
    EXPECT_EQ(levels[0].azami, a(25.5));
    EXPECT_EQ(parLevels(db(), "02").size(), 1);
    // Replacing warehouse 01's pair writes one DUZENLE audit row that lists each changed column as
    // "old --> new/ ": minimum 5 to 6, maximum 20 to 25.5.
    EXPECT_EQ(count("\"LOG\"", "TABLO = 'STOKSEVIYE' AND ISLEM = 'DUZENLE' AND DEGISIKLIK = :t",
                    {{"t", "ASGARI: 5 --> 6/ AZAMI: 20 --> 25.5/ "}}),
              1);

    struct Case {
        ParLevel level;
        QString refusal;
    };
    // Each refusal has its own message: an unknown card, an unknown warehouse, a negative minimum,
    // a maximum below the minimum, and a maximum of 2e9, which is above 999,999,999.
    const Case refused[] = {
        {{"YOK", "01", a(1), a(2)}, "Stok kartı bulunamadı: YOK"},
        {{"UN", "09", a(1), a(2)}, "Depo bulunamadı: 09"},
        {{"UN", "01", a(-1), a(2)}, ParTexts::minBelowZero},
        {{"UN", "01", a(5), a(4)}, ParTexts::maxBelowMin},
        {{"UN", "01", a(0), a(2e9)}, "Azami miktar en çok 999.999.999 olabilir."},
    };
    // A refused level must throw UserError with exactly the expected text; returning normally
    // counts as a failure.
    for (const Case& c : refused) {
        try {
            setParLevel(session(), c.level);
            ADD_FAILURE() << "accepted " << c.refusal.toStdString();
        } catch (const UserError& e) {
            EXPECT_EQ(e.message(), c.refusal);
        }
    }
    EXPECT_EQ(parLevelsOfCard(db(), "UN")[0].asgari, a(6)) << "a refusal changes nothing";

    // The card's screen writes all its warehouses at once, or none of them.
    EXPECT_THROW(saveCardParLevels(session(), "UN", {{"01", a(1), a(2)}, {"02", a(3), std::nullopt}}), UserError);
    // Warehouse 01 still holds 6, so its valid pair in the refused list was not written either.
    EXPECT_EQ(parLevelsOfCard(db(), "UN")[0].asgari, a(6));
    // A warehouse with neither bound removes its level: 02 loses its row and 03, which had none,
    // stays empty, so only 01 remains.
    saveCardParLevels(session(), "UN",
                      {{"01", a(2), a(8)}, {"02", std::nullopt, std::nullopt}, {"03", std::nullopt, std::nullopt}});
    ASSERT_EQ(parLevelsOfCard(db(), "UN").size(), 1);

    // The levels go with the card when its code changes.
    card("UN2", "Boş kart");
    StockCodeChange change(session());
    ASSERT_TRUE(change.apply("UN", "UN2"));
    EXPECT_TRUE(parLevelsOfCard(db(), "UN").isEmpty());
    EXPECT_EQ(parLevelsOfCard(db(), "UN2").size(), 1);
    // The first call finds the row and reports true; the second finds nothing and reports false.
    EXPECT_TRUE(removeParLevel(session(), "UN2", "01"));
    EXPECT_FALSE(removeParLevel(session(), "UN2", "01"));
}
