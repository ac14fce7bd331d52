#pragma once

#include "services/Amount.h"

#include <QList>
#include <QString>

#include <optional>

namespace zs::stock {

// The arithmetic of a voucher's lines: amount and VAT of a line, the voucher's totals and the
// grand total in words. The line grid, the save, the import and the costing all use these, so a
// figure shown is the figure stored.

// A number as a grid cell holds it: decimal comma, no thousands separators, no trailing zeros
// ("12,5", "3,6", "20").
QString cellNumber(Amount value);
// Reads a cell the way the user typed it ("12,5", "1.234,5", "12.5"); an empty cell is 0.
// False for text that is not a number.
bool readCell(const QString& text, Amount* out);

// Amount = quantity x unit price; VAT = amount x rate / 100; both at four decimals.
struct LineAmounts {
    Amount tutar;
    Amount kdvTutar;
};
LineAmounts lineAmounts(Amount rate, Amount quantity, Amount price);
// The same from a grid row's cells (an empty cell counts 0); nullopt when a cell is not a number.
std::optional<LineAmounts> lineAmountsOfCells(const QString& rate, const QString& quantity, const QString& price);

// One counted line of a voucher: its quantity, amount and VAT amount.
struct CountedLine {
    Amount adet;
    Amount tutar;
    Amount kdvTutar;
};

// The voucher's totals over its counted lines.
struct VoucherTotals {
    Amount tutar;   // TUTAR: the line amounts before VAT
    Amount kdv;     // TUTARKDV
    Amount gtoplam; // GTOPLAM = TUTAR + TUTARKDV, at two decimals as the column keeps it
    Amount adet;    // "Toplam Adet"
    int kalem = 0;  // "Kalem": the lines counted
    QString yazi;   // the stored grand total in words
};
VoucherTotals voucherTotals(const QList<CountedLine>& lines);

// A grand total at two decimals, rounded half away from zero, as GTOPLAM stores it.
Amount grandTotal(Amount tutar, Amount kdv);

// The grand total in words, as printed under a voucher: the amount is first rounded to two
// decimals (half away from zero), then the lira and the kuruş are spelled in lower case with the
// groups joined without blanks: 1250,50 gives "binikiyüzelli TL elli KR", 0,75 "yetmişbeş KR".
// Zero and negative amounts give empty text.
QString amountInWords(Amount amount);

// The widest text the voucher's YAZI column keeps.
constexpr int wordsColumnWidth = 150;

} // namespace zs::stock
