/*
 * Answers one-off questions about X windows, opening a private Xlib connection for each call and
 * closing it on return, so window ids and sizes leave here as plain values. The title search walks
 * the root's children and, below each viewable one, its direct children, stopping at the first
 * match. Queries on other clients' windows run under an XErrorTrap declared after the connection,
 * so the old handler is back before the connection closes.
 */
#include "platform/x11/X11Windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

#include "platform/x11/XErrorTrap.h"

namespace quillmere::x11 {

namespace {

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// Prefers _NET_WM_NAME and falls back to WM_NAME when either atom was never interned (True creates
// none) or the property is absent, which leaves `data` null.
std::optional<std::string> titleOf(Display* d, Window w)
{
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", True);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", True);
    if (netName != None && utf8 != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // The length counts 32-bit units: 1024 reads at most 4096 bytes of title.
        if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success
            && data) {
            std::string s(reinterpret_cast<char*>(data), count);
            XFree(data);
            return s;
        }
    }
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        std::string s(name);
        XFree(name);
        return s;
    }
    return std::nullopt;
}

bool viewable(Display* d, Window w)
{
    XWindowAttributes a;
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

} // namespace

bool topLevelWindowTitled(const std::string& title)
{
    DisplayPtr d(XOpenDisplay(nullptr));
    if (!d)
        return false;
    XErrorTrap trap;
    Window root = DefaultRootWindow(d.get());
    Window parent = 0, ret = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    bool found = false;
    if (XQueryTree(d.get(), root, &ret, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && !found; ++i) {
            if (!viewable(d.get(), children[i]))
                continue;
            // An empty optional equals no string, so an untitled window never matches, even for an
            // empty `title`.
            if (titleOf(d.get(), children[i]) == title) {
                found = true;
                break;
            }
            // A window manager reparents clients into frames: look one level down.
            Window* sub = nullptr;
            unsigned int m = 0;
            Window r2 = 0, p2 = 0;
            if (XQueryTree(d.get(), children[i], &r2, &p2, &sub, &m)) {
                for (unsigned int j = 0; j < m && !found; ++j)
                    found = titleOf(d.get(), sub[j]) == title;
                if (sub)
                    XFree(sub);
            }
        }
        if (children)
            XFree(children);
    }
    // Errors still on their way arrive here, while the trap is set.
    XSync(d.get(), False);
    return found;
}

std::uint64_t rootWindow()
{
    DisplayPtr d(XOpenDisplay(nullptr));
    return d ? static_cast<std::uint64_t>(DefaultRootWindow(d.get())) : 0;
}

std::optional<WindowSize> windowSize(std::uint64_t id)
{
    // X11 ids are 32 bits wide; Xlib would silently cut a larger number to
    // some other window's id.
    if (id == 0 || id > 0xFFFFFFFFu)
        return std::nullopt;
    DisplayPtr d(XOpenDisplay(nullptr));
    if (!d)
        return std::nullopt;
    XErrorTrap trap;
    XWindowAttributes a;
    const Status ok = XGetWindowAttributes(d.get(), static_cast<Window>(id), &a);
    // failed() comes first so that its sync runs even when the query returned zero.
    if (trap.failed(d.get()) || !ok)
        return std::nullopt;
    return WindowSize{a.width, a.height};
}

} // namespace quillmere::x11
