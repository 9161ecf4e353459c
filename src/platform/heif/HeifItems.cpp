/*
 * Finds the dimensions in a HEIF file's coded pictures by parsing headers alone. codedSizes walks
 * the first meta box once, gathering item types, properties, associations and the iloc and idat
 * bodies; locate then turns iloc into byte ranges for the items found. Properties and data of
 * coded items go on to the HEVC or AV1 parsers, grids and overlays to canvasSize. The parsers read
 * through Fields (bytes) and Bits (bits), which give zeros past the end and leave it to their user
 * to ask ok(). Spans point into the caller's file, except where an item is joined from several
 * extents.
 */
#include "HeifItems.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <optional>

namespace quillmere::heif {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Packs a four-letter type in file order, so that it equals a type read with Fields::be(4): "meta"
// gives 0x6D657461. The array of five is the four letters and the terminator.
constexpr std::uint32_t fourcc(const char (&s)[5])
{
    return (std::uint32_t(std::uint8_t(s[0])) << 24) | (std::uint32_t(std::uint8_t(s[1])) << 16) |
           (std::uint32_t(std::uint8_t(s[2])) << 8) | std::uint32_t(std::uint8_t(s[3]));
}

// Big-endian fields of a box, read front to back; reading past the end
// yields zeros and clears ok().
class Fields {
public:
    explicit Fields(Bytes d) : m_d(d) {}
    std::uint64_t be(unsigned n)
    {
        // A failed read moves to the end and m_ok never turns true again, so one ok() after a run
        // of reads covers them all. More than 8 bytes would not fit the result; be(0) succeeds
        // with 0, which locate needs for absent fields.
        if (n > 8 || m_pos + n > m_d.size()) {
            m_ok = false;
            m_pos = m_d.size();
            return 0;
        }
        std::uint64_t v = 0;
        for (unsigned i = 0; i < n; ++i)
            v = (v << 8) | m_d[m_pos++];
        return v;
    }
    // Compares with what is left rather than adding first, so a huge n taken from the file cannot
    // wrap round.
    void skip(std::size_t n) { m_pos = n > m_d.size() - m_pos ? (m_ok = false, m_d.size()) : m_pos + n; }
    Bytes rest() const { return m_d.subspan(m_pos); }
    bool ok() const { return m_ok; }

private:
    Bytes m_d;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

struct Box {
    std::uint32_t type = 0;
    Bytes body;
};

// The next box of `rest`, which then starts after it; false at the end or
// at a box whose size does not fit.
bool nextBox(Bytes& rest, Box& box)
{
    Fields f(rest);
    std::uint64_t size = f.be(4);
    box.type = static_cast<std::uint32_t>(f.be(4));
    std::uint64_t header = 8;
    // A size of 1 means that the real size follows the type in 64 bits; 0 means that the box runs
    // to the end of what holds it.
    if (size == 1) {
        size = f.be(8);
        header = 16;
    } else if (size == 0) {
        size = rest.size();
    }
    // The size counts the header too, so 8 is an empty box and less is refused. Each success
    // therefore moves rest on by at least 8 bytes, which is what ends the callers' loops.
    if (!f.ok() || size < header || size > rest.size())
        return false;
    box.body = rest.subspan(header, size - header);
    rest = rest.subspan(size);
    return true;
}

// Bits of a NAL unit or an OBU, most significant first.
class Bits {
public:
    explicit Bits(Bytes d) : m_d(d) {}
    std::uint64_t u(unsigned n)
    {
        std::uint64_t v = 0;
        for (unsigned i = 0; i < n; ++i) {
            // A field that runs past the end reads as 0 as a whole, not just in its missing bits.
            if (m_bit >= m_d.size() * 8) {
                m_ok = false;
                return 0;
            }
            v = (v << 1) | ((m_d[m_bit / 8] >> (7 - m_bit % 8)) & 1u);
            ++m_bit;
        }
        return v;
    }
    void skip(unsigned n) { (void)u(n); }
    // Exp-Golomb, as HEVC writes its sizes.
    std::uint64_t ue()
    {
        // Counts the zeros before the first 1, then reads as many bits again: 00101 has two zeros
        // and then 01, which gives 3 + 1 = 4. The cap of 31 zeros keeps the value within 32 bits.
        unsigned zeros = 0;
        while (u(1) == 0) {
            if (!m_ok || ++zeros > 31) {
                m_ok = false;
                return 0;
            }
        }
        return ((std::uint64_t{1} << zeros) - 1) + u(zeros);
    }
    // AV1's variable-length code.
    std::uint64_t uvlc()
    {
        unsigned zeros = 0;
        while (u(1) == 0) {
            // Past the end u() keeps returning 0, so without this test the loop would never stop.
            if (!m_ok)
                return 0;
            ++zeros;
        }
        if (zeros >= 32)
            return 0xFFFFFFFFu;
        return u(zeros) + ((std::uint64_t{1} << zeros) - 1);
    }
    bool ok() const { return m_ok; }

private:
    Bytes m_d;
    std::size_t m_bit = 0;
    bool m_ok = true;
};

// The picture size an HEVC sequence parameter set (a NAL unit with its
// two-byte header) gives its pictures.
std::optional<CodedSize> hevcSpsSize(Bytes nal)
{
    // The type is the six bits after the first: a first byte of 0x42 gives 33, a sequence
    // parameter set.
    if (nal.size() < 3 || ((nal[0] >> 1) & 0x3F) != 33)
        return std::nullopt;
    // The fields needed lie in the first bytes; emulation prevention
    // bytes (00 00 03) are removed as a decoder does.
    std::array<std::uint8_t, 512> raw{};
    // At most 696 bits (87 bytes) come before the first ue(), and four codes and a flag after
    // that, so 512 bytes are ample.
    std::size_t n = 0;
    int zeros = 0;
    for (std::size_t i = 2; i < nal.size() && n < raw.size(); ++i) {
        // The bytes 00 00 03 01 stand for 00 00 01; a 03 left in would shift every field behind
        // it.
        if (zeros >= 2 && nal[i] == 3) {
            zeros = 0;
            continue;
        }
        zeros = nal[i] == 0 ? zeros + 1 : 0;
        raw[n++] = nal[i];
    }
    Bits b(Bytes(raw.data(), n));
    b.skip(4);
    const unsigned subLayers = static_cast<unsigned>(b.u(3));
    b.skip(1);
    if (subLayers > 6)
        return std::nullopt;
    // The general profile takes 88 bits and the general level 8; each sub-layer repeats either one
    // only if its flag below says so.
    b.skip(88 + 8);
    std::array<bool, 7> profile{}, level{};
    for (unsigned i = 0; i < subLayers; ++i) {
        profile[i] = b.u(1) != 0;
        level[i] = b.u(1) != 0;
    }
    // Filler brings the flags to 16 bits whatever their number: two sub-layers have 4 bits of
    // flags and 12 of filler. Without sub-layers there are neither.
    if (subLayers > 0)
        b.skip(2 * (8 - subLayers));
    for (unsigned i = 0; i < subLayers; ++i)
        b.skip((profile[i] ? 88 : 0) + (level[i] ? 8 : 0));
    (void)b.ue();
    // Only chroma format 3 (4:4:4) is followed by a flag for separate colour planes; missing it
    // would put the width one bit off.
    if (b.ue() == 3)
        b.skip(1);
    const auto width = static_cast<long long>(b.ue());
    const auto height = static_cast<long long>(b.ue());
    if (!b.ok())
        return std::nullopt;
    // The cropping window that follows in the set is not applied: this is the full coded size.
    return CodedSize{width, height};
}

// The largest frame an AV1 sequence header OBU's payload allows.
std::optional<CodedSize> av1SequenceSize(Bytes payload)
{
    Bits b(payload);
    b.skip(3);
    b.skip(1);
    const bool reduced = b.u(1) != 0;
    // A reduced header has only a five-bit level before the size fields. The long form has parts
    // that come and go, and each has to be stepped over exactly for the sizes to be found.
    if (reduced) {
        b.skip(5);
    } else {
        bool decoderModel = false;
        unsigned delayBits = 0;
        if (b.u(1) != 0) { // timing info
            b.skip(64);
            if (b.u(1) != 0)
                (void)b.uvlc();
            decoderModel = b.u(1) != 0;
            if (decoderModel) {
                // The length of the two delays that an operating point with a decoder model
                // carries, followed by one flag; hence 2 * delayBits + 1 below.
                delayBits = static_cast<unsigned>(b.u(5)) + 1;
                b.skip(32 + 5 + 5);
            }
        }
        const bool displayDelay = b.u(1) != 0;
        const unsigned points = static_cast<unsigned>(b.u(5)) + 1;
        for (unsigned i = 0; i < points && b.ok(); ++i) {
            b.skip(12);
            // Levels above 7 are followed by a tier bit.
            if (b.u(5) > 7)
                b.skip(1);
            if (decoderModel && b.u(1) != 0)
                b.skip(2 * delayBits + 1);
            if (displayDelay && b.u(1) != 0)
                b.skip(4);
        }
    }
    // Field lengths and sizes are both stored less one: 11 here means a 12-bit field, and 3999 in
    // it a width of 4000. With 16 bits at most, no side exceeds 65536.
    const unsigned widthBits = static_cast<unsigned>(b.u(4)) + 1;
    const unsigned heightBits = static_cast<unsigned>(b.u(4)) + 1;
    const auto width = static_cast<long long>(b.u(widthBits)) + 1;
    const auto height = static_cast<long long>(b.u(heightBits)) + 1;
    if (!b.ok())
        return std::nullopt;
    return CodedSize{width, height};
}

// Every sequence header among the OBUs of `data`.
void av1Sizes(Bytes data, std::vector<CodedSize>& out)
{
    while (!data.empty()) {
        const std::uint8_t header = data[0];
        // Bit 0x04 announces an extension byte after the header, bit 0x02 a size field. Without a
        // size the OBU takes all that is left.
        std::size_t at = (header & 0x04) ? 2 : 1;
        if (at > data.size())
            return;
        std::uint64_t size = data.size() - at;
        if (header & 0x02) {
            size = 0;
            unsigned i = 0;
            // The size comes seven bits to a byte, lowest first, with the top bit set on all but
            // the last: AC 02 is 44 + 2 * 128 = 300. Eight bytes is the longest form allowed.
            for (;; ++i) {
                if (i == 8 || at >= data.size())
                    return;
                const std::uint8_t byte = data[at++];
                size |= std::uint64_t(byte & 0x7F) << (7 * i);
                if (!(byte & 0x80))
                    break;
            }
        }
        if (size > data.size() - at)
            return;
        // Type 1 is a sequence header; a header byte of 0x0A is one with a size field.
        if (((header >> 3) & 0x0F) == 1)
            if (const auto s = av1SequenceSize(data.subspan(at, size)))
                out.push_back(*s);
        data = data.subspan(at + size);
    }
}

// Every sequence parameter set among the NAL units of `data`, each after a
// four-byte length, as libheif hands an item's data to the HEVC decoder.
void hevcDataSizes(Bytes data, std::vector<CodedSize>& out)
{
    Fields f(data);
    while (f.ok() && !f.rest().empty()) {
        const std::uint64_t length = f.be(4);
        // A length that does not fit ends the walk, but the sizes found so far stay in out.
        if (!f.ok() || length > f.rest().size())
            return;
        if (const auto s = hevcSpsSize(f.rest().first(length)))
            out.push_back(*s);
        f.skip(length);
    }
}

// The parameter sets of an hvcC box.
void hevcConfigSizes(Bytes hvcC, std::vector<CodedSize>& out)
{
    Fields f(hvcC);
    // The count of arrays comes after 22 bytes of profile and format fields. Each array's own type
    // byte is skipped, as hevcSpsSize looks at the type of every unit.
    f.skip(22);
    const auto arrays = f.be(1);
    for (std::uint64_t a = 0; a < arrays && f.ok(); ++a) {
        f.skip(1);
        const auto nalus = f.be(2);
        for (std::uint64_t i = 0; i < nalus && f.ok(); ++i) {
            const auto length = f.be(2);
            if (!f.ok() || length > f.rest().size())
                return;
            if (const auto s = hevcSpsSize(f.rest().first(length)))
                out.push_back(*s);
            f.skip(length);
        }
    }
}

// The canvas of a grid or an overlay, from its item's data.
std::optional<CodedSize> canvasSize(std::uint32_t type, Bytes data)
{
    Fields f(data);
    f.skip(1);
    // The lowest flag bit chooses 32-bit sizes over 16-bit ones. Before them a grid has one byte
    // each for rows and columns, an overlay 8 bytes of fill colour.
    const unsigned fieldBytes = (f.be(1) & 1) ? 4 : 2;
    f.skip(type == fourcc("grid") ? 2 : 8);
    const auto width = static_cast<long long>(f.be(fieldBytes));
    const auto height = static_cast<long long>(f.be(fieldBytes));
    if (!f.ok())
        return std::nullopt;
    return CodedSize{width, height};
}

struct Item {
    std::uint32_t type = 0;
    std::vector<Bytes> extents;
    // Set by the first iloc entry for the item; later entries for the same id are read but change
    // nothing.
    bool located = false;
    bool outside = false;
};

// Where each item's data lies (iloc), in the file or in the idat box.
void locate(Bytes iloc, Bytes file, Bytes idat, std::map<std::uint32_t, Item>& items)
{
    Fields f(iloc);
    const auto version = f.be(1);
    f.skip(3);
    const auto sizes = f.be(1);
    // Widths in bytes, two to a byte: 0x48 means 4-byte offsets and 8-byte lengths. A width of 0
    // reads as 0, and one above 8 fails in be() and so ends the loop.
    const unsigned offsetSize = static_cast<unsigned>(sizes >> 4), lengthSize = sizes & 15;
    const auto more = f.be(1);
    const unsigned baseSize = static_cast<unsigned>(more >> 4);
    const unsigned indexSize = (version == 1 || version == 2) ? (more & 15) : 0;
    const auto count = f.be(version < 2 ? 2 : 4);
    for (std::uint64_t i = 0; i < count && f.ok(); ++i) {
        const auto id = static_cast<std::uint32_t>(f.be(version < 2 ? 2 : 4));
        std::uint64_t method = 0;
        if (version == 1 || version == 2)
            method = f.be(2) & 15;
        f.skip(2);
        const auto base = f.be(baseSize);
        const auto extents = f.be(2);
        Item* item = nullptr;
        // An entry for an unknown or already located item is still read to its end, or f would not
        // stand at the next one.
        if (const auto it = items.find(id); it != items.end() && !it->second.located)
            item = &it->second;
        const Bytes source = method == 0 ? file : method == 1 ? idat : Bytes{};
        for (std::uint64_t e = 0; e < extents && f.ok(); ++e) {
            f.skip(indexSize);
            const auto offset = base + f.be(offsetSize);
            auto length = f.be(lengthSize);
            if (!item || (method != 0 && method != 1))
                continue;
            // The order matters: once offset is known to fit, the subtraction cannot wrap.
            if (offset > source.size() || length > source.size() - offset) {
                // libheif reads such an extent on into the bytes beyond it.
                item->outside = true;
                continue;
            }
            // Length 0, also what an absent length field reads as, means everything up to the end
            // of the source.
            item->extents.push_back(source.subspan(offset, length == 0 ? source.size() - offset : length));
        }
        if (item)
            item->located = true;
    }
}

} // namespace

// A file without a meta box or without coded items gives an empty list, which is a different
// answer from nothing.
std::optional<std::vector<CodedSize>> codedSizes(Bytes file)
{
    std::vector<CodedSize> out;
    Bytes top = file;
    Box box;
    Bytes meta;
    while (nextBox(top, box))
        if (box.type == fourcc("meta")) {
            // A meta box has four bytes of version and flags before its children.
            meta = box.body.size() >= 4 ? box.body.subspan(4) : Bytes{};
            break;
        }

    std::map<std::uint32_t, Item> items;
    std::vector<Box> properties;
    std::map<std::uint32_t, std::vector<std::size_t>> associations;
    Bytes iloc, idat;
    for (Bytes rest = meta; nextBox(rest, box);) {
        if (box.type == fourcc("iloc")) {
            iloc = box.body;
        } else if (box.type == fourcc("idat")) {
            idat = box.body;
        } else if (box.type == fourcc("iinf")) {
            Fields f(box.body);
            const auto version = f.be(1);
            f.skip(3);
            f.skip(version == 0 ? 2 : 4);
            // The entry count was skipped: the boxes themselves show where the list ends. Reusing
            // box is fine here because entries already holds its own span.
            for (Bytes entries = f.rest(); f.ok() && nextBox(entries, box);) {
                if (box.type != fourcc("infe"))
                    continue;
                Fields e(box.body);
                const auto infeVersion = e.be(1);
                e.skip(3);
                // Entries before version 2 carry no four-letter item type.
                if (infeVersion < 2)
                    continue;
                const auto id = static_cast<std::uint32_t>(e.be(infeVersion == 2 ? 2 : 4));
                e.skip(2);
                const auto type = static_cast<std::uint32_t>(e.be(4));
                if (e.ok())
                    items[id].type = type;
            }
        } else if (box.type == fourcc("iprp")) {
            for (Bytes inner = box.body; nextBox(inner, box);) {
                if (box.type == fourcc("ipco")) {
                    Box property;
                    for (Bytes list = box.body; nextBox(list, property);)
                        properties.push_back(property);
                } else if (box.type == fourcc("ipma")) {
                    Fields f(box.body);
                    const auto version = f.be(1);
                    const auto flags = f.be(3);
                    const auto entries = f.be(4);
                    for (std::uint64_t i = 0; i < entries && f.ok(); ++i) {
                        const auto id = static_cast<std::uint32_t>(f.be(version < 1 ? 2 : 4));
                        const auto count = f.be(1);
                        for (std::uint64_t a = 0; a < count && f.ok(); ++a) {
                            // The top bit marks a property as essential and is masked off. Indexes
                            // count from 1 and 0 names none: a byte of 0x83 means properties[2].
                            const auto index = (flags & 1) ? (f.be(2) & 0x7FFF) : (f.be(1) & 0x7F);
                            if (index > 0)
                                associations[id].push_back(static_cast<std::size_t>(index - 1));
                        }
                    }
                }
            }
        }
    }
    // Has to wait for the end of the walk, since iloc may come before the iinf and idat boxes it
    // depends on.
    locate(iloc, file, idat, items);

    // An item's data is joined from its pieces, as libheif joins them.
    // Items may name the same bytes again and again: a picture's items
    // together hold no more than its file, so reading much more than that
    // is no picture's layout.
    std::size_t budget = 4 * file.size() + 65536;
    std::vector<std::uint8_t> joined;
    // The result may point into joined, which the next call overwrites, so it has to be used up
    // before then.
    const auto data = [&](const Item& item) -> std::optional<Bytes> {
        std::size_t total = 0;
        for (const Bytes e : item.extents)
            total += e.size();
        if (total > budget)
            return std::nullopt;
        budget -= total;
        if (item.extents.size() == 1)
            return item.extents.front();
        joined.clear();
        for (const Bytes e : item.extents)
            joined.insert(joined.end(), e.begin(), e.end());
        return Bytes(joined);
    };
    for (const auto& [id, item] : items) {
        const bool hevc = item.type == fourcc("hvc1");
        const bool av1 = item.type == fourcc("av01");
        const bool canvas = item.type == fourcc("grid") || item.type == fourcc("iovl");
        if (!hevc && !av1 && !canvas)
            continue;
        const std::optional<Bytes> bytes = data(item);
        if (!bytes || item.outside)
            return std::nullopt;
        if (canvas) {
            const auto s = canvasSize(item.type, *bytes);
            if (!s)
                return std::nullopt;
            out.push_back(*s);
            continue;
        }
        // Parameter sets may sit in the configuration box, in the data or in both, so both are
        // searched.
        if (const auto it = associations.find(id); it != associations.end())
            for (const std::size_t index : it->second) {
                if (index >= properties.size())
                    continue;
                const Box& property = properties[index];
                if (hevc && property.type == fourcc("hvcC"))
                    hevcConfigSizes(property.body, out);
                else if (av1 && property.type == fourcc("av1C") && property.body.size() > 4)
                    av1Sizes(property.body.subspan(4), out);
            }
        if (hevc)
            hevcDataSizes(*bytes, out);
        else
            av1Sizes(*bytes, out);
    }
    return out;
}

} // namespace quillmere::heif
