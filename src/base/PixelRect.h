// A rectangle of whole pixels: where the saver places Pic and the date strip,
// and a monitor's work area for the dialog. Plain data, no toolkit.
#pragma once

namespace quillmere {

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // Whether the point lies inside; the right and bottom edges are outside.
    bool contains(double x, double y) const { return x >= left && x < left + width && y >= top && y < top + height; }
};

} // namespace quillmere
