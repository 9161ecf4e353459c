/*
 * Checks when a picture read ahead can stand in for the one now wanted, and that the engine's read
 * empties the PicBack it reads from.
 */
#include <gtest/gtest.h>

#include <vector>

#include "saver/PictureAhead.h"

namespace quillmere {
namespace {

TEST(PictureAhead, OnlyTheSameFileUnderTheSameLimitServesAndAnUnfittedReadIsFitted)
{
    const FitRule none{};
    const FitRule small{false, true, 800, 600};
    const FitRule large{true, false, 800, 600};
    const FitRule largeOther{true, false, 1024, 768};
    // It carries a screen size but has both options off, so a picture read under it is still
    // unscaled and can be fitted later, just like one read under the empty rule.
    const FitRule offButSized{false, false, 800, 600}; // no option on: nothing scales
    const struct {
        const char* name;
        // Path and limit must be equal: 99 wanted against 100 read is refused. A picture already
        // scaled for one rule serves no other, not even an unfitted request.
        PictureRequest ahead, wanted;
        AheadServes serves;
    } cases[] = {
        {"the same", {"/a.jpg", 100, large}, {"/a.jpg", 100, large}, AheadServes::AsRead},
        {"another file", {"/a.jpg", 100, large}, {"/b.jpg", 100, large}, AheadServes::No},
        {"another limit", {"/a.jpg", 100, large}, {"/a.jpg", 99, large}, AheadServes::No},
        {"read before the fit was known", {"/a.jpg", 100, none}, {"/a.jpg", 100, small}, AheadServes::AfterFitting},
        {"read with a fit that scales nothing", {"/a.jpg", 100, offButSized}, {"/a.jpg", 100, large},
         AheadServes::AfterFitting},
        {"fitted for another screen", {"/a.jpg", 100, large}, {"/a.jpg", 100, largeOther}, AheadServes::No},
        {"fitted, wanted unfitted", {"/a.jpg", 100, small}, {"/a.jpg", 100, none}, AheadServes::No},
    };
    for (const auto& c : cases)
        EXPECT_EQ(aheadServes(c.ahead, c.wanted), c.serves) << c.name;
}

TEST(PictureAhead, TheEnginesReadLetsThePictureGo)
{
    PicBack back;
    Picture p;
    p.width = 2;
    p.height = 1;
    p.pixels = {Pixel{1, 2, 3, 255}, Pixel{4, 5, 6, 255}};
    back.hold(std::move(p));
    std::vector<Pixel> dst(2);
    EXPECT_TRUE(readAndLetGo(back, dst.data(), 2, 1));
    EXPECT_EQ(dst[1], (Pixel{4, 5, 6, 255}));
    EXPECT_TRUE(back.empty());
    // The first read let the picture go, so a second has nothing to copy and reports false.
    EXPECT_FALSE(readAndLetGo(back, dst.data(), 2, 1));
}

} // namespace
} // namespace quillmere
