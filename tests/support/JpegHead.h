// JPEG heads built byte by byte for tests of the EXIF orientation: a JFIF
// segment, an EXIF segment holding the orientation among other tags, and the
// start of the scan.
#pragma once

#include <cstdint>
#include <vector>

namespace quillmere::testsupport {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& b, unsigned v, bool little)
{
    if (little) { b.push_back(v & 0xFF); b.push_back((v >> 8) & 0xFF); }
    else { b.push_back((v >> 8) & 0xFF); b.push_back(v & 0xFF); }
}

inline void put32(Bytes& b, std::uint32_t v, bool little)
{
    if (little) { put16(b, v & 0xFFFF, true); put16(b, v >> 16, true); }
    else { put16(b, v >> 16, false); put16(b, v & 0xFFFF, false); }
}

inline void segment(Bytes& jpeg, std::uint8_t marker, const Bytes& payload)
{
    jpeg.push_back(0xFF);
    jpeg.push_back(marker);
    put16(jpeg, static_cast<unsigned>(payload.size() + 2), false);
    jpeg.insert(jpeg.end(), payload.begin(), payload.end());
}

// A JPEG head as cameras write it: JFIF APP0, then an EXIF APP1 whose IFD0
// holds two other tags around the orientation, then the start of the scan.
inline Bytes jpegWithOrientation(unsigned value, bool little, unsigned type = 3)
{
    Bytes tiff = little ? Bytes{'I', 'I'} : Bytes{'M', 'M'};
    put16(tiff, 42, little);
    put32(tiff, 8, little);
    put16(tiff, 3, little);
    for (unsigned tag : {271u, 274u, 282u}) {
        put16(tiff, tag, little);
        put16(tiff, tag == 274 ? type : 2, little);
        put32(tiff, 1, little);
        put16(tiff, tag == 274 ? value : 0, little);
        put16(tiff, 0, little);
    }
    put32(tiff, 0, little);
    Bytes exif = {'E', 'x', 'i', 'f', 0, 0};
    exif.insert(exif.end(), tiff.begin(), tiff.end());

    Bytes jpeg = {0xFF, 0xD8};
    segment(jpeg, 0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
    segment(jpeg, 0xE1, exif);
    segment(jpeg, 0xDA, {0, 0, 0, 0});
    jpeg.insert(jpeg.end(), {0x12, 0x34, 0xFF, 0xD9});
    return jpeg;
}

} // namespace quillmere::testsupport
