// Colours through an embedded ICC profile on Windows, with the system's own
// colour management (ICM): decoded pixels converted in place to sRGB. WIC's
// colour transform would do it on Windows, but Wine's ignores the profile;
// ICM converts on both. Called on the decoding thread; never touches a
// picture that carries no profile.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Pixel.h"

namespace quillmere::win32 {

// Converts `pixels` (blue, green, red, alpha; alpha kept) from `profile`'s
// colours to sRGB. Empty when converted; otherwise why the profile could
// not be used, in a user's words, with `pixels` untouched.
std::string convertToSrgb(std::vector<Pixel>& pixels, int width, int height, std::span<const std::uint8_t> profile);

} // namespace quillmere::win32
