// Which display server a window of ours goes to on Linux: a Wayland
// compositor when one is there, else the X server. Only asks libwayland;
// no Qt here, and no rule of the saver.
#pragma once

#include <string>

namespace quillmere::wayland {

// The Wayland display a client would connect to, as WAYLAND_DISPLAY names
// it (or the socket WAYLAND_SOCKET hands over); empty when neither is set,
// which is how a session says it runs no Wayland compositor.
std::string displayName();

// True when the display named above accepts a client now.
bool displayAvailable();

} // namespace quillmere::wayland
