/*
 * Implements fixed-point Amount arithmetic at four decimals, the reading of typed or imported
 * numbers, and the Turkish display of figures and dates. Products and quotients are formed in a
 * 128-bit intermediate. divRound rounds them half away from zero, and narrow brings them back to
 * int64, throwing AmountOverflow past that range. read normalises the decimal mark, then tries an
 * exact digit-by-digit reading and falls back to a double only for other forms; both paths end
 * with the column-limit check. The display helpers build the text from the raw digits and trim
 * trailing zeros between a figure's minimum and maximum decimals.
 */
#include "services/Amount.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zs {

namespace {
__extension__ typedef __int128 Wide;

// Every wide result passes through here before it becomes an Amount, so wrapping is turned into an
// AmountOverflow.
int64_t narrow(Wide value)
{
    if (value > std::numeric_limits<int64_t>::max() || value < std::numeric_limits<int64_t>::min())
        Amount::overflow();
    return int64_t(value);
}

// Rounds half away from zero by dividing magnitudes and restoring the sign: -15/10 gives (15+5)/10
// = 2, then -2. A zero denominator yields 0 rather than trapping.
int64_t divRound(Wide num, Wide den)
{
    if (den == 0)
        return 0;
    const bool negative = (num < 0) != (den < 0);
    if (num < 0) num = -num;
    if (den < 0) den = -den;
    Wide q = (num + den / 2) / den;
    return narrow(negative ? -q : q);
}

// The largest magnitude a double may have to become an Amount: a little below 2^63 / scale, so
// the rounding cannot step over the edge.
constexpr double largestDouble = 9.2e14;
} // namespace

// The message names the largest column value with four decimals, so the user sees the bound rather
// than a raw int64 limit.
void Amount::overflow()
{
    throw AmountOverflow(QStringLiteral("Hesaplanan sayı defterin tutabileceği sınırı aşıyor (en çok %1). "
                                        "Miktarları ve fiyatları kontrol ediniz.")
                             .arg(formatTurkish(largestColumnValue(), 4)));
}

QString tooLargeText(const QString& field)
{
    return QStringLiteral("%1 çok büyük: en çok %2 olabilir.").arg(field, formatTurkish(Amount::largestColumnValue(), 4));
}

// The wide product is compared with maxColumnRaw × scale before operator* runs, so an out-of-range
// pair gives nullopt instead of throwing from narrow.
std::optional<Amount> columnProduct(Amount a, Amount b)
{
    const Wide raw = Wide(a.raw()) * b.raw();
    const Wide limit = Wide(Amount::maxColumnRaw) * Amount::scale;
    if (raw > limit || raw < -limit)
        return std::nullopt;
    const Amount product = a * b;
    return product.fitsColumn() ? std::optional<Amount>(product) : std::nullopt;
}

Amount Amount::fromDouble(double value)
{
    // NaN, infinities and magnitudes at or past largestDouble are refused before llround, whose
    // result would otherwise be unspecified.
    if (!std::isfinite(value) || std::fabs(value) >= largestDouble)
        throw AmountOverflow(QStringLiteral("Sayı defterin tutabileceğinden büyük: %1 (en çok %2).")
                                 .arg(QString::number(value, 'g', 17), formatTurkish(largestColumnValue(), 4)));
    return fromRaw(std::llround(value * scale));
}

Amount Amount::fromVariant(const QVariant& value)
{
    // A null variant is zero. A string goes through parse, and if it cannot be read the default
    // zero is returned. Any other type is taken as a double and may throw.
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QString) {
        Amount a;
        parse(value.toString(), &a);
        return a;
    }
    return fromDouble(value.toDouble());
}

