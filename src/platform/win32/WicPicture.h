// Pictures on Windows: the Windows Imaging Component decodes BMP, GIF, JPEG,
// PNG and TIFF; the result is upright by the JPEG's EXIF orientation (read
// by the core's own parser, as WIC under Wine reads no metadata) and has its
// transparent parts over black. COM must be initialised on the calling thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillmere::win32 {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    // 32-bit blue, green, red, 0 per pixel, top row first; empty on failure.
    std::vector<std::uint32_t> pixels;
    std::string error; // why nothing was decoded, in a user's words
};

// Decodes the file at `path` (ANSI code page). A picture of more than
// `maxPixels` pixels is refused before its pixels are decoded.
DecodedPicture decodePicture(const std::string& path, long long maxPixels);

// Decodes a picture held in memory (a resource), with the same rules.
DecodedPicture decodePictureBytes(const void* data, std::size_t size, long long maxPixels);

// `pixels` (width x height, in DecodedPicture's layout) resampled to
// newWidth x newHeight with WIC's Fant filter (an area average, the good one
// for shrinking). False, and `pixels` unchanged, when WIC or memory fails.
bool scalePixels(std::vector<std::uint32_t>& pixels, int width, int height, int newWidth, int newHeight);

} // namespace quillmere::win32
