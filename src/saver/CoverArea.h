// Which monitors beside the primary get a window of the saver's (a cover in
// the background colour, or EveryMonitor's pane) and which of its parts
// show. The saver's own window over the primary is never hidden: a monitor
// that shares part of the primary's area (an overlap) is covered only
// outside it, and one wholly inside that area (a mirror) gets no window.
// Plain rectangles; each face puts the result on its own windows.
#pragma once

#include <vector>

#include "base/PixelRect.h"

namespace quillmere {

// The parts of `monitor` (in virtual-desktop pixels) that its cover shows,
// in the monitor's own pixels (its top left is 0,0): rectangles that do not
// overlap, top to bottom. One rectangle, the whole monitor, when it shares
// nothing with `primary`; none when it needs no cover at all.
std::vector<PixelRect> coverArea(const PixelRect& primary, const PixelRect& monitor);

// Whether `area` is the whole of a width x height monitor: its cover then
// needs no shape of its own.
bool coversWholeMonitor(const std::vector<PixelRect>& area, int width, int height);

} // namespace quillmere
