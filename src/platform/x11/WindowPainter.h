// Draws straight into an X window: fills rectangles with a colour and puts
// rows of 32-bit images (top-down or bottom-up) where the window wants them,
// with no window-sized copy kept in between. Rows go through a small staging
// ring in memory shared with the server when it offers that (else inside the
// requests themselves). The ring's parts are filled in turn, each guarded by
// a request fence marked as it fills up: frames follow one another in a part
// the server is still reading, and nothing is written where it may still
// read. A fence costs the server a reply, and this process a wake-up to take
// it; a few frames share one.
// No Qt here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "RequestFence.h"
#include "platform/StraightPainter.h"

struct xcb_connection_t;

namespace quillmere::x11 {

class WindowPainter : public StraightPainter {
public:
    struct Staging {
        std::size_t partBytes = std::size_t{1} << 19; // each of the staging ring's parts
        bool sharedMemory = true;                     // false: rows travel in the requests
    };
    // A painter for `window`, or null when its pixels are not 32-bit
    // little-endian words of 8-bit red, green and blue (then the caller draws
    // through its toolkit instead).
    static std::unique_ptr<WindowPainter> create(xcb_connection_t* connection, std::uint32_t window,
                                                 Staging staging);
    static std::unique_ptr<WindowPainter> create(xcb_connection_t* connection, std::uint32_t window)
    {
        return create(connection, window, Staging{});
    }
    ~WindowPainter() override;
    WindowPainter(const WindowPainter&) = delete;
    WindowPainter& operator=(const WindowPainter&) = delete;

    // Whether puts go through shared memory; known once the first put has
    // set up the staging ring (a painter that only fills never makes one).
    bool sharedMemory() const { return m_shmSegment != 0; }

    // Each fill and put reaches the window as it is made: it ends with a
    // flush, which sends what is queued.
    void fill(std::span<const Rect> rects, std::uint32_t rgb) override;
    void put(const Image& image, int atX, int atY, std::span<const Rect> rects) override;
    void flush() override;

private:
    WindowPainter(xcb_connection_t* connection, std::uint32_t window, std::uint8_t depth, Staging staging);
    bool attachSharedMemory();
    void makeStaging();
    // Room for `bytes` in the current part: moves on to the next (waiting
    // for the server to be done with it) when this one is full.
    std::uint8_t* reserve(std::size_t bytes);
    void putRows(const Image& image, int srcX, int srcY, int width, int rows, int dstX, int dstY);

    xcb_connection_t* m_connection;
    std::uint8_t m_depth;
    static constexpr int kParts = 4;
    std::size_t m_partBytes;
    bool m_wantShared;
    bool m_staged = false;
    std::size_t m_maxRequestBytes = 0;
    std::uint32_t m_window = 0;
    std::uint32_t m_gc = 0;
    std::uint32_t m_foreground = 0;
    bool m_foregroundSet = false;

    // Shared memory: the segment the server reads from; otherwise plain memory.
    std::uint32_t m_shmSegment = 0;
    std::uint8_t* m_shared = nullptr;
    std::vector<std::uint8_t> m_plain;
    int m_part = 0;
    std::size_t m_used = 0;
    RequestFence m_fences[kParts];
};

} // namespace quillmere::x11
