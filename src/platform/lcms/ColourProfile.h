// Colours through an embedded ICC profile, with lcms2: decoded pixels
// converted in place from the profile's colours to sRGB, which is what the
// screen is taken to show. Called where the picture is decoded, on the
// decoding thread; never touches a picture that carries no profile.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Pixel.h"

namespace quillmere::lcms {

// Converts `pixels` (blue, green, red, alpha; alpha kept) from the colours
// `profile` describes to sRGB. Empty when they were converted; otherwise,
// in a user's words, why the profile could not be used, `pixels` untouched.
std::string convertToSrgb(std::vector<Pixel>& pixels, std::span<const std::uint8_t> profile);

} // namespace quillmere::lcms
