/*
 * Holds the input limits for line edits: a validator that accepts figures character by character,
 * and helpers that set a maximum length or a validator on a field. Both helpers end in
 * explainLimit, so the same sentence is the field's tooltip and the popup shown under the field
 * whenever Qt rejects a keystroke or a paste.
 */
#include "widgets/InputLimits.h"

#include <QLineEdit>
#include <QToolTip>

namespace zs {

NumberValidator::NumberValidator(int decimals, int wholeDigits, bool negative, QObject* parent)
    : QValidator(parent), m_decimals(decimals), m_wholeDigits(wholeDigits), m_negative(negative)
{
}

// A Rate gets no decimals, two whole digits and no sign, which allows 0 to 99.
NumberValidator* NumberValidator::forFigure(Figure figure, QObject* parent, bool negative)
{
    // Twelve whole digits are more than any quantity or price of a kitchen, and far inside what
    // the fixed-point figures hold.
    if (figure == Figure::Rate)
        return new NumberValidator(0, 2, false, parent);
    return new NumberValidator(maxDecimals(figure), 12, negative, parent);
}

// Counts the digits before and after the comma in one pass. Only ASCII digits count, the first dot
// or comma becomes a comma when decimals are allowed, and a minus is allowed only first and only
// when the field takes a sign. Example with two decimals: "12.345" is Invalid at its third
// decimal, while "-" and ",5" are Intermediate. Empty input is Acceptable.
QValidator::State NumberValidator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    int whole = 0, decimals = 0;
    bool separator = false;
    for (int i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            (separator ? decimals : whole) += 1;
        } else if ((c == u',' || c == u'.') && !separator && m_decimals > 0) {
            // Dots are not thousands separators while typing: "12.5" is meant as 12,5.
            input[i] = u',';
            separator = true;
        } else if (c == u'-' && i == 0 && m_negative) {
            continue;
        } else {
            return Invalid;
        }
    }
    if (whole > m_wholeDigits || decimals > m_decimals)
        return Invalid;
    if (input == QLatin1String("-") || input.startsWith(u','))
        return Intermediate;
    return Acceptable;
}

QString NumberValidator::hint() const
{
    // Two whole digits and no decimals is the Rate case, so the sentence names 0 to 99.
    if (m_decimals == 0)
        return m_wholeDigits <= 2 ? QStringLiteral("Yalnız 0 ile 99 arasında bir tam sayı yazılabilir.")
                                  : QStringLiteral("Yalnız tam sayı yazılabilir.");
    return QStringLiteral("Yalnız sayı yazılabilir%1: ondalık ayırıcı virgüldür, virgülden sonra en çok %2 "
                          "basamak (örnek: 12,5).")
        .arg(m_negative ? QString() : QStringLiteral(", eksi işaretsiz"))
        .arg(m_decimals);
}

QString lengthLimit(int maxLength)
{
    return QStringLiteral("En çok %1 karakter yazılabilir.").arg(maxLength);
}

// QLineEdit raises inputRejected when its maximum length or validator refuses input. The popup
// appears at the field's bottom-left corner, and the connection ends with the field because the
// field is its context object.
void explainLimit(QLineEdit* edit, const QString& limit)
{
    edit->setToolTip(limit);
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit, limit] {
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), limit, edit);
    });
}

void limitLength(QLineEdit* edit, int maxLength)
{
    edit->setMaxLength(maxLength);
    explainLimit(edit, lengthLimit(maxLength));
}

void limitToFigure(QLineEdit* edit, Figure figure, bool negative)
{
    auto* validator = NumberValidator::forFigure(figure, edit, negative);
    edit->setValidator(validator);
    explainLimit(edit, validator->hint());
}

} // namespace zs
