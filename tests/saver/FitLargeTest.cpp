// The size a picture is shown at with "fit large pictures" on.
#include <gtest/gtest.h>

#include "saver/FitLarge.h"

namespace quillmere {
namespace {

TEST(FitLarge, ScalesOnlyWhatDoesNotFitAndKeepsTheAspect)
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
        {400, 300, 1920, 1080, {400, 300}},     // small pictures are never enlarged
        {100000, 1, 1000, 1000, {1000, 1}},     // a side never shrinks to nothing
        {3, 2, 2, 2, {2, 1}},                   // 1.333 rounds to 1
        {5, 2, 4, 4, {4, 2}},                   // 1.6 rounds to 2
        {2, 5, 4, 4, {2, 4}},
        {8, 5, 4, 4, {4, 2}},                   // 2.5: halves go to the even side
        {8, 7, 4, 4, {4, 4}},                   // 3.5 likewise
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitLargePicture(c.w, c.h, c.sw, c.sh), c.expected) << c.w << "x" << c.h << " on " << c.sw << "x" << c.sh;
}

} // namespace
} // namespace quillmere
