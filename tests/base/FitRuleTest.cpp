// The size a picture is shown at by the two fitting options.
#include <gtest/gtest.h>

#include "base/FitRule.h"

namespace quillmere {
namespace {

TEST(FitRule, FitLargeScalesOnlyWhatDoesNotFitAndKeepsTheAspect)
{
    struct Case {
        int w, h, sw, sh;
        FittedSize expected;
    } cases[] = {
        {4000, 3000, 1920, 1080, {1440, 1080}}, // a phone photo on a 1080p screen
        {3000, 4000, 1920, 1080, {810, 1080}},  // the same, upright
        {2000, 500, 1000, 1000, {1000, 250}},   // too wide only
        {1000, 1200, 1920, 1080, {900, 1080}},  // too tall only
        {1921, 1080, 1920, 1080, {1920, 1079}}, // one column over: 1079.4 rounds down
        {1920, 1080, 1920, 1080, {1920, 1080}}, // exactly the screen
        {400, 300, 1920, 1080, {400, 300}},     // small pictures are not enlarged by it
        {100000, 1, 1000, 1000, {1000, 1}},     // a side never shrinks to nothing
        {3, 2, 2, 2, {2, 1}},                   // 1.333 rounds to 1
        {5, 2, 4, 4, {4, 2}},                   // 1.6 rounds to 2
        {2, 5, 4, 4, {2, 4}},
        {8, 5, 4, 4, {4, 2}},                   // 2.5: halves go to the even side
        {8, 7, 4, 4, {4, 4}},                   // 3.5 likewise
    };
    for (const auto& c : cases)
        EXPECT_EQ((FitRule{true, false, c.sw, c.sh}.fitted(c.w, c.h)), c.expected)
            << c.w << "x" << c.h << " on " << c.sw << "x" << c.sh;
}

// Enlarging, alone and with FitLarge: only a picture smaller in both
// directions grows, to the largest size that fits; both on, every picture
// meets the screen's edge.
TEST(FitRule, FitSmallEnlargesWhatIsSmallerInBothDirections)
{
    struct Case {
        bool large, small;
        int w, h, sw, sh;
        FittedSize expected;
    } cases[] = {
        {false, true, 400, 300, 1280, 720, {960, 720}},     // height meets the screen
        {false, true, 400, 100, 1280, 720, {1280, 320}},    // width meets it
        {false, true, 1, 1, 1280, 720, {720, 720}},         // a single pixel
        {false, true, 1280, 300, 1280, 720, {1280, 300}},   // meets one edge already
        {false, true, 1000, 800, 1280, 720, {1000, 800}},   // taller than the screen: left alone
        {false, true, 4000, 3000, 1920, 1080, {4000, 3000}},
        {false, true, 3, 1, 4, 4, {4, 1}},                  // 1.333 rounds to 1
        {false, true, 2, 1, 5, 5, {5, 2}},                  // 2.5: to the even side
        {true, true, 4000, 3000, 1920, 1080, {1440, 1080}}, // both: down ...
        {true, true, 400, 300, 1280, 720, {960, 720}},      // ... and up
        {true, true, 1280, 300, 1280, 720, {1280, 300}},
        {false, false, 400, 300, 1280, 720, {400, 300}},    // neither
        {true, true, 400, 300, 0, 0, {400, 300}},           // no screen known yet
    };
    for (const auto& c : cases)
        EXPECT_EQ((FitRule{c.large, c.small, c.sw, c.sh}.fitted(c.w, c.h)), c.expected)
            << c.large << c.small << " " << c.w << "x" << c.h << " on " << c.sw << "x" << c.sh;
}

} // namespace
} // namespace quillmere
