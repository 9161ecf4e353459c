/*
 * Finds the compositor's layer shell and turns a surface without a role into one on the overlay
 * layer. compositorHasLayerShell() looks once over a throwaway connection, while LayerShell keeps
 * the shell it finds through a private queue; both use the same registry listener. cover() sends
 * the surface's setup, dispatches that queue until configure() has filled in the
 * OverlaySurface::State, then moves the proxy to the default queue.
 */
#include "LayerShell.h"

#include <cstring>

#include <wayland-client.h>

#include "PrivateQueue.h"
#include "wlr-layer-shell-client.h"

namespace quillmere::wayland {

namespace {

void findShell(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    // `data` is the address of the caller's shell pointer; once that is set, further announcements
    // are passed over, so at most one proxy is bound and has to be destroyed.
    auto** shell = static_cast<zwlr_layer_shell_v1**>(data);
    if (!*shell && std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0)
        *shell = static_cast<zwlr_layer_shell_v1*>(wl_registry_bind(registry, name, &zwlr_layer_shell_v1_interface, 1));
}
void shellGone(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {findShell, shellGone};

} // namespace

bool compositorHasLayerShell()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    zwlr_layer_shell_v1* shell = nullptr;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &shell);
    // The globals are announced ahead of the round trip's reply, so one is enough to tell whether
    // findShell() bound anything.
    wl_display_roundtrip(display);
    const bool found = shell != nullptr;
    if (shell)
        zwlr_layer_shell_v1_destroy(shell);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return found;
}

struct LayerShell::State {
    wl_display* display = nullptr;
    // The toolkit dispatches the display's default queue; the first
    // configuration is waited for on our own.
    std::unique_ptr<PrivateQueue> own;
    zwlr_layer_shell_v1* shell = nullptr;
};

struct OverlaySurface::State {
    wl_display* display = nullptr;
    zwlr_layer_surface_v1* layer = nullptr;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool configured = false;
    bool closed = false;
};

namespace {

void configure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t width, uint32_t height)
{
    auto* s = static_cast<OverlaySurface::State*>(data);
    s->width = width;
    s->height = height;
    s->configured = true;
    // The size is stored before it is acknowledged; committing content that fits it is left to
    // whoever draws the surface.
    zwlr_layer_surface_v1_ack_configure(layer, serial);
}
void closed(void* data, zwlr_layer_surface_v1*)
{
    static_cast<OverlaySurface::State*>(data)->closed = true;
}
const zwlr_layer_surface_v1_listener kLayerListener = {configure, closed};

} // namespace

LayerShell::LayerShell(wl_display* display) : m_state(std::make_unique<State>())
{
    if (!display)
        return;
    m_state->display = display;
    // PrivateQueue makes its round trip before this returns, so available() is settled here;
    // without a display, `own` and `shell` both stay null.
    m_state->own = std::make_unique<PrivateQueue>(display, &kRegistryListener, &m_state->shell);
}

LayerShell::~LayerShell()
{
    // Goes before m_state is freed, since the proxy belongs to the queue that `own` destroys.
    if (m_state->shell)
        zwlr_layer_shell_v1_destroy(m_state->shell);
}

bool LayerShell::available() const
{
    return m_state->shell != nullptr;
}

std::unique_ptr<OverlaySurface> LayerShell::cover(wl_surface* surface, wl_output* output)
{
    State& s = *m_state;
    if (!s.shell || !surface)
        return nullptr;
    auto o = std::make_unique<OverlaySurface::State>();
    o->display = s.display;
    o->layer = zwlr_layer_shell_v1_get_layer_surface(s.shell, surface, output, ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY,
                                                     "quillmere");
    // The listener keeps this address; moving `o` into the OverlaySurface later hands over the
    // pointer and leaves the object where it is.
    zwlr_layer_surface_v1_add_listener(o->layer, &kLayerListener, o.get());
    zwlr_layer_surface_v1_set_anchor(o->layer,
                                     ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                         ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    // The size is the output's; -1: not moved aside by panels' zones.
    zwlr_layer_surface_v1_set_size(o->layer, 0, 0);
    zwlr_layer_surface_v1_set_exclusive_zone(o->layer, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(o->layer, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
    wl_surface_commit(surface);
    // A compositor answers the first commit at once; a few round trips
    // allow for one that takes its time, and a refusal ends the connection.
    for (int i = 0; i < 4 && !o->configured && !o->closed; ++i)
        if (s.own->roundtrip() < 0)
            break;
    // No configuration came within four round trips, or the connection failed or the surface was
    // closed first. The proxy goes before `o`, which its listener points into.
    if (!o->configured) {
        zwlr_layer_surface_v1_destroy(o->layer);
        return nullptr;
    }
    // From now on the toolkit's own dispatching delivers what comes.
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(o->layer), nullptr);
    return std::make_unique<OverlaySurface>(std::move(o));
}

OverlaySurface::OverlaySurface(std::unique_ptr<State> state) : m_state(std::move(state)) {}

OverlaySurface::~OverlaySurface()
{
    zwlr_layer_surface_v1_destroy(m_state->layer);
}

std::uint32_t OverlaySurface::width() const
{
    return m_state->width;
}
std::uint32_t OverlaySurface::height() const
{
    return m_state->height;
}
bool OverlaySurface::closed() const
{
    return m_state->closed;
}

} // namespace quillmere::wayland
