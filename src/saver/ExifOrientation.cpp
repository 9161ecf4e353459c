#include "saver/ExifOrientation.h"

#include <cstdint>
#include <cstring>
#include <optional>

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

// An IFD entry: its type, count, and where its value lies (in the entry
// when it fits in four bytes, else at the offset the entry holds).
struct Entry {
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    std::size_t valueAt = 0; // where the entry's value field is
};

// The TIFF header's byte order and the first IFD's offset; false when the
// bytes are no TIFF structure.
bool openTiff(Reader& r)
{
    if (!r.has(0, 8))
        return false;
    if (r.b[0] == 'I' && r.b[1] == 'I')
        r.little = true;
    else if (!(r.b[0] == 'M' && r.b[1] == 'M'))
        return false;
    return r.u16(2) == 42;
}

// The entry with `tag` in the IFD at `ifd`, when the IFD lies wholly
// within the bytes as far as that entry.
std::optional<Entry> findEntry(const Reader& r, std::uint32_t ifd, std::uint16_t tag)
{
    if (!r.has(ifd, 2))
        return std::nullopt;
    const std::uint16_t count = r.u16(ifd);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = ifd + 2 + static_cast<std::size_t>(i) * 12;
        if (!r.has(entry, 12))
            return std::nullopt;
        if (r.u16(entry) == tag)
            return Entry{r.u16(entry + 2), r.u32(entry + 4), entry + 8};
    }
    return std::nullopt;
}

// The orientation in a TIFF structure (the APP1 payload after "Exif\0\0").
int tiffOrientation(std::span<const std::uint8_t> tiff)
{
    Reader r{tiff};
    if (!openTiff(r))
        return 1;
    const std::optional<Entry> e = findEntry(r, r.u32(4), kOrientationTag);
    // A SHORT, one value, held in the first two bytes of the value field.
    if (!e || e->type != 3 || e->count != 1)
        return 1;
    const int v = r.u16(e->valueAt);
    return v >= 1 && v <= 8 ? v : 1;
}

// The digits b[at .. at + n) as a number; -1 unless all are digits.
int digits(std::span<const std::uint8_t> b, std::size_t at, std::size_t n)
{
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (b[i] < '0' || b[i] > '9')
            return -1;
        v = v * 10 + (b[i] - '0');
    }
    return v;
}

constexpr bool leapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

// ASCII "YYYY:MM:DD", as DateTimeOriginal starts, as a real day. Only these
// ten bytes are looked at: whatever the file says of the text's length, the
// text itself is never copied or shown.
std::optional<CalendarDate> exifDay(std::span<const std::uint8_t> text)
{
    if (text.size() < 10 || text[4] != ':' || text[7] != ':')
        return std::nullopt;
    const int y = digits(text, 0, 4), m = digits(text, 5, 2), d = digits(text, 8, 2);
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m))
        return std::nullopt;
    return CalendarDate{y, m, d, dayOfWeek(y, m, d)};
}

constexpr std::uint16_t kExifIfdTag = 0x8769;
constexpr std::uint16_t kDateTimeOriginalTag = 0x9003;
// "YYYY:MM:DD HH:MM:SS" and its NUL; a longer count is a broken file.
constexpr std::uint32_t kDateTextLength = 20;

