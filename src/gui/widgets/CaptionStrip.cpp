#include "widgets/CaptionStrip.h"

#include <QLabel>

namespace zs {

QLabel* makeCaptionStrip(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("CAPTIONSTRIP"));
    label->setMargin(8);
    label->setStyleSheet(QStringLiteral("QLabel#CAPTIONSTRIP { background: #2f4f6f; color: white; "
                                        "font-weight: bold; font-size: 11pt; }"));
    return label;
}

QLabel* makeHintLine(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("LBLBILGI"));
    // The space around the text is the label's margin, not a style-sheet padding: a new text
    // repaints only the contents rectangle, and the dots of a capital "Ü" reach above the line
    // into the padding, where they stayed over the next text ("Ötomatik").
    label->setMargin(6);
    label->setStyleSheet(QStringLiteral("QLabel { background: #fff8d0; color: #7a3d00; font-weight: bold; "
                                        "border: 1px solid #e0c060; }"));
    return label;
}

} // namespace zs
