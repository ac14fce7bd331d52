#pragma once

#include <QEvent>
#include <QKeyEvent>

namespace zs {

// Return or Enter pressed: the key that moves to the next field in every entry screen and tool strip.
inline bool isEnterPress(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace zs
