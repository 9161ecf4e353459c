// A JPEG's metadata segments, read from its first bytes for decoders that
// read no metadata themselves: the walk over the segments before the
// picture data, and the ICC colour profile a camera or phone stores in
// them. Plain bytes in, plain bytes out; never reads outside what it is given.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace quillmere {

// Calls `visit` with each segment's marker and payload, in file order, from
// the start of the file to the start of its picture data; stops early when
// `visit` returns false. Does nothing when `bytes` is no JPEG.
void forEachJpegSegment(std::span<const std::uint8_t> bytes,
                        const std::function<bool(std::uint8_t marker, std::span<const std::uint8_t> payload)>& visit);

// The ICC profile stored in the JPEG's APP2 "ICC_PROFILE" segments, its
// pieces joined in their numbered order; empty when there is none. Pieces
// that are missing or numbered twice leave a profile that will not read as
// one, so that it is reported as damaged rather than taken for none.
std::vector<std::uint8_t> jpegIccProfile(std::span<const std::uint8_t> bytes);

} // namespace quillmere
