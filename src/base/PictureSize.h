// A picture's size in whole pixels, and the largest one the saver's buffers
// can describe. Plain data: the saver's window port, the picture reader and
// the hosts that decode ahead all speak it.
#pragma once

#include <cstdint>
#include <limits>

#include "base/PhotoDate.h"

namespace quillmere {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// A picture as a load gives it: its size, and when it was taken, for the caption.
struct LoadedPicture : PictureSize {
    PhotoDate taken;
};

// PicSize is a 32-bit signed byte count of 4-byte pixels. Hosts refuse
// bigger pictures undecoded.
inline constexpr long long kMaxPicturePixels = std::numeric_limits<std::int32_t>::max() / 4;

} // namespace quillmere
