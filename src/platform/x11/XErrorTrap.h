// Collects X protocol errors while it lives instead of letting Xlib's default
// handler end the process: a foreign window id that names no window, or one
// destroyed under our feet, is an answer here, not a crash. Xlib's handler is
// process-wide, so a trap is set only around our own requests.
#pragma once

#include <X11/Xlib.h>

namespace quillmere::x11 {

class XErrorTrap {
public:
    XErrorTrap() : m_previous(XSetErrorHandler(&XErrorTrap::record)) { lastError() = 0; }
    ~XErrorTrap() { XSetErrorHandler(m_previous); }
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Waits for the server's answers to everything sent on `d`, then tells
    // whether any of them was an error.
    bool failed(Display* d)
    {
        XSync(d, False);
        return lastError() != 0;
    }

private:
    // Xlib's handler takes no user data, so the code it records lives here.
    static int& lastError()
    {
        static int code = 0;
        return code;
    }
    static int record(Display*, XErrorEvent* e)
    {
        lastError() = e->error_code;
        return 0;
    }

    int (*m_previous)(Display*, XErrorEvent*);
};

} // namespace quillmere::x11
