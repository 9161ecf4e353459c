// What a camera records in a picture's EXIF block, for decoders that read
// no metadata themselves: the orientation of a JPEG (TIFF tag 274) and
// turning decoded pixels by it, and the date the picture was taken
// (DateTimeOriginal) in a JPEG, PNG, WebP, HEIC or AVIF file. Plain bytes
// in, plain values out; never reads outside what it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/PhotoDate.h"

namespace quillmere {

// The EXIF orientation (1..8) of the JPEG whose first bytes are `bytes`, or
// 1 (as stored) when the bytes are no JPEG, carry no EXIF orientation, or
// carry one outside 1..8. Never reads outside `bytes`.
int jpegExifOrientation(std::span<const std::uint8_t> bytes);

// Where a file's EXIF block lies: in the bytes given, or (in a HEIC or AVIF
// file, whose boxes say where its items are) further on in the file.
struct ExifPlace {
    std::span<const std::uint8_t> inHead; // the TIFF structure, when it lies in the bytes given
    std::uint64_t offset = 0;             // else: where its item starts in the file
    std::uint64_t length = 0;             // and how long it is; 0 when there is none
};
// The EXIF block of the picture file whose first bytes are `head`: a JPEG's
// APP1 "Exif" segment, a PNG's eXIf chunk, a WebP's EXIF chunk, or a HEIF
// file's Exif item.
ExifPlace findExif(std::span<const std::uint8_t> head);
// The TIFF structure in a HEIF Exif item's bytes (after its offset field).
std::span<const std::uint8_t> heifExifTiff(std::span<const std::uint8_t> item);

// The day a TIFF structure's DateTimeOriginal says ("YYYY:MM:DD HH:MM:SS"),
// when it holds one that is a real day; the blanks and zeros cameras write
// for an unknown date give none.
std::optional<CalendarDate> exifDateTaken(std::span<const std::uint8_t> tiff);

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
