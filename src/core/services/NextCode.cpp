/*
 * Counts a code up like an odometer over digits and capital letters.
 */
#include "services/NextCode.h"

#include <algorithm>

namespace zs {

QString nextCode(const QString& code)
{
    QString result = code;
    // Works from the right: "A9Z" turns Z to A and 9 to 0, then A becomes B, giving "B0A". Any
    // other character, such as "-" or a lowercase letter, is skipped.
    for (qsizetype i = result.size() - 1; i >= 0; --i) {
        const QChar c = result.at(i);
        if (c == u'9') {
            result[i] = u'0';
        } else if (c == u'Z') {
            result[i] = u'A';
        } else if (c >= u'0' && c <= u'8') {
            result[i] = QChar(c.unicode() + 1);
            break;
        } else if (c >= u'A' && c <= u'Y') {
            result[i] = QChar(c.unicode() + 1);
            break;
        }
    }
    return result;
}

QString reversed(const QString& text)
{
    QString r = text;
    std::reverse(r.begin(), r.end());
    return r;
}

} // namespace zs
