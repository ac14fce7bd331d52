#pragma once

#include "services/Amount.h"

#include <QValidator>

class QLineEdit;

namespace zs {

// Typing a figure: digits with one decimal comma (a dot typed becomes the comma), no more
// decimals and whole digits than the figure keeps, and no sign unless the field takes one. What
// does not fit is refused as it is typed, never changed afterwards.
class NumberValidator : public QValidator {
public:
    NumberValidator(int decimals, int wholeDigits, bool negative, QObject* parent);
    // The validator for a figure of a screen (Figure::Rate: 0 to 99).
    static NumberValidator* forFigure(Figure figure, QObject* parent, bool negative = false);

    State validate(QString& input, int& pos) const override;
    // What may be typed, in a sentence for the clerk.
    QString hint() const;

private:
    int m_decimals;
    int m_wholeDigits;
    bool m_negative;
};

// "En çok 50 karakter yazılabilir."
QString lengthLimit(int maxLength);

// A field that says its limit: its tooltip names it, and a key or a paste the limit refuses (a
// character past the maximum length, a letter in a number) shows it beside the field at once,
// so nothing is cut or changed without the clerk seeing it.
void explainLimit(QLineEdit* edit, const QString& limit);
// The maximum length and its explanation.
void limitLength(QLineEdit* edit, int maxLength);
// A figure's validator and its explanation.
void limitToFigure(QLineEdit* edit, Figure figure, bool negative = false);

} // namespace zs
