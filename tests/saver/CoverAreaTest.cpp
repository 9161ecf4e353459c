/*
 * Checks which parts of a monitor coverArea leaves to be covered once the primary's rectangle is
 * taken out, and when coversWholeMonitor accepts the result as the full monitor. Results are
 * compared as text, so a failure prints readable geometry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "saver/CoverArea.h"

namespace quillmere {
namespace {

// Rectangles are written in the order they come, so the expected strings also fix that order:
// above the primary, left, right, then below.
std::string text(const std::vector<PixelRect>& area)
{
    std::string out;
    for (const PixelRect& r : area)
        out += (out.empty() ? "" : " ") + std::to_string(r.width) + "x" + std::to_string(r.height) + "+" +
               std::to_string(r.left) + "+" + std::to_string(r.top);
    return out;
}

struct Case {
    const char* name;
    PixelRect primary;
    PixelRect monitor;
    const char* area; // in the monitor's own pixels
};

// Worked through for "taller, overlapping": the primary spans 0 to 200 across and 100 to 700 down
// in the monitor's pixels, leaving 100 rows above, 600 columns to its right and 100 rows below.
const Case kCases[] = {
    {"beside", {0, 0, 800, 600}, {800, 0, 800, 600}, "800x600+0+0"},
    {"left of it, negative", {0, 0, 800, 600}, {-1024, 100, 1024, 768}, "1024x768+0+0"},
    {"touching a corner only", {0, 0, 800, 600}, {800, 600, 100, 100}, "100x100+0+0"},
    {"a mirror", {0, 0, 800, 600}, {0, 0, 800, 600}, ""},
    {"inside it", {0, 0, 800, 600}, {100, 100, 640, 480}, ""},
    {"overlapping its right edge", {0, 0, 800, 600}, {600, 0, 800, 600}, "600x600+200+0"},
    {"taller, overlapping", {0, 0, 800, 600}, {600, -100, 800, 800},
     "800x100+0+0 600x600+200+100 800x100+0+700"},
    {"around it", {100, 100, 200, 100}, {0, 0, 400, 300},
     "400x100+0+0 100x100+0+100 100x100+300+100 400x100+0+200"},
    {"no size", {0, 0, 800, 600}, {900, 0, 0, 600}, ""},
    {"no primary", {0, 0, 0, 0}, {0, 0, 800, 600}, "800x600+0+0"},
};

TEST(CoverArea, AMonitorIsCoveredOnlyOutsideThePrimary)
{
    for (const Case& c : kCases)
        EXPECT_EQ(text(coverArea(c.primary, c.monitor)), c.area) << c.name;
}

TEST(CoverArea, OnlyAnUntouchedMonitorIsCoveredWhole)
{
    EXPECT_TRUE(coversWholeMonitor(coverArea({0, 0, 800, 600}, {800, 0, 800, 600}), 800, 600));
    EXPECT_FALSE(coversWholeMonitor(coverArea({0, 0, 800, 600}, {600, 0, 800, 600}), 800, 600));
    // An empty area means nothing is to be covered, which must not pass for a whole monitor.
    EXPECT_FALSE(coversWholeMonitor({}, 800, 600));
}

} // namespace
} // namespace quillmere
