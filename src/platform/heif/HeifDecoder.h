// HEIC, HEIF and AVIF through libheif: what a file holds, decoded to the
// core's pixels with the colour profile it carries in iccProfile. Knows nothing of the
// core's rules beyond asking DecodeRequest; converting colours is the
// caller's (lcms/).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "saver/PictureFile.h"

namespace quillmere::heif {

// True when `head` (a file's first bytes, 12 or more) begins like a HEIF
// file, whichever coding it holds.
bool looksLikeHeif(std::span<const std::uint8_t> head);

// The endings of the types libheif can decode here: "heic" and "heif" with
// an HEVC decoder, "avif" with an AV1 decoder.
std::vector<std::string> decodedEndings();

// The primary picture of the HEIF file `bytes`, turned and mirrored as the
// file says (its irot and imir), first frame of a sequence only.
DecodedPixels decode(std::span<const std::uint8_t> bytes, const DecodeRequest& request);

} // namespace quillmere::heif
