// JPEG XL through libjxl: what a file holds, decoded to the core's pixels
// with the colour profile of those pixels in iccProfile. Knows nothing of the
// core's rules beyond asking DecodeRequest; converting colours is the
// caller's (lcms/).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "saver/PictureFile.h"

namespace quillmere::jxl {

// True when `head` begins with a JPEG XL signature (a bare codestream or
// the boxed container).
bool looksLikeJxl(std::span<const std::uint8_t> head);

// The first frame of the JPEG XL file `bytes`, turned as the file says;
// iccProfile empty when its pixels come out as sRGB.
DecodedPixels decode(std::span<const std::uint8_t> bytes, const DecodeRequest& request);

} // namespace quillmere::jxl
