#pragma once

#include "services/Amount.h"

#include <QVariant>

namespace zs {

// Values as a report's dataset carries them: money at two places, quantities at four, as the
// columns that print them round.
inline QVariant moneyValue(Amount a)
{
    return a.rounded(2).toDouble();
}
inline QVariant quantityValue(Amount a)
{
    return a.rounded(4).toDouble();
}

// `part` as a percentage of `whole`, at two places; 0 when there is no whole.
inline Amount percentOf(Amount part, Amount whole)
{
    return whole.isZero() ? Amount() : (part * Amount::fromRaw(100 * Amount::scale) / whole).rounded(2);
}

} // namespace zs
