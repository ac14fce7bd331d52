/*
 * Evaluates a calculator field's arithmetic with a recursive-descent parser over doubles. sum,
 * product and factor call each other in the grammar's order, so * and / bind tighter than + and -,
 * and parentheses restart at sum. Every step returns nullopt on failure, and each loop stops once
 * its value is gone.
 */
#include "services/Calculator.h"

#include <cmath>

namespace zs {

namespace {

// Recursive descent: sum := product (("+" | "-") product)*; product := factor (("*" | "/") factor)*;
// factor := ("+" | "-") factor | number | "(" sum ")".
class Parser {
public:
    explicit Parser(const QString& text) : m_text(text) {}

    std::optional<double> parse()
    {
        const std::optional<double> v = sum();
        skipBlanks();
        // The whole text must be consumed, so "2 3" or "2)" fail, and an infinite result counts as
        // no result.
        if (!v || m_at != m_text.size() || !std::isfinite(*v))
            return std::nullopt;
        return v;
    }

private:
    void skipBlanks()
    {
        while (m_at < m_text.size() && m_text.at(m_at).isSpace())
            ++m_at;
    }
    bool take(QChar c)
    {
        skipBlanks();
        if (m_at < m_text.size() && m_text.at(m_at) == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    std::optional<double> sum()
    {
        std::optional<double> v = product();
        while (v) {
            if (take(u'+')) {
                const auto r = product();
                v = r ? std::optional<double>(*v + *r) : std::nullopt;
            } else if (take(u'-')) {
                const auto r = product();
                v = r ? std::optional<double>(*v - *r) : std::nullopt;
            } else {
                break;
            }
        }
        return v;
    }
    std::optional<double> product()
    {
        std::optional<double> v = factor();
        while (v) {
            if (take(u'*')) {
                const auto r = factor();
                v = r ? std::optional<double>(*v * *r) : std::nullopt;
            } else if (take(u'/')) {
                const auto r = factor();
                // A zero divisor yields nullopt rather than an infinity.
                v = r && *r != 0 ? std::optional<double>(*v / *r) : std::nullopt;
            } else {
                break;
            }
        }
        return v;
    }
    std::optional<double> factor()
    {
        // Signs recurse, so "--3" gives 3 and "-(2+1)" gives -3.
        if (take(u'-')) {
            const auto v = factor();
            return v ? std::optional<double>(-*v) : std::nullopt;
        }
        if (take(u'+'))
            return factor();
        if (take(u'(')) {
            const auto v = sum();
            return v && take(u')') ? v : std::nullopt;
        }
        skipBlanks();
        const qsizetype start = m_at;
        while (m_at < m_text.size() &&
               (m_text.at(m_at).isDigit() || m_text.at(m_at) == u',' || m_text.at(m_at) == u'.'))
            ++m_at;
        QString digits = m_text.mid(start, m_at - start);
        if (digits.contains(u','))
            digits = digits.remove(u'.').replace(u',', u'.');
        bool ok = false;
        const double v = digits.toDouble(&ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    }

    QString m_text;
    qsizetype m_at = 0;
};

} // namespace

std::optional<double> evaluateExpression(const QString& text)
{
    return Parser(text.trimmed()).parse();
}

} // namespace zs