namespace {

// "-1234.56789" read exactly, rounded half away from zero to four places; nullopt for any other
// form (an exponent, letters) and for more digits than the fixed point holds.
std::optional<int64_t> exactDecimal(const QString& t)
{
    qsizetype i = 0;
    const bool negative = t.startsWith(u'-');
    if (negative || t.startsWith(u'+'))
        ++i;
    Wide raw = 0;
    int decimals = -1;
    bool digits = false, roundUp = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == u'.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        digits = true;
        // Only the fifth decimal decides rounding. Later digits are skipped: "-1234.56789"
        // collects 12345678, the 9 sets roundUp, and the result is -12345679, which is -1234.5679.
        if (decimals >= 4) {
            if (decimals == 4)
                roundUp = c >= u'5';
            ++decimals;
            continue;
        }
        raw = raw * 10 + (c.unicode() - '0');
        if (decimals >= 0)
            ++decimals;
        if (raw > Wide(std::numeric_limits<int64_t>::max()))
            return std::numeric_limits<int64_t>::max(); // beyond every column: TooLarge
    }
    if (!digits)
        return std::nullopt;
    // Pads to four places, so "12.5" becomes 125000 and "7" becomes 70000.
    for (int d = std::max(decimals, 0); d < 4; ++d)
        raw *= 10;
    if (roundUp)
        ++raw;
    if (raw > Wide(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    return int64_t(negative ? -raw : raw);
}

} // namespace

Amount::Reading Amount::read(const QString& input, Amount* out)
{
    // An empty or blank input is a valid zero; on every other failure *out is left untouched.
    QString t = input.trimmed();
    if (t.isEmpty()) {
        *out = {};
        return Reading::Ok;
    }
    // A comma is the decimal mark; dots are then thousands separators. Without a comma a single
    // dot is read as the decimal mark, as a user pasting "12.5" expects.
    if (t.contains(u','))
        t = t.remove(u'.').replace(u',', u'.');
    else if (t.count(u'.') > 1)
        t.remove(u'.');
    // Plain decimals are read digit by digit: a double does not carry fourteen digits and four
    // decimals exactly.
    if (const std::optional<int64_t> raw = exactDecimal(t)) {
        // A value read exactly can still be beyond fourteen integer digits, so the column limit is
        // checked here as well.
        const Amount a = fromRaw(*raw);
        if (!a.fitsColumn())
            return Reading::TooLarge;
        *out = a;
        return Reading::Ok;
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || std::isnan(d))
        return Reading::NotNumber;
    if (!std::isfinite(d) || std::fabs(d) >= largestDouble)
        return Reading::TooLarge;
    const Amount a = fromDouble(d);
    if (!a.fitsColumn())
        return Reading::TooLarge;
    *out = a;
    return Reading::Ok;
}

bool Amount::parse(const QString& input, Amount* out)
{
    return read(input, out) == Reading::Ok;
}

Amount Amount::rounded(int places) const
{
    // unit is 10^(4 − places): two places gives 100, so raw 12345 (1,2345) becomes divRound(12345,
    // 100) = 123, then 12300 (1,23). Four places leaves the value unchanged.
    int64_t unit = 1;
    for (int i = places; i < 4; ++i)
        unit *= 10;
    return fromRaw(narrow(Wide(divRound(m_raw, unit)) * unit));
}

Amount Amount::operator*(Amount o) const { return fromRaw(divRound(Wide(m_raw) * o.m_raw, scale)); }
// A zero divisor gives zero through divRound rather than throwing.
Amount Amount::operator/(Amount o) const { return fromRaw(divRound(Wide(m_raw) * scale, o.m_raw)); }

QString formatTurkish(double value, int decimals)
{
    // Rounds half away from zero first, because QLocale's own rounding of a binary double could
    // land on the other side.
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(roundToScale(value, decimals), 'f', decimals);
}

QString formatTurkish(Amount value, int decimals)
{
    // Written from the digits: a double does not carry the widest figures exactly.
    decimals = std::clamp(decimals, 0, 4);
    const int64_t raw = value.rounded(decimals).raw();
    // The magnitude is taken in unsigned arithmetic so the most negative int64 negates without
    // overflow.
    const uint64_t magnitude = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    const QString whole = QString::number(magnitude / Amount::scale);
    QString text;
    // Groups the whole part in threes from the right: "1234567" gets a dot before i = 1 and i = 4,
    // giving "1.234.567".
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            text += u'.';
        text += whole.at(i);
    }
    if (decimals > 0)
        text += u',' + QString::number(magnitude % Amount::scale).rightJustified(4, u'0').left(decimals);
    return raw < 0 ? u'-' + text : text;
}

QString formatTurkish(Amount value, int maxDecimals, int minDecimals)
{
    const Amount rounded = value.rounded(maxDecimals);
    int places = maxDecimals;
    // Drops decimals while a coarser rounding leaves the value equal. 12,5 with 4 to 0 drops to
    // one place, because rounding to none gives 13 and no longer matches, so the text is "12,5".
    while (places > minDecimals && rounded.rounded(places - 1) == rounded)
        --places;
    return formatTurkish(rounded, places);
}

int maxDecimals(Figure figure)
{
    switch (figure) {
    case Figure::Money:
        return 2;
    case Figure::Rate:
        return 0;
    case Figure::Quantity:
    case Figure::Price:
    case Figure::None:
        break;
    }
    // Quantity, Price and None keep up to four decimals, all a column stores.
    return 4;
}

int minDecimals(Figure figure)
{
    return figure == Figure::Money || figure == Figure::Price ? 2 : 0;
}

QString formatFigure(Amount value, Figure figure)
{
    return formatTurkish(value, maxDecimals(figure), minDecimals(figure));
}

QString formatDate(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

double roundToScale(double value, int places)
{
    const double f = std::pow(10.0, places);
    // Nudge by a tiny epsilon so 2.675 (stored as 2.67499..) rounds as the user typed it.
    const double shifted = value * f;
    // The nudge is mirrored for negatives, so -2.675 rounds to -2.68 just as 2.675 rounds to 2.68.
    const double r = std::round(shifted + (shifted >= 0 ? 1e-9 : -1e-9));
    return r / f;
}

} // namespace zs
