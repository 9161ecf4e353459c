#include "WaylandDisplay.h"

#include <cstdlib>

#include <wayland-client.h>

namespace quillmere::wayland {

std::string displayName()
{
    if (const char* name = std::getenv("WAYLAND_DISPLAY"); name && *name)
        return name;
    if (const char* socket = std::getenv("WAYLAND_SOCKET"); socket && *socket)
        return std::string("socket ") + socket;
    return {};
}

bool displayAvailable()
{
    // A socket handed over can be used once only: Qt's connection takes it.
    if (const char* socket = std::getenv("WAYLAND_SOCKET"); socket && *socket)
        return true;
    if (displayName().empty())
        return false;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    wl_display_disconnect(display);
    return true;
}

} // namespace quillmere::wayland
