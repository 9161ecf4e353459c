// Draws straight into a Wayland surface that the toolkit made, through
// buffers of our own in memory shared with the compositor (two, or three
// when the compositor holds on to both): what a frame fills and puts is
// drawn into a free buffer, which goes out with only that part damaged.
// Each buffer remembers what changed while it was away, and has only that
// copied in from the buffer last sent before it is drawn into again; no
// buffer is ever copied whole. A frame goes out once the compositor has
// shown the one before (its frame callback), so the saver never queues
// frames faster than the output takes them; what is drawn meanwhile goes
// out with the next. No Qt here.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/StraightPainter.h"

struct wl_display;
struct wl_surface;

namespace quillmere::wayland {

class SurfacePainter : public StraightPainter {
public:
    // A painter for `surface` on `display` (both stay the toolkit's), whose
    // buffers are width x height pixels; null when the compositor has no
    // shared-memory buffers of our pixels.
    static std::unique_ptr<SurfacePainter> create(wl_display* display, wl_surface* surface, int width, int height);
    ~SurfacePainter() override;
    SurfacePainter(const SurfacePainter&) = delete;
    SurfacePainter& operator=(const SurfacePainter&) = delete;

    void fill(std::span<const Rect> rects, std::uint32_t rgb) override;
    void put(const Image& image, int atX, int atY, std::span<const Rect> rects) override;
    // Sends the frame: attach, damage what was drawn, commit. Held back
    // while the compositor has not yet shown the frame before.
    void flush() override;
    bool holdsFrame() const override;
    void resize(int width, int height) override;

    // Buffers made so far, frames sent, and the pixels of the buffer sent
    // last (null before the first), as the compositor was given them: all of
    // the window, not only the part it was told changed. For tests and the
    // bench.
    int buffers() const;
    long long commits() const { return m_commits; }
    const std::uint32_t* sentPixels() const;

    struct State;

private:
    explicit SurfacePainter(std::unique_ptr<State> state);
    // The buffer this frame draws into, brought up to date; null when none
    // can be had.
    struct Buffer* target();
    void clip(std::vector<Rect>& out, std::span<const Rect> rects) const;

    std::unique_ptr<State> m_state;
    long long m_commits = 0;
};

} // namespace quillmere::wayland
