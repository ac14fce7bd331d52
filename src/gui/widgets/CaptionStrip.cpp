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

} // namespace zs
