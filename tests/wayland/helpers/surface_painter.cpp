// Drives the saver's Wayland painter by itself on an overlay surface over
// the compositor's first output: a black frame, then eight stripes, each
// its own frame, sent once the painter no longer waits for the compositor to
// take the one before, so that they fall into different buffers while the
// compositor still holds the others; then
// a picture put over the middle, bottom row first as the ripple engine's
// buffers are. Whatever buffer each frame lands in, the screen must end up
// with all of it. A compositor may take only the changed part of each
// buffer (sway does), which would hide a buffer that missed a part: the
// buffer sent last is read back too, all of it. Prints "buffers=N" and
// "sent=ok" (or where the buffer sent last is wrong) once the last frame is
// out, and runs until it is ended. Usage: surface_painter
#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/wayland/LayerShell.h"
#include "platform/wayland/SurfacePainter.h"

namespace {

wl_compositor* g_compositor = nullptr;
wl_output* g_output = nullptr;

void global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    if (!g_compositor && std::strcmp(interface, wl_compositor_interface.name) == 0)
        g_compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    else if (!g_output && std::strcmp(interface, wl_output_interface.name) == 0)
        g_output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1));
}
void globalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {global, globalRemove};

} // namespace

int main()
{
    using namespace quillmere;
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "surface_painter: cannot connect to the Wayland display\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, nullptr);
    wl_display_roundtrip(display);
    if (!g_compositor || !g_output)
        return 1;
    wl_surface* surface = wl_compositor_create_surface(g_compositor);
    wayland::LayerShell shell(display);
    auto overlay = shell.cover(surface, g_output);
    if (!overlay) {
        std::fprintf(stderr, "surface_painter: no overlay surface\n");
        return 1;
    }
    const int w = static_cast<int>(overlay->width()), h = static_cast<int>(overlay->height());
    auto painter = wayland::SurfacePainter::create(display, surface, w, h);
    if (!painter)
        return 1;
    using Rect = StraightPainter::Rect;
    const Rect all{0, 0, w, h};
    painter->fill({&all, 1}, 0x000000);
    painter->flush();
    const std::uint32_t colours[] = {0xff0000, 0x00ff00, 0x0000ff, 0xffff00, 0x00ffff, 0xff00ff, 0xffffff, 0x808080};
    auto out = [&] {
        while (painter->holdsFrame()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            painter->flush();
        }
    };
    out();
    for (int i = 0; i < 8; ++i) {
        const Rect stripe{i * w / 8, 0, w / 8, h / 4};
        painter->fill({&stripe, 1}, colours[i]);
        painter->flush();
        out();
    }
    // 64x32 pixels, its rows stored bottom-up: the top half orange, the
    // bottom half teal once it is on the screen.
    std::vector<std::uint32_t> picture(64 * 32);
    for (int row = 0; row < 32; ++row)
        for (int x = 0; x < 64; ++x)
            picture[static_cast<std::size_t>(row) * 64 + x] = row < 16 ? 0xff008080u : 0xffff8000u;
    const StraightPainter::Image image{reinterpret_cast<const std::uint8_t*>(picture.data() + 31 * 64), -64 * 4, 64,
                                       32};
    const Rect under{w / 2 - 32, h / 2 - 16, 64, 32};
    painter->put(image, under.x, under.y, {&under, 1});
    painter->flush();
    out();
    std::printf("buffers=%d\n", painter->buffers());
    // What each part of the window must hold: x, y, 0xRRGGBB.
    struct Probe {
        int x, y;
        std::uint32_t rgb;
    };
    std::vector<Probe> probes;
    for (int i = 0; i < 8; ++i)
        probes.push_back({i * w / 8 + w / 16, h / 8, colours[i]});
    probes.push_back({w / 2, h / 2 - 8, 0xff8000});
    probes.push_back({w / 2, h / 2 + 8, 0x008080});
    probes.push_back({w / 2, h - 10, 0x000000});
    std::string wrong;
    const std::uint32_t* sent = painter->sentPixels();
    for (const Probe& p : probes) {
        const std::uint32_t got = sent ? sent[static_cast<std::size_t>(p.y) * w + p.x] & 0xffffffu : 0xdeadbeefu;
        if (got != p.rgb) {
            char line[96];
            std::snprintf(line, sizeof line, " (%d,%d) is %06x, not %06x", p.x, p.y, got, p.rgb);
            wrong += line;
        }
    }
    std::printf("sent=%s\n", wrong.empty() ? "ok" : ("wrong:" + wrong).c_str());
    std::fflush(stdout);
    while (wl_display_dispatch(display) >= 0) {
    }
    return 0;
}
