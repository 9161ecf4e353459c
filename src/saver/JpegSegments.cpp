#include "saver/JpegSegments.h"

#include <cstring>
#include <map>

namespace quillmere {

void forEachJpegSegment(std::span<const std::uint8_t> bytes,
                        const std::function<bool(std::uint8_t, std::span<const std::uint8_t>)>& visit)
{
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return;
    std::size_t pos = 2;
    while (pos + 4 <= bytes.size()) {
        if (bytes[pos] != 0xFF)
            return;
        const std::uint8_t marker = bytes[pos + 1];
        if (marker == 0xFF) { // fill byte before a marker
            ++pos;
            continue;
        }
        // Markers without a length: TEM and the restart markers.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        // Start of scan or end of image: the metadata segments come before.
        if (marker == 0xDA || marker == 0xD9)
            return;
        const std::size_t length = (static_cast<std::size_t>(bytes[pos + 2]) << 8) | bytes[pos + 3];
        if (length < 2 || pos + 2 + length > bytes.size())
            return;
        if (!visit(marker, bytes.subspan(pos + 4, length - 2)))
            return;
        pos += 2 + length;
    }
}

std::vector<std::uint8_t> jpegIccProfile(std::span<const std::uint8_t> bytes)
{
    static constexpr char kTag[] = "ICC_PROFILE"; // and its NUL: 12 bytes
    std::map<int, std::span<const std::uint8_t>> pieces;
    int count = 0;
    bool broken = false;
    forEachJpegSegment(bytes, [&](std::uint8_t marker, std::span<const std::uint8_t> payload) {
        if (marker != 0xE2 || payload.size() < sizeof kTag + 2 || std::memcmp(payload.data(), kTag, sizeof kTag) != 0)
            return true;
        const int number = payload[sizeof kTag];
        count = payload[sizeof kTag + 1];
        const bool fresh = pieces.emplace(number, payload.subspan(sizeof kTag + 2)).second;
        broken = broken || number == 0 || !fresh;
        return true;
    });
    std::vector<std::uint8_t> profile;
    if (pieces.empty())
        return profile;
    broken = broken || static_cast<int>(pieces.size()) != count || pieces.rbegin()->first != count;
    for (const auto& [number, piece] : pieces)
        profile.insert(profile.end(), piece.begin(), piece.end());
    // What cannot be put together is kept as a profile no reader takes.
    if (broken)
        profile.resize(std::min<std::size_t>(profile.size(), 16));
    return profile;
}

} // namespace quillmere
