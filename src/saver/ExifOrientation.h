// Upright pictures: the orientation a camera records in a JPEG's EXIF
// segment (TIFF tag 274) and turning decoded pixels by it. For decoders that
// read no metadata themselves; plain bytes in, plain pixels out.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quillmere {

// The EXIF orientation (1..8) of the JPEG whose first bytes are `bytes`, or
// 1 (as stored) when the bytes are no JPEG, carry no EXIF orientation, or
// carry one outside 1..8. Never reads outside `bytes`.
int jpegExifOrientation(std::span<const std::uint8_t> bytes);

// A picture of 32-bit pixels, top row first, x fastest.
struct OrientedPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The picture stored as `pixels` (width x height, top row first) as it is
// meant to be seen under EXIF orientation `orientation`; 1 and unknown
// values leave it as it is. Orientations 5 to 8 swap width and height.
OrientedPixels applyExifOrientation(std::vector<std::uint32_t> pixels, int width, int height, int orientation);

} // namespace quillmere
