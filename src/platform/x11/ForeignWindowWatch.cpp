#include "platform/x11/ForeignWindowWatch.h"

#include <X11/Xlib.h>

#include "platform/x11/XErrorTrap.h"

namespace quillmere::x11 {

struct ForeignWindowWatch::Connection {
    Display* display = nullptr;
    ~Connection()
    {
        if (display)
            XCloseDisplay(display);
    }
};

ForeignWindowWatch::ForeignWindowWatch(std::unique_ptr<Connection> c, std::uint64_t id, WindowSize size)
    : m_conn(std::move(c)), m_id(id), m_size(size)
{
}

ForeignWindowWatch::~ForeignWindowWatch() = default;

std::unique_ptr<ForeignWindowWatch> ForeignWindowWatch::open(std::uint64_t id)
{
    if (id == 0 || id > 0xFFFFFFFFu)
        return nullptr;
    auto conn = std::make_unique<Connection>();
    conn->display = XOpenDisplay(nullptr);
    if (!conn->display)
        return nullptr;
    Display* d = conn->display;
    const auto w = static_cast<Window>(id);
    XErrorTrap trap;
    // Several clients may select StructureNotify on one window; the owner's
    // own selection is not disturbed. Selecting before reading the size means
    // a resize in between still arrives as an event.
    XSelectInput(d, w, StructureNotifyMask);
    XWindowAttributes a;
    const Status ok = XGetWindowAttributes(d, w, &a);
    if (trap.failed(d) || !ok)
        return nullptr;
    return std::unique_ptr<ForeignWindowWatch>(new ForeignWindowWatch(std::move(conn), id, {a.width, a.height}));
}

int ForeignWindowWatch::fileDescriptor() const
{
    return ConnectionNumber(m_conn->display);
}

bool ForeignWindowWatch::update()
{
    if (!m_alive)
        return false;
    Display* d = m_conn->display;
    const auto w = static_cast<Window>(m_id);
    XErrorTrap trap;
    while (XPending(d) > 0) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == DestroyNotify && e.xdestroywindow.window == w)
            m_alive = false;
        else if (e.type == ConfigureNotify && e.xconfigure.window == w)
            m_size = WindowSize{e.xconfigure.width, e.xconfigure.height};
    }
    if (!m_alive)
        return false;
    // Events can be missed (a selection made too late, a server grab); a
    // failing query is the final word.
    XWindowAttributes a;
    const Status ok = XGetWindowAttributes(d, w, &a);
    if (trap.failed(d) || !ok) {
        m_alive = false;
        return false;
    }
    m_size = WindowSize{a.width, a.height};
    // The round trip may have queued events that the descriptor will not
    // announce again; leave none behind for the next call to miss.
    while (XPending(d) > 0) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == DestroyNotify && e.xdestroywindow.window == w)
            m_alive = false;
    }
    return m_alive;
}

} // namespace quillmere::x11
