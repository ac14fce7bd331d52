#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace zs {

// Quantities and money in fixed point (four decimal places), so sums and comparisons carry no
// binary floating-point error. Rounded half away from zero.
class Amount {
public:
    static constexpr int64_t scale = 10000;

    constexpr Amount() = default;
    static constexpr Amount fromRaw(int64_t raw) { Amount a; a.m_raw = raw; return a; }
    static Amount fromDouble(double value);
    static Amount fromVariant(const QVariant& value);
    // Accepts "1.234,56", "1234,56" and "1234.56"; answers false for text that is not a number.
    static bool parse(const QString& text, Amount* out);

    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / scale; }
    // Rounded to `places` decimals (0..4), as a column of that scale stores it.
    Amount rounded(int places) const;
    bool isZero() const { return m_raw == 0; }

    Amount operator+(Amount o) const { return fromRaw(m_raw + o.m_raw); }
    Amount operator-(Amount o) const { return fromRaw(m_raw - o.m_raw); }
    Amount operator-() const { return fromRaw(-m_raw); }
    Amount& operator+=(Amount o) { m_raw += o.m_raw; return *this; }
    Amount& operator-=(Amount o) { m_raw -= o.m_raw; return *this; }
    // Products and quotients are rounded to four places.
    Amount operator*(Amount o) const;
    Amount operator/(Amount o) const; // division by zero gives zero
    auto operator<=>(const Amount&) const = default;

private:
    int64_t m_raw = 0;
};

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
