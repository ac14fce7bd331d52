#include "services/Amount.h"

#include "support/TestSession.h"

using zs::Amount;

TEST(Amount, SumsWithoutBinaryError)
{
    Amount sum;
    for (int i = 0; i < 10; ++i)
        sum += Amount::fromDouble(0.1);
    EXPECT_EQ(sum, Amount::fromDouble(1.0));
    EXPECT_EQ((Amount::fromDouble(10) * Amount::fromDouble(2.5)).toDouble(), 25.0);
    EXPECT_EQ((Amount::fromDouble(10) / Amount::fromDouble(3)).toDouble(), 3.3333);
    EXPECT_TRUE((Amount::fromDouble(1) / Amount()).isZero());
}

TEST(Amount, ParsesTurkishAndPlainNumbers)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {{"1.234,56", 1234.56}, {"1234,5", 1234.5}, {"12.5", 12.5}, {"1.234.567", 1234567}, {"", 0}, {"-3,25", -3.25}};
    for (const auto& c : cases) {
        Amount a;
        ASSERT_TRUE(Amount::parse(QString::fromLatin1(c.text), &a)) << c.text;
        EXPECT_DOUBLE_EQ(a.toDouble(), c.value) << c.text;
    }
    Amount a;
    EXPECT_FALSE(Amount::parse(QStringLiteral("12a"), &a));
}

TEST(Amount, RoundsHalfAwayFromZeroAndFormatsTurkish)
{
    EXPECT_EQ(Amount::fromDouble(2.675).rounded(2), Amount::fromDouble(2.68));
    EXPECT_EQ(Amount::fromDouble(-2.675).rounded(2), Amount::fromDouble(-2.68));
    EXPECT_EQ(zs::formatTurkish(1234.56), QStringLiteral("1.234,56"));
    EXPECT_EQ(zs::formatTurkish(Amount::fromDouble(0.005)), QStringLiteral("0,01"));
    EXPECT_EQ(zs::formatTurkish(1234567.891, 0), QStringLiteral("1.234.568"));
    EXPECT_DOUBLE_EQ(zs::roundToScale(1.005, 2), 1.01);
}
