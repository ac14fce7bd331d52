#pragma once

#include "db/DbError.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace zs {

// A number the books cannot hold: a figure beyond what a quantity or money column keeps, or
// arithmetic whose result would leave the fixed-point range. A refusal the user reads (a
// UserError), never a wrapped sign.
class AmountOverflow : public UserError {
public:
    explicit AmountOverflow(const QString& message) : UserError(message) {}
};

// Quantities and money in fixed point (four decimal places), so sums and comparisons carry no
// binary floating-point error. Rounded half away from zero. Every operation checks its range and
// throws AmountOverflow instead of wrapping.
class Amount {
public:
    static constexpr int64_t scale = 10000;
    // The widest figure a quantity or money column keeps (NUMERIC(18,4): fourteen digits before
    // the comma), raw: 99.999.999.999.999,9999. Every number that comes in is checked against it.
    static constexpr int64_t maxColumnRaw = 100'000'000'000'000LL * scale - 1;

    constexpr Amount() = default;
    static constexpr Amount fromRaw(int64_t raw) { Amount a; a.m_raw = raw; return a; }
    // Throws AmountOverflow for a value that is not finite or beyond the fixed-point range.
    static Amount fromDouble(double value);
    static Amount fromVariant(const QVariant& value);
    static Amount largestColumnValue() { return fromRaw(maxColumnRaw); }

    // Reading a number typed or read from a file.
    enum class Reading { Ok, NotNumber, TooLarge };
    // Accepts "1.234,56", "1234,56" and "1234.56"; empty text is 0. TooLarge for a number beyond
    // what a column keeps.
    static Reading read(const QString& text, Amount* out);
    // read() == Ok.
    static bool parse(const QString& text, Amount* out);

    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / scale; }
    // Rounded to `places` decimals (0..4), as a column of that scale stores it.
    Amount rounded(int places) const;
    bool isZero() const { return m_raw == 0; }
    // True when a quantity or money column can keep the figure.
    bool fitsColumn() const { return m_raw >= -maxColumnRaw && m_raw <= maxColumnRaw; }

    Amount operator+(Amount o) const
    {
        int64_t r;
        if (__builtin_add_overflow(m_raw, o.m_raw, &r))
            overflow();
        return fromRaw(r);
    }
    Amount operator-(Amount o) const
    {
        int64_t r;
        if (__builtin_sub_overflow(m_raw, o.m_raw, &r))
            overflow();
        return fromRaw(r);
    }
    Amount operator-() const { return Amount() - *this; }
    Amount& operator+=(Amount o) { return *this = *this + o; }
    Amount& operator-=(Amount o) { return *this = *this - o; }
    // Products and quotients are rounded to four places.
    Amount operator*(Amount o) const;
    Amount operator/(Amount o) const; // division by zero gives zero
    auto operator<=>(const Amount&) const = default;

    // The refusal of arithmetic that left the range.
    [[noreturn]] static void overflow();

private:
    int64_t m_raw = 0;
};

// "<field> çok büyük: en çok 99.999.999.999.999,9999 olabilir.": the refusal of a figure beyond what
// the books keep, naming its field.
QString tooLargeText(const QString& field);
// a × b at four places when a quantity or money column keeps it; nullopt when it does not.
std::optional<Amount> columnProduct(Amount a, Amount b);

// Turkish display: "1.234,56" with the given number of decimals.
QString formatTurkish(double value, int decimals = 2);
QString formatTurkish(Amount value, int decimals = 2);
// The same with as many decimals as the value has, at least `minDecimals` and at most
// `maxDecimals`: "1.250", "12,5" (0 to 4), "580,00", "177,1294" (2 to 4).
QString formatTurkish(Amount value, int maxDecimals, int minDecimals);

// What a figure on a screen is, for how it is shown and typed, one way on every screen: money
// with two decimals; quantities with the decimals they have, up to the four their columns keep;
// unit prices with at least two and up to four; VAT rates as whole numbers.
enum class Figure { None, Money, Quantity, Price, Rate };
int maxDecimals(Figure figure);
int minDecimals(Figure figure);
QString formatFigure(Amount value, Figure figure);
QString formatDate(const QDate& date); // dd.MM.yyyy

// A double rounded to a column's scale, half away from zero, as both engines must store it.
double roundToScale(double value, int places);

} // namespace zs
