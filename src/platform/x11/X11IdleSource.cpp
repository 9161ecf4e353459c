#include "platform/x11/X11IdleSource.h"

#include <cstdlib>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace quillmere::x11 {

namespace {

// A server that goes away is the end of the session, and so of the watcher:
// quietly, not with Xlib's fatal-error report.
int sessionEnded(Display*)
{
    std::_Exit(0);
}

OtherSaver otherSaverOn(Display* display)
{
    // XScreenSaver's daemon marks its own window among the root's children
    // with this property, and its command-line tool finds it that way.
    const Atom version = XInternAtom(display, "_SCREENSAVER_VERSION", False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    OtherSaver found = OtherSaver::Nobody;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && found == OtherSaver::Nobody; ++i) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display, children[i], version, 0, 200, False, XA_STRING, &type, &format, &items,
                                   &after, &data) == Success && type == XA_STRING)
                found = OtherSaver::XScreenSaver;
            if (data)
                XFree(data);
        }
        if (children)
            XFree(children);
    }
    return found;
}

class X11IdleSource final : public IdleSource {
public:
    X11IdleSource(Display* d, int eventBase, int seconds) : m_display(d), m_eventBase(eventBase), m_seconds(seconds)
    {
        XGetScreenSaver(d, &m_timeout, &m_interval, &m_blanking, &m_exposures);
        setTimer();
        XScreenSaverSelectInput(d, DefaultRootWindow(d), ScreenSaverNotifyMask);
        XFlush(d);
    }
    ~X11IdleSource() override
    {
        if (!m_gone) {
            XSetScreenSaver(m_display, m_timeout, m_interval, m_blanking, m_exposures);
            XCloseDisplay(m_display);
        }
    }

    const char* name() const override { return "X11"; }
    int fd() const override { return ConnectionNumber(m_display); }

    bool dispatch(IdleEvents& events) override
    {
        // A read that finds the connection closed: the server (the session) has gone.
        if (XEventsQueued(m_display, QueuedAfterReading) < 0)
            return !(m_gone = true);
        while (XPending(m_display) > 0) {
            XEvent e;
            XNextEvent(m_display, &e);
            if (e.type != m_eventBase + ScreenSaverNotify)
                continue;
            const auto* n = reinterpret_cast<const XScreenSaverNotifyEvent*>(&e);
            report(n->state == ScreenSaverOn, events);
        }
        return true;
    }

    OtherSaver otherSaver() override { return otherSaverOn(m_display); }

    // A daemon that was in charge turns the server's timer off, and leaves it
    // so when it goes: while none runs, the timer is ours.
    bool tick(IdleEvents& events) override
    {
        // A settings change can turn the server's saver off without a notice.
        if (XScreenSaverInfo* info = XScreenSaverAllocInfo()) {
            if (XScreenSaverQueryInfo(m_display, DefaultRootWindow(m_display), info))
                report(info->state == ScreenSaverOn, events);
            XFree(info);
        }
        if (otherSaver() != OtherSaver::Nobody)
            return true;
        int timeout = 0, interval = 0, blanking = 0, exposures = 0;
        XGetScreenSaver(m_display, &timeout, &interval, &blanking, &exposures);
        if (timeout != m_seconds || blanking != DontPreferBlanking || exposures != AllowExposures) {
            setTimer();
            XFlush(m_display);
        }
        return true;
    }

    // The server's own saver went on with the timer; where another daemon is
    // in charge it must not cover that daemon's screen.
    void dismiss() override
    {
        XForceScreenSaver(m_display, ScreenSaverReset);
        XFlush(m_display);
    }

private:
    void report(bool on, IdleEvents& events)
    {
        if (on == m_on)
            return;
        m_on = on;
        if (on)
            events.idle();
        else
            events.active();
    }

    // No blanking: that could turn the monitor off under our saver. With
    // exposures allowed the server's own saver is a plain tile our window
    // covers; without them the server would never activate it at all.
    void setTimer() { XSetScreenSaver(m_display, m_seconds, 0, DontPreferBlanking, AllowExposures); }

    Display* m_display;
    int m_eventBase;
    int m_seconds;
    bool m_gone = false;
    bool m_on = false;
    int m_timeout = 0, m_interval = 0, m_blanking = 0, m_exposures = 0;
};

} // namespace

std::unique_ptr<IdleSource> makeIdleSource(int seconds, std::string& why)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        why = "cannot open the X display";
        return nullptr;
    }
    int eventBase = 0, errorBase = 0;
    if (!XScreenSaverQueryExtension(d, &eventBase, &errorBase)) {
        XCloseDisplay(d);
        why = "the X server has no MIT-SCREEN-SAVER extension";
        return nullptr;
    }
    XSetIOErrorHandler(sessionEnded);
    return std::make_unique<X11IdleSource>(d, eventBase, seconds);
}

OtherSaver otherSaverRunning()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return OtherSaver::Nobody;
    const OtherSaver found = otherSaverOn(d);
    XCloseDisplay(d);
    return found;
}

} // namespace quillmere::x11
