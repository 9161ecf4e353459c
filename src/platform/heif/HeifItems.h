// The sizes the coded pictures of a HEIF file really decode to, read from
// the bitstreams' own headers before libheif decodes anything.
//
// libheif checks only the sizes a file claims (its ispe boxes). A damaged
// file that claims 40 x 30 may hold an HEVC sequence parameter set or an AV1
// sequence header for a picture of 20000 x 20000, or a grid whose canvas is
// larger than it says, and the decoders then allocate that picture in full:
// gigabytes for a file of a few hundred bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quillmere::heif {

struct CodedSize {
    long long width = 0;
    long long height = 0;
};

// One size for each HEVC parameter set and AV1 sequence header of every
// coded image item (from its configuration box and from its data), and for
// the canvas of every grid and overlay. A parameter set that cannot be read
// is passed over: the decoder refuses it on its own. Nothing when an item's
// data lies outside the file or its idat box, when a grid or overlay has no
// canvas, or when the items' data together is many times the file: no
// picture is laid out so, and libheif would read on past the data.
std::optional<std::vector<CodedSize>> codedSizes(std::span<const std::uint8_t> file);

} // namespace quillmere::heif
