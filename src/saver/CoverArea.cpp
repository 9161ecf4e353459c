/*
 * Cuts the part shared with the primary out of a monitor and returns the rest as at most four
 * non-overlapping rectangles, measured from the monitor's own corner.
 */
#include "saver/CoverArea.h"

#include <algorithm>

namespace quillmere {

std::vector<PixelRect> coverArea(const PixelRect& primary, const PixelRect& monitor)
{
    if (monitor.width <= 0 || monitor.height <= 0)
        return {};
    const int right = monitor.left + monitor.width, bottom = monitor.top + monitor.height;
    // What the monitor shares with the primary.
    const int l = std::max(monitor.left, primary.left), t = std::max(monitor.top, primary.top);
    const int r = std::min(right, primary.left + primary.width), b = std::min(bottom, primary.top + primary.height);
    // Rectangles that merely touch share nothing; an empty primary ends here too.
    if (l >= r || t >= b)
        return {PixelRect{0, 0, monitor.width, monitor.height}};

    std::vector<PixelRect> area;
    const auto add = [&](int x0, int y0, int x1, int y1) {
        // Drops empty strips: primary 0,0 1920x1080 and monitor 1280,0 1920x1080 leave just {640,
        // 0, 1280, 1080}, and a monitor inside the primary leaves none.
        if (x0 < x1 && y0 < y1)
            area.push_back(PixelRect{x0 - monitor.left, y0 - monitor.top, x1 - x0, y1 - y0});
    };
    add(monitor.left, monitor.top, right, t); // above the shared part
    add(monitor.left, t, l, b);               // beside it, left and right
    add(r, t, right, b);
    add(monitor.left, b, right, bottom);      // below it
    return area;
}

bool coversWholeMonitor(const std::vector<PixelRect>& area, int width, int height)
{
    // An empty list gives false: nothing is left to cover.
    return area.size() == 1 && area[0].left == 0 && area[0].top == 0 && area[0].width == width &&
           area[0].height == height;
}

} // namespace quillmere
