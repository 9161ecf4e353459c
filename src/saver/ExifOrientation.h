// Upright pictures: the orientation a camera records in a JPEG's EXIF
// segment (TIFF tag 274) and turning decoded pixels by it. For decoders that
// read no metadata themselves; plain bytes in, plain pixels out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quillmere {

// The EXIF orientation (1..8) of the JPEG whose first bytes are `bytes`, or
// 1 (as stored) when the bytes are no JPEG, carry no EXIF orientation, or
// carry one outside 1..8. Never reads outside `bytes`.
int jpegExifOrientation(std::span<const std::uint8_t> bytes);

// A picture of 32-bit pixels, top row first, x fastest.
template <typename P>
struct Oriented {
    int width = 0;
    int height = 0;
    std::vector<P> pixels;
};
using OrientedPixels = Oriented<std::uint32_t>;

// The picture stored as `pixels` (width x height, top row first) as it is
// meant to be seen under EXIF orientation `orientation`; 1 and unknown
// values leave it as it is. Orientations 5 to 8 swap width and height.
template <typename P>
Oriented<P> applyExifOrientation(std::vector<P> pixels, int width, int height, int orientation)
{
    Oriented<P> out;
    if (orientation < 2 || orientation > 8 || width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        out.width = width;
        out.height = height;
        out.pixels = std::move(pixels);
        return out;
    }
    const bool swap = orientation >= 5;
    out.width = swap ? height : width;
    out.height = swap ? width : height;
    out.pixels.resize(pixels.size());
    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    const std::size_t ow = static_cast<std::size_t>(out.width);
    for (std::size_t y = 0; y < h; ++y) {
        for (std::size_t x = 0; x < w; ++x) {
            std::size_t dx = x, dy = y;
            switch (orientation) {
            case 2: dx = w - 1 - x; break;
            case 3: dx = w - 1 - x; dy = h - 1 - y; break;
            case 4: dy = h - 1 - y; break;
            case 5: dx = y; dy = x; break;
            case 6: dx = h - 1 - y; dy = x; break;
            case 7: dx = h - 1 - y; dy = w - 1 - x; break;
            case 8: dx = y; dy = w - 1 - x; break;
            }
            out.pixels[dy * ow + dx] = pixels[y * w + x];
        }
    }
    return out;
}

} // namespace quillmere