constexpr std::uint32_t fourcc(const char (&s)[5])
{
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(s[0])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(s[1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(s[2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[3]));
}

bool startsWith(std::span<const std::uint8_t> b, const char* text, std::size_t n)
{
    return b.size() >= n && std::memcmp(b.data(), text, n) == 0;
}

// Some writers put the JPEG segment's "Exif\0\0" before the TIFF header in
// other containers too.
std::span<const std::uint8_t> withoutExifMark(std::span<const std::uint8_t> b)
{
    return startsWith(b, "Exif\0\0", 6) ? b.subspan(6) : b;
}

std::span<const std::uint8_t> jpegExif(std::span<const std::uint8_t> bytes)
{
    std::span<const std::uint8_t> tiff;
    forEachJpegSegment(bytes, [&](std::uint8_t marker, std::span<const std::uint8_t> payload) {
        if (marker == 0xE1 && startsWith(payload, "Exif\0\0", 6)) {
            tiff = payload.subspan(6);
            return false;
        }
        return true;
    });
    return tiff;
}

// PNG: length, type, data, CRC, from the signature on.
std::span<const std::uint8_t> pngExif(std::span<const std::uint8_t> bytes)
{
    Reader r{bytes};
    for (std::size_t at = 8; r.has(at, 8);) {
        const std::uint32_t length = r.u32(at);
        const std::uint32_t type = r.u32(at + 4);
        if (!r.has(at + 8, length))
            return {};
        if (type == fourcc("eXIf"))
            return withoutExifMark(bytes.subspan(at + 8, length));
        if (type == fourcc("IEND"))
            return {};
        at += 12 + static_cast<std::size_t>(length);
    }
    return {};
}

// WebP: RIFF chunks, little-endian sizes, each padded to an even length.
std::span<const std::uint8_t> webpExif(std::span<const std::uint8_t> bytes)
{
    Reader r{bytes, true};
    for (std::size_t at = 12; r.has(at, 8);) {
        const std::uint32_t size = r.u32(at + 4);
        if (!r.has(at + 8, size))
            return {};
        if (std::memcmp(bytes.data() + at, "EXIF", 4) == 0)
            return withoutExifMark(bytes.subspan(at + 8, size));
        at += 8 + static_cast<std::size_t>(size) + (size & 1);
    }
    return {};
}

// An ISO base media box: its type, and its payload's place.
struct Box {
    std::uint32_t type = 0;
    std::size_t body = 0; // where its payload starts
    std::size_t end = 0;  // where it ends
};

// The box at `at` inside [.., limit); none when it does not fit there.
std::optional<Box> boxAt(const Reader& r, std::size_t at, std::size_t limit)
{
    if (limit > r.b.size() || !r.has(at, 8) || at + 8 > limit)
        return std::nullopt;
    std::uint64_t size = r.u32(at);
    std::size_t header = 8;
    if (size == 1) {
        if (!r.has(at, 16) || at + 16 > limit)
            return std::nullopt;
        size = (static_cast<std::uint64_t>(r.u32(at + 8)) << 32) | r.u32(at + 12);
        header = 16;
    } else if (size == 0) {
        size = limit - at; // to the end of its holder
    }
    if (size < header || size > limit - at)
        return std::nullopt;
    return Box{r.u32(at + 4), at + header, at + static_cast<std::size_t>(size)};
}

std::optional<Box> childBox(const Reader& r, std::size_t from, std::size_t end, std::uint32_t type)
{
    for (std::size_t at = from; at < end;) {
        const std::optional<Box> b = boxAt(r, at, end);
        if (!b)
            return std::nullopt;
        if (b->type == type)
            return b;
        at = b->end;
    }
    return std::nullopt;
}

// A field of `size` bytes (0, 4 or 8) at `at`, moving `at` on; false when
// it does not fit before `end`.
bool sizedField(const Reader& r, std::size_t& at, std::size_t end, unsigned size, std::uint64_t& value)
{
    if (size != 0 && size != 4 && size != 8)
        return false;
    if (at > end || size > end - at)
        return false;
    value = size == 0 ? 0 : size == 4 ? r.u32(at) : (static_cast<std::uint64_t>(r.u32(at)) << 32) | r.u32(at + 4);
    at += size;
    return true;
}

// HEIF (HEIC, AVIF): the meta box's item infos name the Exif item, its
// item locations say where its bytes lie in the file.
ExifPlace heifExif(std::span<const std::uint8_t> bytes)
{
    Reader r{bytes};
    const std::optional<Box> meta = childBox(r, 0, bytes.size(), fourcc("meta"));
    if (!meta || meta->end - meta->body < 4)
        return {};
    const std::size_t inMeta = meta->body + 4; // a full box: version and flags
    const std::optional<Box> iinf = childBox(r, inMeta, meta->end, fourcc("iinf"));
    const std::optional<Box> iloc = childBox(r, inMeta, meta->end, fourcc("iloc"));
    if (!iinf || !iloc || iinf->end - iinf->body < 6)
        return {};
    // The Exif item's id.
    const unsigned iinfVersion = bytes[iinf->body];
    std::size_t at = iinf->body + 4 + (iinfVersion == 0 ? 2 : 4);
    std::optional<std::uint32_t> exifItem;
    while (!exifItem && at < iinf->end) {
        const std::optional<Box> infe = boxAt(r, at, iinf->end);
        if (!infe)
            return {};
        at = infe->end;
        if (infe->type != fourcc("infe") || infe->end - infe->body < 4)
            continue;
        const unsigned version = bytes[infe->body];
        // Versions 2 and 3 name the item's type: id, protection, type.
        const std::size_t idSize = version == 3 ? 4 : 2;
        if (version < 2 || infe->end - infe->body < 4 + idSize + 2 + 4)
            continue;
        const std::size_t p = infe->body + 4;
        const std::uint32_t id = idSize == 4 ? r.u32(p) : r.u16(p);
        if (r.u32(p + idSize + 2) == fourcc("Exif"))
            exifItem = id;
    }
    if (!exifItem)
        return {};
    // Its place: the first extent of its location, in the file itself.
    at = iloc->body;
    if (iloc->end - at < 8)
        return {};
    const unsigned version = bytes[at];
    if (version > 2)
        return {};
    const unsigned offsetSize = bytes[at + 4] >> 4, lengthSize = bytes[at + 4] & 15;
    const unsigned baseSize = bytes[at + 5] >> 4, indexSize = version == 0 ? 0 : bytes[at + 5] & 15;
    at += 6;
    std::uint32_t items = 0;
    if (version < 2) {
        items = r.u16(at);
        at += 2;
    } else {
        if (iloc->end - at < 4)
            return {};
        items = r.u32(at);
        at += 4;
    }
    for (std::uint32_t i = 0; i < items; ++i) {
        const std::size_t idSize = version < 2 ? 2 : 4;
        if (iloc->end - at < idSize + (version == 0 ? 0 : 2) + 2)
            return {};
        const std::uint32_t id = idSize == 4 ? r.u32(at) : r.u16(at);
        at += idSize;
        unsigned method = 0;
        if (version != 0) {
            method = r.u16(at) & 15;
            at += 2;
        }
        at += 2; // data reference index
        std::uint64_t base = 0;
        if (!sizedField(r, at, iloc->end, baseSize, base) || iloc->end - at < 2)
            return {};
        const std::uint16_t extents = r.u16(at);
        at += 2;
        std::uint64_t firstOffset = 0, firstLength = 0;
        for (std::uint16_t e = 0; e < extents; ++e) {
            std::uint64_t index = 0, offset = 0, length = 0;
            if (!sizedField(r, at, iloc->end, indexSize, index) || !sizedField(r, at, iloc->end, offsetSize, offset) ||
                !sizedField(r, at, iloc->end, lengthSize, length))
                return {};
            if (e == 0) {
                firstOffset = offset;
                firstLength = length;
            }
        }
        if (id != *exifItem)
            continue;
        // Only an item that lies in the file (not in another item or box).
        if (method != 0 || extents == 0 || firstLength == 0 || base > UINT64_MAX - firstOffset)
            return {};
        ExifPlace place;
        place.offset = base + firstOffset;
        place.length = firstLength;
        if (place.offset <= bytes.size() && place.length <= bytes.size() - place.offset)
            place.inHead = heifExifTiff(bytes.subspan(static_cast<std::size_t>(place.offset),
                                                      static_cast<std::size_t>(place.length)));
        return place;
    }
    return {};
}

} // namespace

std::span<const std::uint8_t> heifExifTiff(std::span<const std::uint8_t> item)
{
    // The item starts with the offset of the TIFF header after that field.
    Reader r{item};
    if (!r.has(0, 4))
        return {};
    const std::uint32_t skip = r.u32(0);
    if (!r.has(4, skip))
        return {};
    return withoutExifMark(item.subspan(4 + static_cast<std::size_t>(skip)));
}

ExifPlace findExif(std::span<const std::uint8_t> head)
{
    ExifPlace place;
    if (head.size() >= 4 && head[0] == 0xFF && head[1] == 0xD8) {
        place.inHead = jpegExif(head);
    } else if (startsWith(head, "\x89PNG\r\n\x1a\n", 8)) {
        place.inHead = pngExif(head);
    } else if (head.size() >= 12 && startsWith(head, "RIFF", 4) && std::memcmp(head.data() + 8, "WEBP", 4) == 0) {
        place.inHead = webpExif(head);
    } else if (head.size() >= 12 && std::memcmp(head.data() + 4, "ftyp", 4) == 0) {
        return heifExif(head);
    }
    place.length = place.inHead.size();
    return place;
}

std::optional<CalendarDate> exifDateTaken(std::span<const std::uint8_t> tiff)
{
    Reader r{tiff};
    if (!openTiff(r))
        return std::nullopt;
    const std::optional<Entry> exifIfd = findEntry(r, r.u32(4), kExifIfdTag);
    // A LONG (or the IFD type some writers use), one value: the offset.
    if (!exifIfd || (exifIfd->type != 4 && exifIfd->type != 13) || exifIfd->count != 1)
        return std::nullopt;
    const std::optional<Entry> date = findEntry(r, r.u32(exifIfd->valueAt), kDateTimeOriginalTag);
    if (!date || date->type != 2 || date->count < 10 || date->count > kDateTextLength)
        return std::nullopt;
    const std::uint32_t at = r.u32(date->valueAt);
    if (!r.has(at, date->count))
        return std::nullopt;
    return exifDay(tiff.subspan(at, date->count));
}

int jpegExifOrientation(std::span<const std::uint8_t> bytes)
{
    return tiffOrientation(jpegExif(bytes));
}

} // namespace quillmere
