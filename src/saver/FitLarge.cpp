/*
 * Works out the size for an oversized picture by pinning one side to the screen and scaling the
 * other by the same ratio.
 */
#include "saver/FitLarge.h"

#include <algorithm>
#include <cmath>

namespace quillmere {

FittedSize fitLargePicture(int width, int height, int screenWidth, int screenHeight)
{
    if (width <= 0 || height <= 0 || screenWidth <= 0 || screenHeight <= 0 ||
        (width <= screenWidth && height <= screenHeight))
        return {width, height};
    auto scaled = [](int side, int to, int from) {
        const double v = std::nearbyint(static_cast<double>(side) * to / from);
        // 5000 x 1 on a 1000-wide screen scales the height to 0.2, which rounds to 0 without this
        // floor.
        return std::max(1, static_cast<int>(v));
    };
    // The side that is the larger share of its screen side meets it exactly.
    if (static_cast<long long>(width) * screenHeight >= static_cast<long long>(height) * screenWidth)
        return {screenWidth, std::min(screenHeight, scaled(height, screenWidth, width))};
    // 1000 x 2000 on 800 x 600 gives 300 x 600.
    return {std::min(screenWidth, scaled(width, screenHeight, height)), screenHeight};
}

} // namespace quillmere
