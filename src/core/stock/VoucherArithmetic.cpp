/*
 * Line and voucher arithmetic shared by the grid, the save and the stored totals. lineAmounts()
 * gives a line's amount and VAT, voucherTotals() sums counted lines into the stored totals, and
 * amountInWords() spells the grand total through words() and threeDigits().
 */
#include "stock/VoucherArithmetic.h"

#include "stock/CostWriter.h"

#include <QStringList>

namespace zs::stock {

QString cellNumber(Amount value)
{
    // The decimal point becomes a comma to match the grid's cells.
    return decimalText(value).replace(u'.', u',');
}

bool readCell(const QString& text, Amount* out)
{
    return Amount::parse(text, out);
}

LineAmounts lineAmounts(Amount rate, Amount quantity, Amount price)
{
    LineAmounts a;
    a.tutar = quantity * price;
    // The rate is whole percent, so VAT is divided by an Amount of 100. Example: quantity 10 at
    // price 12,5 gives 125, and rate 18 gives 22,5.
    a.kdvTutar = a.tutar * rate / Amount::fromRaw(100 * Amount::scale);
    return a;
}

std::optional<LineAmounts> lineAmountsOfCells(const QString& rate, const QString& quantity, const QString& price)
{
    Amount r, q, p;
    // The reads stop at the first cell that is not a number.
    if (!readCell(rate, &r) || !readCell(quantity, &q) || !readCell(price, &p))
        return std::nullopt;
    return lineAmounts(r, q, p);
}

Amount grandTotal(Amount tutar, Amount kdv)
{
    return (tutar + kdv).rounded(2);
}

VoucherTotals voucherTotals(const QList<CountedLine>& lines)
{
    VoucherTotals t;
    for (const CountedLine& l : lines) {
        t.tutar += l.tutar;
        t.kdv += l.kdvTutar;
        t.adet += l.adet;
    }
    t.kalem = int(lines.size());
    t.gtoplam = grandTotal(t.tutar, t.kdv);
    // The text is cut to the 150 characters YAZI keeps.
    t.yazi = amountInWords(t.gtoplam).left(wordsColumnWidth);
    return t;
}

namespace {

QString threeDigits(int n)
{
    static const char* const units[] = {"", "bir", "iki", "üç", "dört", "beş", "altı", "yedi", "sekiz", "dokuz"};
    static const char* const tens[] = {"",     "on",     "yirmi",  "otuz",   "kırk",
                                       "elli", "altmış", "yetmiş", "seksen", "doksan"};
    // Example: 347 splits into 3, 4 and 7, giving "üç"+"yüz"+"kırk"+"yedi". For 100 to 199 no unit
    // goes before "yüz".
    const int h = n / 100, t = n / 10 % 10, u = n % 10;
    QString text;
    if (h >= 2)
        text += QString::fromUtf8(units[h]);
    if (h >= 1)
        text += QStringLiteral("yüz");
    return text + QString::fromUtf8(tens[t]) + QString::fromUtf8(units[u]);
}

// A whole number of up to fifteen digits in words, its groups joined without blanks.
QString words(qint64 n)
{
    static const char* const suffixes[] = {"trilyon", "milyar", "milyon", "bin", ""};
    // The number is padded to fifteen digits, so the loop reads five groups of three, from trilyon
    // down to units.
    const QString digits = QString::number(n).rightJustified(15, u'0').right(15);
    QString text;
    for (int g = 0; g < 5; ++g) {
        const int value = digits.mid(g * 3, 3).toInt();
        if (value == 0)
            continue;
        if (g == 3 && value == 1) // one thousand is "bin", never "birbin"
            text += QStringLiteral("bin");
        else
            text += threeDigits(value) + QString::fromUtf8(suffixes[g]);
    }
    return text;
}

} // namespace

QString amountInWords(Amount amount)
{
    // Example: 1250,50 gives 125050 kuruş, that is 1250 lira and 50 kuruş.
    const int64_t cents = amount.rounded(2).raw() / (Amount::scale / 100);
    if (cents <= 0)
        return {};
    const qint64 lira = cents / 100;
    const int kurus = int(cents % 100);
    QStringList parts;
    if (lira > 0)
        parts << words(lira) + QStringLiteral(" TL");
    if (kurus > 0)
        parts << words(kurus) + QStringLiteral(" KR");
    return parts.join(u' ');
}

} // namespace zs::stock
