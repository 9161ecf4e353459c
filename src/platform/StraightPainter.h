// What draws straight into a window of the saver, with no window-sized copy
// kept by the toolkit: an X window (x11::WindowPainter), or a Wayland
// surface's own buffers (wayland::SurfacePainter). No platform headers here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace quillmere {

class StraightPainter {
public:
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    // An image in memory: row y starts at firstRow + y * stride (a negative
    // stride for a bottom-up buffer), 4 bytes a pixel: blue, green, red, unused.
    struct Image {
        const std::uint8_t* firstRow = nullptr;
        std::ptrdiff_t stride = 0;
        int width = 0;
        int height = 0;
    };

    virtual ~StraightPainter() = default;

    // Fills `rects` (window coordinates) with 0xRRGGBB.
    virtual void fill(std::span<const Rect> rects, std::uint32_t rgb) = 0;
    // Puts the pixels of `image` under `rects` (window coordinates, inside the
    // image once moved so its top-left lies at atX, atY).
    virtual void put(const Image& image, int atX, int atY, std::span<const Rect> rects) = 0;
    // What was filled and put since the last flush goes to the screen.
    virtual void flush() = 0;
    // A flush may hold a frame back until the screen takes it: then this is
    // true, and a later flush sends it.
    virtual bool holdsFrame() const { return false; }
    // The window is now this large (pixels).
    virtual void resize(int /*width*/, int /*height*/) {}
};

} // namespace quillmere
