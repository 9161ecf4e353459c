#include "saver/ExifOrientation.h"

#include <cstring>

#include "saver/JpegSegments.h"

namespace quillmere {

namespace {

constexpr std::uint16_t kOrientationTag = 274;

struct Reader {
    std::span<const std::uint8_t> b;
    bool little = false;

    bool has(std::size_t at, std::size_t n) const { return at <= b.size() && n <= b.size() - at; }
    std::uint16_t u16(std::size_t at) const
    {
        return little ? static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8))
                      : static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
    }
    std::uint32_t u32(std::size_t at) const
    {
        const std::uint32_t a = b[at], c = b[at + 1], d = b[at + 2], e = b[at + 3];
        return little ? (a | (c << 8) | (d << 16) | (e << 24)) : ((a << 24) | (c << 16) | (d << 8) | e);
    }
};

// The orientation in a TIFF structure (the APP1 payload after "Exif\0\0").
int tiffOrientation(std::span<const std::uint8_t> tiff)
{
    Reader r{tiff};
    if (!r.has(0, 8))
        return 1;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        r.little = true;
    else if (!(tiff[0] == 'M' && tiff[1] == 'M'))
        return 1;
    if (r.u16(2) != 42)
        return 1;
    const std::uint32_t ifd = r.u32(4);
    if (!r.has(ifd, 2))
        return 1;
    const std::uint16_t count = r.u16(ifd);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = ifd + 2 + static_cast<std::size_t>(i) * 12;
        if (!r.has(entry, 12))
            return 1;
        if (r.u16(entry) != kOrientationTag)
            continue;
        // A SHORT, one value, held in the first two bytes of the value field.
        if (r.u16(entry + 2) != 3 || r.u32(entry + 4) != 1)
            return 1;
        const int v = r.u16(entry + 8);
        return v >= 1 && v <= 8 ? v : 1;
    }
    return 1;
}

} // namespace

int jpegExifOrientation(std::span<const std::uint8_t> bytes)
{
    int orientation = 1;
    forEachJpegSegment(bytes, [&](std::uint8_t marker, std::span<const std::uint8_t> payload) {
        if (marker == 0xE1 && payload.size() >= 6 && std::memcmp(payload.data(), "Exif\0\0", 6) == 0) {
            orientation = tiffOrientation(payload.subspan(6));
            return false;
        }
        return true;
    });
    return orientation;
}

} // namespace quillmere
