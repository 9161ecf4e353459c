#include "base/FitRule.h"

#include <algorithm>
#include <cmath>

namespace quillmere {

FittedSize FitRule::fitted(int width, int height) const
{
    if (!scales() || width <= 0 || height <= 0)
        return {width, height};
    const bool over = width > screenW || height > screenH;
    // Smaller in both directions; a picture that meets one edge already fits.
    const bool under = width < screenW && height < screenH;
    if (!(over && large) && !(under && small))
        return {width, height};
    auto scaled = [](int side, int to, int from) {
        const double v = std::nearbyint(static_cast<double>(side) * to / from);
        return std::max(1, static_cast<int>(v));
    };
    // The side that is the larger share of its screen side meets it exactly.
    if (static_cast<long long>(width) * screenH >= static_cast<long long>(height) * screenW)
        return {screenW, std::min(screenH, scaled(height, screenW, width))};
    return {std::min(screenW, scaled(width, screenH, height)), screenH};
}

} // namespace quillmere
