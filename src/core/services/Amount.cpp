#include "services/Amount.h"

#include <QDate>
#include <QLocale>

#include <cmath>

namespace zs {

namespace {
__extension__ typedef __int128 Wide;
int64_t divRound(Wide num, Wide den)
{
    if (den == 0)
        return 0;
    const bool negative = (num < 0) != (den < 0);
    if (num < 0) num = -num;
    if (den < 0) den = -den;
    Wide q = (num + den / 2) / den;
    return int64_t(negative ? -q : q);
}
} // namespace

Amount Amount::fromDouble(double value) { return fromRaw(std::llround(value * scale)); }

Amount Amount::fromVariant(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QString) {
        Amount a;
        parse(value.toString(), &a);
        return a;
    }
    return fromDouble(value.toDouble());
}

bool Amount::parse(const QString& input, Amount* out)
{
    QString t = input.trimmed();
    if (t.isEmpty()) {
        *out = {};
        return true;
    }
    // A comma is the decimal mark; dots are then thousands separators. Without a comma a single
    // dot is read as the decimal mark, as a user pasting "12.5" expects.
    if (t.contains(u','))
        t = t.remove(u'.').replace(u',', u'.');
    else if (t.count(u'.') > 1)
        t.remove(u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    *out = fromDouble(d);
    return true;
}

Amount Amount::rounded(int places) const
{
    int64_t unit = 1;
    for (int i = places; i < 4; ++i)
        unit *= 10;
    return fromRaw(divRound(m_raw, unit) * unit);
}

Amount Amount::operator*(Amount o) const { return fromRaw(divRound(Wide(m_raw) * o.m_raw, scale)); }
Amount Amount::operator/(Amount o) const { return fromRaw(divRound(Wide(m_raw) * scale, o.m_raw)); }

QString formatTurkish(double value, int decimals)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(roundToScale(value, decimals), 'f', decimals);
}

QString formatTurkish(Amount value, int decimals) { return formatTurkish(value.rounded(decimals).toDouble(), decimals); }

QString formatTurkish(Amount value, int maxDecimals, int minDecimals)
{
    const Amount rounded = value.rounded(maxDecimals);
    int places = maxDecimals;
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
    const double r = std::round(shifted + (shifted >= 0 ? 1e-9 : -1e-9));
    return r / f;
}

} // namespace zs
