#include "db/TurkishCollation.h"

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace zs {

namespace {

// One ICU collator per thread: a collator is not meant to be shared between threads, and a
// connection is used on one thread at a time.
class IcuTurkish {
public:
    IcuTurkish()
    {
        UErrorCode status = U_ZERO_ERROR;
        m_collator = ucol_open("tr", &status);
        if (U_FAILURE(status) && m_collator) {
            ucol_close(m_collator);
            m_collator = nullptr;
        }
    }
    ~IcuTurkish()
    {
        if (m_collator)
            ucol_close(m_collator);
    }
    IcuTurkish(const IcuTurkish&) = delete;
    IcuTurkish& operator=(const IcuTurkish&) = delete;

    int compare(QByteArrayView a, QByteArrayView b) const
    {
        if (!m_collator) // no ICU data: byte order, still a total order
            return a.compare(b) < 0 ? -1 : (b.compare(a) < 0 ? 1 : 0);
        UErrorCode status = U_ZERO_ERROR;
        return ucol_strcollUTF8(m_collator, a.data(), int32_t(a.size()), b.data(), int32_t(b.size()), &status);
    }

private:
    UCollator* m_collator = nullptr;
};

const IcuTurkish& icu()
{
    thread_local const IcuTurkish collator;
    return collator;
}

// ICU's first-level weights of the characters nearly every name, code and date is made of:
// printable ASCII in ICU's order (blank and punctuation, then digits, then letters) and the
// Turkish letters, case and circumflex ignored. -1: any other character.
constexpr int unknown = -1;
constexpr int end = 0;

constexpr std::array<int16_t, 128> asciiWeights()
{
    std::array<int16_t, 128> w{};
    for (auto& x : w)
        x = unknown;
    const char* punctuation = " _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$";
    for (int i = 0; punctuation[i]; ++i)
        w[punctuation[i]] = int16_t(1 + i);
    for (int d = 0; d < 10; ++d)
        w['0' + d] = int16_t(50 + d);
    const char* alphabet = "abcdefghijklmnopqrstuvwxyz";
    for (int i = 0; alphabet[i]; ++i) {
        w[alphabet[i]] = int16_t(100 + 4 * i); // room for ç, ğ, ı, ö, ş, ü in between
        w[alphabet[i] - 32] = int16_t(100 + 4 * i);
    }
    w['I'] = int16_t(w['i'] - 2); // I is the capital of ı, which comes before i
    return w;
}
constexpr std::array<int16_t, 128> ascii = asciiWeights();

inline int weight(char32_t c)
{
    if (c < 128)
        return ascii[c];
    switch (c) {
    case U'ç':
    case U'Ç':
        return ascii['c'] + 2;
    case U'ğ':
    case U'Ğ':
        return ascii['g'] + 2;
    case U'ı':
        return ascii['i'] - 2;
    case U'İ':
    case U'î':
    case U'Î':
        return ascii['i'];
    case U'ö':
    case U'Ö':
        return ascii['o'] + 2;
    case U'ş':
    case U'Ş':
        return ascii['s'] + 2;
    case U'ü':
    case U'Ü':
        return ascii['u'] + 2;
    case U'â':
    case U'Â':
        return ascii['a'];
    case U'û':
    case U'Û':
        return ascii['u'];
    default:
        return unknown;
    }
}

// The code point at `i`, moving `i` past it; anything longer than two bytes or broken is
// answered as a character the table does not know.
inline char32_t next(QByteArrayView s, qsizetype& i)
{
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80)
        return c;
    if ((c & 0xE0) == 0xC0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        return char32_t((c & 0x1F) << 6 | (static_cast<unsigned char>(s[i++]) & 0x3F));
    return 0xFFFFFFFF;
}

// True when nothing can combine with the character before `i`: the text ends, or a known
// character follows ("I" followed by a combining dot above is "İ").
inline bool settled(QByteArrayView s, qsizetype i)
{
    if (i >= s.size() || static_cast<unsigned char>(s[i]) < 0x80)
        return true;
    return weight(next(s, i)) != unknown;
}

int sqliteCompare(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return compareTurkish(QByteArrayView(static_cast<const char*>(a), lengthA),
                          QByteArrayView(static_cast<const char*>(b), lengthB));
}

} // namespace

QString collateTurkish(const QString& expression)
{
    return expression + QStringLiteral(" COLLATE \"") + QLatin1String(turkishCollation) + u'"';
}

int compareTurkish(QByteArrayView a, QByteArrayView b)
{
    // Sorting a list compares every row with the rows kept so far; most pairs differ within a few
    // letters, which the table settles without ICU's setup for each call. A shared start of known
    // ASCII characters (a code's prefix) weighs the same on both sides and is passed at once.
    const qsizetype common = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < common && a[i] == b[i] && static_cast<unsigned char>(a[i]) < 0x80 &&
           ascii[static_cast<unsigned char>(a[i])] != unknown)
        ++i;
    qsizetype j = i;
    for (;;) {
        const bool endA = i >= a.size(), endB = j >= b.size();
        if (endA && endB) // the same letters: case and accents decide
            return icu().compare(a, b);
        const int wa = endA ? end : weight(next(a, i));
        const int wb = endB ? end : weight(next(b, j));
        if (wa == unknown || wb == unknown)
            return icu().compare(a, b);
        if (wa != wb) {
            if (!settled(a, i) || !settled(b, j))
                return icu().compare(a, b);
            return wa < wb ? -1 : 1;
        }
    }
}

int compareTurkish(const QString& a, const QString& b)
{
    const QByteArray utf8A = a.toUtf8(), utf8B = b.toUtf8();
    return compareTurkish(QByteArrayView(utf8A), QByteArrayView(utf8B));
}

bool registerTurkishCollation(void* sqliteHandle)
{
    if (!sqliteHandle)
        return false;
    return sqlite3_create_collation_v2(static_cast<sqlite3*>(sqliteHandle), turkishCollation, SQLITE_UTF8, nullptr,
                                       &sqliteCompare, nullptr) == SQLITE_OK;
}

} // namespace zs
