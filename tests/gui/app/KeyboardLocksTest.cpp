#include "app/KeyboardLocks.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace zs;

namespace {

// Where the platform does not tell the lock states, they are read off the typed keys.
TEST(KeyboardLocks, LearnsTheLockStatesFromTypedKeys)
{
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool caps;
        bool num;
    };
    const Step steps[] = {
        {Qt::Key_A, Qt::NoModifier, "A", true, false},          // capital without Shift: Caps Lock on
        {Qt::Key_A, Qt::ShiftModifier, "a", true, false},       // Shift under Caps Lock gives small letters
        {Qt::Key_1, Qt::KeypadModifier, "1", true, true},       // a digit from the keypad: Num Lock on
        {Qt::Key_I, Qt::NoModifier, "ı", false, true},          // Turkish dotless i, small: Caps Lock off
        {Qt::Key_Home, Qt::KeypadModifier, "", false, false},   // keypad 7 acting as Home: Num Lock off
        {Qt::Key_Semicolon, Qt::NoModifier, ";", false, false}, // no case: nothing learnt
        {Qt::Key_I, Qt::ShiftModifier, "İ", false, false},      // capital with Shift: still off
    };
    KeyboardLocks locks;
    for (const Step& s : steps) {
        const QKeyEvent event(QEvent::KeyPress, s.key, s.modifiers, s.text);
        locks.learn(event);
        EXPECT_EQ(locks.capsLock(), s.caps) << s.text.toStdString();
        EXPECT_EQ(locks.numLock(), s.num) << s.text.toStdString();
    }
}

} // namespace
