// Picture heads built byte by byte for tests of the EXIF reader: JPEG heads
// with a JFIF segment, an EXIF segment holding the orientation among other
// tags, and the start of the scan; EXIF blocks with the date taken, in a
// JPEG, a PNG, a WebP and a HEIF file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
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

// JFIF APP0, an EXIF APP1 holding `tiff`, then the start of the scan.
inline Bytes jpegWithExif(const Bytes& tiff)
{
    Bytes exif = {'E', 'x', 'i', 'f', 0, 0};
    exif.insert(exif.end(), tiff.begin(), tiff.end());
    Bytes jpeg = {0xFF, 0xD8};
    segment(jpeg, 0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
    segment(jpeg, 0xE1, exif);
    segment(jpeg, 0xDA, {0, 0, 0, 0});
    return jpeg;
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
    Bytes jpeg = jpegWithExif(tiff);
    jpeg.insert(jpeg.end(), {0x12, 0x34, 0xFF, 0xD9});
    return jpeg;
}

} // namespace quillmere::testsupport

namespace quillmere::testsupport {

// A TIFF structure whose IFD0 points to an EXIF IFD holding DateTimeOriginal
// `text` (its NUL added), as cameras write it. `count` overrides the count
// the entry claims; `valueAt` the offset it gives for the text.
inline Bytes tiffWithDate(const std::string& text, bool little, std::optional<std::uint32_t> count = {},
                          std::optional<std::uint32_t> valueAt = {})
{
    Bytes tiff = little ? Bytes{'I', 'I'} : Bytes{'M', 'M'};
    put16(tiff, 42, little);
    put32(tiff, 8, little);
    // IFD0: the orientation, then the pointer to the EXIF IFD.
    const std::uint32_t exifIfd = 8 + 2 + 2 * 12 + 4;
    put16(tiff, 2, little);
    put16(tiff, 274, little), put16(tiff, 3, little), put32(tiff, 1, little), put16(tiff, 1, little), put16(tiff, 0, little);
    put16(tiff, 0x8769, little), put16(tiff, 4, little), put32(tiff, 1, little), put32(tiff, exifIfd, little);
    put32(tiff, 0, little);
    // The EXIF IFD: one entry, the text after it.
    const std::uint32_t textAt = exifIfd + 2 + 12 + 4;
    put16(tiff, 1, little);
    put16(tiff, 0x9003, little), put16(tiff, 2, little);
    put32(tiff, count.value_or(static_cast<std::uint32_t>(text.size() + 1)), little);
    put32(tiff, valueAt.value_or(textAt), little);
    put32(tiff, 0, little);
    tiff.insert(tiff.end(), text.begin(), text.end());
    tiff.push_back(0);
    return tiff;
}

inline void append(Bytes& b, const std::string& s)
{
    b.insert(b.end(), s.begin(), s.end());
}

inline Bytes pngWithExif(const Bytes& tiff)
{
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    auto chunk = [&](const std::string& type, const Bytes& data) {
        put32(png, static_cast<std::uint32_t>(data.size()), false);
        append(png, type);
        png.insert(png.end(), data.begin(), data.end());
        put32(png, 0, false); // the CRC, which the reader does not check
    };
    chunk("IHDR", Bytes(13, 0));
    chunk("eXIf", tiff);
    chunk("IEND", {});
    return png;
}

inline Bytes webpWithExif(const Bytes& tiff)
{
    Bytes body;
    append(body, "WEBP");
    auto chunk = [&](const std::string& type, const Bytes& data) {
        append(body, type);
        put32(body, static_cast<std::uint32_t>(data.size()), true);
        body.insert(body.end(), data.begin(), data.end());
        if (data.size() % 2)
            body.push_back(0);
    };
    chunk("VP8X", Bytes(10, 0));
    chunk("VP8 ", Bytes(7, 0)); // odd: padded
    chunk("EXIF", tiff);
    Bytes riff;
    append(riff, "RIFF");
    put32(riff, static_cast<std::uint32_t>(body.size()), true);
    riff.insert(riff.end(), body.begin(), body.end());
    return riff;
}

// A HEIF file as libheif writes one: ftyp, then meta with an hvc1 item and
// an Exif item, whose bytes lie in mdat at the end, `gap` bytes of picture
// data before them.
inline Bytes heifWithExif(const Bytes& tiff, std::size_t gap = 16)
{
    auto box = [](const std::string& type, const Bytes& body) {
        Bytes b;
        put32(b, static_cast<std::uint32_t>(body.size() + 8), false);
        append(b, type);
        b.insert(b.end(), body.begin(), body.end());
        return b;
    };
    auto infe = [&](unsigned id, const std::string& type) {
        Bytes body = {2, 0, 0, 0}; // version 2
        put16(body, id, false);
        put16(body, 0, false);
        append(body, type);
        body.push_back(0); // its name
        return box("infe", body);
    };
    Bytes ftyp;
    append(ftyp, "heic");
    put32(ftyp, 0, false);
    append(ftyp, "mif1heic");
    Bytes iinf = {0, 0, 0, 0};
    put16(iinf, 2, false);
    for (const Bytes& e : {infe(1, "hvc1"), infe(2, "Exif")})
        iinf.insert(iinf.end(), e.begin(), e.end());
    Bytes item = {0, 0, 0, 6, 'E', 'x', 'i', 'f', 0, 0};
    item.insert(item.end(), tiff.begin(), tiff.end());
    // iloc version 1: offsets and lengths of 4 bytes, no base offset.
    auto iloc = [&](std::uint32_t exifAt) {
        Bytes body = {1, 0, 0, 0, 0x44, 0x00};
        put16(body, 2, false);
        for (unsigned id : {1u, 2u}) {
            put16(body, id, false);
            put16(body, 0, false); // construction method 0: in the file
            put16(body, 0, false);
            put16(body, 1, false);
            put32(body, id == 1 ? exifAt - static_cast<std::uint32_t>(gap) : exifAt, false);
            put32(body, id == 1 ? static_cast<std::uint32_t>(gap) : static_cast<std::uint32_t>(item.size()), false);
        }
        return box("iloc", body);
    };
    auto meta = [&](std::uint32_t exifAt) {
        Bytes body = {0, 0, 0, 0};
        for (const Bytes& b : {box("hdlr", Bytes(24, 0)), box("iinf", iinf), iloc(exifAt)})
            body.insert(body.end(), b.begin(), b.end());
        return box("meta", body);
    };
    Bytes file = box("ftyp", ftyp);
    const std::size_t head = file.size() + meta(0).size() + 8; // mdat's header
    const Bytes m = meta(static_cast<std::uint32_t>(head + gap));
    file.insert(file.end(), m.begin(), m.end());
    Bytes mdat(gap, 0x55);
    mdat.insert(mdat.end(), item.begin(), item.end());
    const Bytes md = box("mdat", mdat);
    file.insert(file.end(), md.begin(), md.end());
    return file;
}

} // namespace quillmere::testsupport
