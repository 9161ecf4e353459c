// The overlay layer of a compositor's layer shell (wlroots compositors,
// KWin): where screen savers and lock screens go, above panels and above
// every other program's full-screen window, with the keyboard to
// themselves. Given on the connection of the toolkit that draws the
// surfaces, to surfaces it made without a role. No Qt here, and no rule of
// the saver.
#pragma once

#include <cstdint>
#include <memory>

struct wl_display;
struct wl_surface;
struct wl_output;

namespace quillmere::wayland {

// True when the compositor a client would connect to now offers a layer
// shell (asked on a connection of its own, before the toolkit starts).
bool compositorHasLayerShell();

class OverlaySurface;

class LayerShell {
public:
    // Looks for the layer shell on `display`, which stays the caller's.
    explicit LayerShell(wl_display* display);
    ~LayerShell();
    LayerShell(const LayerShell&) = delete;
    LayerShell& operator=(const LayerShell&) = delete;

    bool available() const;

    // Makes `surface` an overlay surface anchored to every edge of `output`
    // (the compositor's choice when null), taking the keyboard while it is
    // there, and waits for the compositor's first configuration, which it
    // acknowledges: the surface may be drawn into once this returns. Later
    // configurations are acknowledged as the display's events are
    // dispatched. Nothing when the compositor does not answer or refuses.
    std::unique_ptr<OverlaySurface> cover(wl_surface* surface, wl_output* output);

    struct State;

private:
    std::unique_ptr<State> m_state;
};

class OverlaySurface {
public:
    ~OverlaySurface();
    OverlaySurface(const OverlaySurface&) = delete;
    OverlaySurface& operator=(const OverlaySurface&) = delete;

    // The size the compositor last gave, in the surface's own units.
    std::uint32_t width() const;
    std::uint32_t height() const;
    // True once the compositor has taken the surface away (its output went).
    bool closed() const;

    struct State;
    explicit OverlaySurface(std::unique_ptr<State> state);

private:
    std::unique_ptr<State> m_state;
};

} // namespace quillmere::wayland
