/*
 * Keeps Caps Lock and Num Lock for the status bar in two ways: poll asks the X11 keyboard
 * indicators through libX11 functions found at run time, and learn works the state out from each
 * typed key. Both write the same two flags, so whichever ran last decides what is shown.
 */
#include "app/KeyboardLocks.h"

#include <QGuiApplication>
#include <QKeyEvent>

#if __has_include(<QtGui/qguiapplication_platform.h>)
#include <QtGui/qguiapplication_platform.h>
#endif

#include <dlfcn.h>

namespace zs {

namespace {

#if QT_CONFIG(xcb)
// libX11 is loaded by the xcb platform plugin; its keyboard extension is looked up at run time so
// the program does not link against X11 and still runs on other platforms.
using InternAtom = unsigned long (*)(Display*, const char*, int);
using GetNamedIndicator = int (*)(Display*, unsigned long, int*, int*, void*, int*);

struct X11Indicators {
    InternAtom internAtom = nullptr;
    GetNamedIndicator getNamedIndicator = nullptr;

    X11Indicators()
    {
        // Resolved once, because poll keeps a static instance. If the library or either symbol is
        // missing, the pointers stay null and poll answers false every time.
        void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (!lib)
            return;
        internAtom = reinterpret_cast<InternAtom>(dlsym(lib, "XInternAtom"));
        getNamedIndicator = reinterpret_cast<GetNamedIndicator>(dlsym(lib, "XkbGetNamedIndicator"));
    }

    bool read(Display* display, const char* name, bool& on) const
    {
        const unsigned long atom = internAtom(display, name, 0);
        int state = 0;
        if (!atom || !getNamedIndicator(display, atom, nullptr, &state, nullptr, nullptr))
            return false;
        on = state != 0;
        return true;
    }
};
#endif

} // namespace

bool KeyboardLocks::poll()
{
#if QT_CONFIG(xcb)
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return false;
    static const X11Indicators indicators;
    if (!indicators.internAtom || !indicators.getNamedIndicator)
        return false;
    // Reads into copies so that a failure on the second indicator leaves both stored flags as they
    // were.
    bool caps = m_caps, num = m_num;
    if (!indicators.read(x11->display(), "Caps Lock", caps) || !indicators.read(x11->display(), "Num Lock", num))
        return false;
    m_caps = caps;
    m_num = num;
    return true;
#else
    return false;
#endif
}

void KeyboardLocks::learn(const QKeyEvent& event)
{
    const QString text = event.text();
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    if (keypad) {
        // A keypad digit only comes out with Num Lock on, and a keypad key from Home to PageDown
        // means it is off; other keypad keys leave the flag alone.
        if (text.size() == 1 && text.at(0).isDigit())
            m_num = true;
        else if (event.key() >= Qt::Key_Home && event.key() <= Qt::Key_PageDown)
            m_num = false;
        return;
    }
    // Letters with no case, where isUpper and isLower agree, say nothing about Caps Lock.
    if (text.size() != 1 || !text.at(0).isLetter() || text.at(0).isUpper() == text.at(0).isLower())
        return;
    const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
    // "A" without Shift or "a" with Shift means Caps Lock is on; "a" alone or "A" with Shift means
    // it is off.
    m_caps = text.at(0).isUpper() != shift;
}

} // namespace zs
