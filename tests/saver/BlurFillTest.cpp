#include "saver/BlurFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace quillmere {
namespace {

constexpr Pixel kRed{0, 0, 255, 255};
constexpr Pixel kBlue{255, 0, 0, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

std::vector<Pixel> filled(int w, int h, Pixel p)
{
    return std::vector<Pixel>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), p);
}

TEST(BlurFill, TheCropCoversTheScreenCutEvenlyFromOneSide)
{
    struct Case {
        int picW, picH, screenW, screenH;
        CropRect crop;
    };
    const Case cases[] = {
        // Portrait on landscape: the whole width, a band from the middle.
        {300, 400, 1280, 720, {0, 115.625, 300, 168.75}},
        // Wider than the screen's shape: the whole height, cut left and right.
        {1600, 450, 1280, 720, {400, 0, 800, 450}},
        // The screen's own shape: all of it, whatever its size.
        {640, 360, 1280, 720, {0, 0, 640, 360}},
        {1, 1, 1, 1, {0, 0, 1, 1}},
        // Nothing to crop from or for.
        {0, 400, 1280, 720, {}},
        {300, 400, 0, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coverCrop(c.picW, c.picH, c.screenW, c.screenH), c.crop)
            << c.picW << "x" << c.picH << " on " << c.screenW << "x" << c.screenH;
}

TEST(BlurFill, OnlyAPictureThatLeavesPartOfTheScreenGetsAFill)
{
    struct Case {
        int picW, picH;
        bool fill;
    };
    // On 1280 x 720.
    const Case cases[] = {
        {1280, 720, false}, {2000, 1000, false}, {300, 400, true},
        {2000, 500, true}, // wider than the screen, but not as tall
        {1279, 720, true},
    };
    for (const Case& c : cases) {
        const auto pixels = filled(c.picW, c.picH, kRed);
        const FillImage f = blurFill(pixels, c.picW, c.picH, 1280, 720);
        EXPECT_EQ(!f.empty(), c.fill) << c.picW << "x" << c.picH;
        if (c.fill) {
            EXPECT_EQ(f.width, 1280);
            EXPECT_EQ(f.height, 720);
            EXPECT_EQ(f.pixels.size(), 1280u * 720u);
        }
    }
}

TEST(BlurFill, TheFillIsBlurredSmallAndDarkerInThePicturesColours)
{
    struct Case {
        int screenW, screenH, w, h;
    };
    const Case sizes[] = {{1280, 720, 80, 45}, {3840, 2160, 240, 135}, {100, 10, 6, 1}, {5, 5, 1, 1}};
    for (const Case& c : sizes) {
        const FillImage f = blurredCover(filled(30, 40, kRed), 30, 40, c.screenW, c.screenH);
        ASSERT_EQ(f.width, c.w);
        ASSERT_EQ(f.height, c.h);
        // Darkened, not turned: red stays red, opaque.
        for (const Pixel& p : f.pixels)
            ASSERT_EQ(p, (Pixel{0, 0, 191, 255}));
    }
    EXPECT_TRUE(blurredCover({}, 0, 0, 1280, 720).empty());
    EXPECT_TRUE(blurredCover(filled(2, 2, kRed), 3, 3, 1280, 720).empty()) << "fewer pixels than the size says";
}

TEST(BlurFill, WhatTheCropCutsAwayNeverReachesTheFill)
{
    // A 100 x 400 picture on a square screen keeps its middle 100 rows:
    // white above and below them, blue inside. Stretched rather than
    // cropped, the white would show.
    std::vector<Pixel> pixels = filled(100, 400, kWhite);
    std::fill(pixels.begin() + 150 * 100, pixels.begin() + 250 * 100, kBlue);
    const FillImage f = blurredCover(pixels, 100, 400, 320, 320);
    ASSERT_EQ(f.width, 20);
    for (const Pixel& p : f.pixels)
        ASSERT_EQ(p, (Pixel{191, 0, 0, 255}));
}

TEST(BlurFill, AnEdgeInThePictureBecomesASoftRampInItsPlace)
{
    // Left half black, right half white, bottom rows red, on a screen of its
    // own shape: the fill keeps where each part lies, and blurs each edge
    // over several of its pixels.
    const int w = 320, h = 160;
    std::vector<Pixel> pixels = filled(w, h, Pixel{0, 0, 0, 255});
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            pixels[static_cast<std::size_t>(y * w + x)] = kWhite;
    const FillImage f = blurredCover(pixels, w, h, w, h);
    ASSERT_EQ(f.width, 20);
    ASSERT_EQ(f.height, 10);
    const Pixel* row = f.pixels.data() + 5 * 20;
    int ramp = 0;
    for (int x = 1; x < 20; ++x) {
        EXPECT_GE(row[x].green, row[x - 1].green) << x;
        ramp += row[x].green != row[x - 1].green;
    }
    EXPECT_EQ(row[0].green, 0);
    EXPECT_EQ(row[19].green, 191);
    EXPECT_GE(ramp, 6) << "a hard edge, not a blur";

    // Rows are the buffer's: bottom first, and they stay where they are.
    std::vector<Pixel> halves = filled(w, h, kBlue);
    std::fill(halves.begin(), halves.begin() + w * h / 2, kRed);
    const FillImage g = blurredCover(halves, w, h, w, h);
    EXPECT_GT(g.pixels.front().red, 150);
    EXPECT_LT(g.pixels.front().blue, 40);
    EXPECT_GT(g.pixels.back().blue, 150);
    EXPECT_LT(g.pixels.back().red, 40);
}

TEST(BlurFill, ScalingUpMeetsPixelCentresAndHoldsTheEdges)
{
    FillImage small;
    small.width = 2;
    small.height = 1;
    small.pixels = {Pixel{0, 0, 0, 255}, kWhite};
    const FillImage wide = scaledUp(small, 4, 2);
    ASSERT_EQ(wide.width, 4);
    ASSERT_EQ(wide.height, 2);
    const std::uint8_t want[] = {0, 64, 191, 255};
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(wide.pixels[static_cast<std::size_t>(row * 4 + x)],
                      (Pixel{want[x], want[x], want[x], 255}))
                << x << "," << row;
    // One pixel becomes a screen of it.
    small.width = 1;
    small.pixels = {kRed};
    const FillImage all = scaledUp(small, 7, 3);
    EXPECT_EQ(std::count(all.pixels.begin(), all.pixels.end(), kRed), 21);
    EXPECT_TRUE(scaledUp(FillImage{}, 7, 3).empty());
    EXPECT_TRUE(scaledUp(small, 0, 3).empty());
}

} // namespace
} // namespace quillmere
