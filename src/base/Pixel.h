// The pixel and region types shared by the ripple engine and the window that
// shows its buffers. Plain data only.
#pragma once

#include <cstdint>

namespace quillmere {

// One pixel of a 32-bit device-independent bitmap, byte order blue, green,
// red, reserved. Copied whole, never by channel.
struct Pixel {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};
static_assert(sizeof(Pixel) == 4);

// A rectangle of buffer pixels, half-open: columns x0..x1-1, rows y0..y1-1,
// in buffer coordinates (row 0 is the bottom row of the picture).
struct Region {
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    friend bool operator==(const Region&, const Region&) = default;
};

} // namespace quillmere
