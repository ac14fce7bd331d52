/*
 * Checks nextCode() against a table of codes. It steps the last digit or capital letter A–Z,
 * passing over other trailing characters, and carries leftwards on wrap-around. A code with no
 * such character comes back unchanged.
 */
#include "services/NextCode.h"

#include "support/TestSession.h"

using zs::nextCode;

TEST(NextCode, CountsUpTheLastDigitOrLetterAndCarries)
{
    const struct {
        const char* code;
        const char* next;
    } cases[] = {
        {"1000001", "1000002"}, {"A19", "A20"}, {"AZ9", "BA0"}, {"999", "000"}, {"2024-09", "2024-10"},
        {"Y", "Z"},             {"Z", "A"},     {"", ""},       {"07", "08"},   {"09", "10"},
        {"19", "20"},           {"A9", "B0"},   {"a1", "a2"},   {"x", "x"},     {"01-", "02-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nextCode(QString::fromLatin1(c.code)), QString::fromLatin1(c.next)) << c.code;
}

TEST(NextCode, LeavesLowerCaseAndTurkishLettersAlone)
{
    EXPECT_EQ(nextCode(QStringLiteral("Ş9")), QStringLiteral("Ş0"));
    EXPECT_EQ(nextCode(QStringLiteral("z")), QStringLiteral("z"));
}
