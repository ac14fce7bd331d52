/*
 * Tests for Amount, a fixed-point number whose sums and products avoid binary floating-point
 * error, and for the parsing, rounding and Turkish formatting helpers that go with it. Division
 * keeps four decimal places, and dividing by zero gives zero. Figures beyond the largest column
 * value are refused when read or created, and arithmetic that leaves the raw 64-bit range throws
 * AmountOverflow.
 */
#include "services/Amount.h"

#include "support/TestSession.h"

#include <limits>

using zs::Amount;

TEST(Amount, SumsWithoutBinaryError)
{
    Amount sum;
    for (int i = 0; i < 10; ++i)
        sum += Amount::fromDouble(0.1);
    EXPECT_EQ(sum, Amount::fromDouble(1.0));
    EXPECT_EQ((Amount::fromDouble(10) * Amount::fromDouble(2.5)).toDouble(), 25.0);
    // 10 / 3 gives 3.3333, so division results keep four decimal places.
    EXPECT_EQ((Amount::fromDouble(10) / Amount::fromDouble(3)).toDouble(), 3.3333);
    // Dividing by a zero Amount gives zero rather than throwing.
    EXPECT_TRUE((Amount::fromDouble(1) / Amount()).isZero());
}

TEST(Amount, ParsesTurkishAndPlainNumbers)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {{"1.234,56", 1234.56}, {"1234,5", 1234.5}, {"12.5", 12.5}, {"1.234.567", 1234567}, {"", 0}, {"-3,25", -3.25}};
    // A comma is always the decimal mark. A dot is a decimal mark in 12.5 but a group separator in
    // 1.234,56 and 1.234.567. Empty text parses as zero.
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
    // Halves round away from zero for both signs, 2.675 to 2.68 and -2.675 to -2.68, even though
    // the double 2.675 lies just below the half.
    EXPECT_EQ(Amount::fromDouble(2.675).rounded(2), Amount::fromDouble(2.68));
    EXPECT_EQ(Amount::fromDouble(-2.675).rounded(2), Amount::fromDouble(-2.68));
    EXPECT_EQ(zs::formatTurkish(1234.56), QStringLiteral("1.234,56"));
    // 0.005 rounds up to 0,01 at the default two decimal places.
    EXPECT_EQ(zs::formatTurkish(Amount::fromDouble(0.005)), QStringLiteral("0,01"));
    EXPECT_EQ(zs::formatTurkish(1234567.891, 0), QStringLiteral("1.234.568"));
    EXPECT_DOUBLE_EQ(zs::roundToScale(1.005, 2), 1.01);
}

// Figures beyond what the books hold are refused, never wrapped into another sign.
TEST(Amount, RefusesWhatTheColumnsCannotHold)
{
    const Amount largest = Amount::largestColumnValue();
    EXPECT_EQ(zs::formatTurkish(largest, 4), QStringLiteral("99.999.999.999.999,9999"));
    EXPECT_EQ(zs::formatTurkish(-Amount::fromDouble(1234.5)), QStringLiteral("-1.234,50"));
    const struct {
        const char* text;
        Amount::Reading reading;
    } cases[] = {{"99999999999999,9999", Amount::Reading::Ok}, {"100000000000000", Amount::Reading::TooLarge},
                 {"1e14", Amount::Reading::TooLarge},         {"1e20", Amount::Reading::TooLarge},
                 {"-1e15", Amount::Reading::TooLarge},        {"inf", Amount::Reading::TooLarge},
                 {"nan", Amount::Reading::NotNumber},         {"on iki", Amount::Reading::NotNumber}};
    for (const auto& c : cases) {
        Amount a;
        EXPECT_EQ(Amount::read(QString::fromLatin1(c.text), &a), c.reading) << c.text;
    }
    EXPECT_THROW(Amount::fromDouble(1e15), zs::AmountOverflow);
    EXPECT_THROW(Amount::fromDouble(std::numeric_limits<double>::infinity()), zs::AmountOverflow);
    // Arithmetic that leaves the fixed-point range throws; a UserError, so every handler shows it.
    const Amount huge = Amount::fromRaw(std::numeric_limits<int64_t>::max() - 1);
    EXPECT_THROW(huge + Amount::fromDouble(1), zs::AmountOverflow);
    EXPECT_THROW(-huge - Amount::fromDouble(1), zs::AmountOverflow);
    EXPECT_THROW(largest * Amount::fromDouble(100), zs::UserError);
    EXPECT_THROW(huge.rounded(0), zs::AmountOverflow);
    // columnProduct returns an empty optional when the product, here 10^14, is more than a column
    // holds. 10^13 still fits.
    EXPECT_EQ(zs::columnProduct(Amount::fromDouble(1e7), Amount::fromDouble(1e6)), Amount::fromDouble(1e13));
    EXPECT_FALSE(zs::columnProduct(Amount::fromDouble(1e7), Amount::fromDouble(1e7)).has_value());
}
