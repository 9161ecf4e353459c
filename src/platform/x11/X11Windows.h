// X11 questions Qt has no call for: whether a viewable top-level window with
// a given title exists, and the size of a foreign window. No Qt here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillmere::x11 {

// True when a viewable top-level window (a child of the root, or a client
// window one level below a window manager's frame) has exactly this title in
// _NET_WM_NAME or WM_NAME. False when no display can be opened.
bool topLevelWindowTitled(const std::string& title);

struct WindowSize {
    int width = 0;
    int height = 0;
};
// The root window of the default screen, or 0 when no display can be opened.
std::uint64_t rootWindow();

// The size of window `id`, or nothing when it names no window.
std::optional<WindowSize> windowSize(std::uint64_t id);

} // namespace quillmere::x11
