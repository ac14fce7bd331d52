#pragma once

#include <QString>

namespace zs {

// The next code after `code`: the last digit or capital letter is counted up, 9 and Z roll over
// to 0 and A and carry to the left; other characters are passed over. The length never changes
// (999 gives 000). Used for voucher numbers, copied cards and template numbers.
QString nextCode(const QString& code);

QString reversed(const QString& text);

} // namespace zs
