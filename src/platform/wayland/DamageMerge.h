// What a frame tells the compositor it changed, in few rectangles. A frame
// of drops is dozens of small pieces over the whole picture, and a
// compositor that finds more than a handful of rectangles in a frame's damage
// may redraw their bounds instead, most of the output. Merged into a few
// rectangles that hold every piece, it redraws a little more than the
// pieces and far less than their bounds. No Qt, no libwayland here.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/StraightPainter.h"

namespace quillmere::wayland {

// Merges `rects` into at most `most` (at least one) rectangles covering all
// of them, each time joining the two whose common bounds add the fewest
// pixels (many are first joined by where they lie). No more rectangles than
// that are left as they are.
void mergeDamage(std::vector<StraightPainter::Rect>& rects, std::size_t most);

} // namespace quillmere::wayland
