#pragma once

class QKeyEvent;

namespace zs {

// Caps Lock and Num Lock for the status bar. Under X11 the keyboard's indicators are asked
// directly; elsewhere the state is learnt from the keys the user types.
class KeyboardLocks {
public:
    // Re-reads the indicators where the platform tells them; false when it cannot.
    bool poll();
    // Learns from a typed key: a letter's case against Shift, a keypad key's meaning.
    void learn(const QKeyEvent& event);

    bool capsLock() const { return m_caps; }
    bool numLock() const { return m_num; }

private:
    bool m_caps = false;
    bool m_num = false;
};

} // namespace zs
