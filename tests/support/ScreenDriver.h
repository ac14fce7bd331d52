#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace zs::test {

// Shows a screen and makes it the active window, so its function keys reach its shortcuts.
inline void activate(QWidget& w)
{
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
}

// A function key as the user presses it, sent to the control that has the focus.
inline void press(QWidget& w, int key)
{
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != w.window())
        target = &w;
    QTest::keyClick(target, Qt::Key(key));
}

// Text typed key by key into whatever has the focus as each key comes (a grid cell's editor opens
// on the first key and takes the rest).
inline void keys(QWidget& w, const QString& text)
{
    for (QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != w.window())
            target = &w;
        // QTest maps only ASCII to keys; other letters (ü, ş) go as text.
        if (c.unicode() < 128)
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

template <typename T = QWidget>
T* child(const QWidget& w, const QString& name)
{
    T* found = w.findChild<T*>(name);
    EXPECT_TRUE(found) << "no control named " << name.toStdString();
    return found;
}

inline void click(const QWidget& w, const QString& button)
{
    if (auto* b = child<QAbstractButton>(w, button))
        b->click();
}

inline void trigger(const QWidget& w, const QString& action)
{
    QAction* a = w.findChild<QAction*>(action);
    ASSERT_TRUE(a) << "no menu entry named " << action.toStdString();
    a->trigger();
}

// Types into a line edit key by key, as a user does (the length limit applies).
inline void type(const QWidget& w, const QString& edit, const QString& text)
{
    if (auto* e = child<QLineEdit>(w, edit)) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        for (QChar c : text) {
            // QTest maps only ASCII to keys; other letters (ü, ş) go as text.
            if (c.unicode() < 128)
                QTest::keyClick(e, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

} // namespace zs::test
