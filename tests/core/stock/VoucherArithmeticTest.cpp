// The line arithmetic, the totals and the grand total in words, as the grid shows them and the
// save stores them.
#include "stock/VoucherArithmetic.h"
#include "services/Calculator.h"

#include "support/TestSession.h"

#include <gtest/gtest.h>

using namespace zs;
using namespace zs::stock;

namespace {
Amount a(double v)
{
    return Amount::fromDouble(v);
}
} // namespace

TEST(VoucherArithmetic, AmountInWords)
{
    const std::pair<double, const char*> cases[] = {
        {1250.50, "binikiyüzelli TL elli KR"},
        {2001, "ikibinbir TL"},
        {0.75, "yetmişbeş KR"},
        {1000, "bin TL"},
        {1000000, "birmilyon TL"},
        {100, "yüz TL"},
        {1100, "binyüz TL"},
        {21000, "yirmibirbin TL"},
        {999999999.99, "dokuzyüzdoksandokuzmilyondokuzyüzdoksandokuzbindokuzyüzdoksandokuz TL doksandokuz KR"},
        {3000000000000.0, "üçtrilyon TL"},
        {0.005, "bir KR"},    // half a kuruş goes up, away from zero
        {19.995, "yirmi TL"}, // and carries into the lira
        {0.004, ""},
        {0, ""},
        {-5, ""},
    };
    for (const auto& [amount, words] : cases)
        EXPECT_EQ(amountInWords(a(amount)), QString::fromUtf8(words)) << amount;
}

TEST(VoucherArithmetic, LineAmountsAndTotals)
{
    struct Case {
        double rate, quantity, price, amount, vat;
    };
    const Case cases[] = {{18, 2, 10, 20, 3.6},
                          {8, 2, 10, 20, 1.6},
                          {0, 2, 10, 20, 0},
                          {1, 3, 0.3333, 0.9999, 0.01},
                          {18, 0.125, 7.99, 0.9988, 0.1798}};
    for (const Case& c : cases) {
        const LineAmounts l = lineAmounts(a(c.rate), a(c.quantity), a(c.price));
        EXPECT_EQ(l.tutar, a(c.amount)) << c.rate << " " << c.quantity << " " << c.price;
        EXPECT_EQ(l.kdvTutar, a(c.vat)) << c.rate << " " << c.quantity << " " << c.price;
    }
    // A cell that is not a number leaves the line without figures; an empty one counts 0.
    EXPECT_FALSE(lineAmountsOfCells("18", "iki", "10"));
    EXPECT_EQ(lineAmountsOfCells("", "2", "10,5")->tutar, a(21));

    // 10,0025 + 0,0025 = 10,005: the grand total keeps two places, half away from zero.
    const VoucherTotals t = voucherTotals({{a(1), a(10.0025), a(0.0025)}, {a(2.5), a(0), a(0)}});
    EXPECT_EQ(t.gtoplam, a(10.01));
    EXPECT_EQ(t.adet, a(3.5));
    EXPECT_EQ(t.kalem, 2);
    EXPECT_EQ(t.yazi, QStringLiteral("on TL bir KR"));
    EXPECT_EQ(cellNumber(a(3.6)), QStringLiteral("3,6"));
    EXPECT_EQ(cellNumber(a(1234)), QStringLiteral("1234"));
    EXPECT_EQ(cellNumber(a(-0.125)), QStringLiteral("-0,125"));
}

TEST(VoucherArithmetic, CalculatorField)
{
    const std::pair<const char*, double> cases[] = {
        {"1.254,60/12", 104.55}, {"3*(2+0,5)", 7.5}, {" 12,5 ", 12.5}, {"-2+5", 3}, {"10/4*2", 5}};
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(evaluateExpression(QString::fromUtf8(text)).value_or(-1), value) << text;
    for (const char* bad : {"", "12/0", "2+", "abc", "(1+2", "1..2,3,4"})
        EXPECT_FALSE(evaluateExpression(QString::fromUtf8(bad))) << bad;
}
