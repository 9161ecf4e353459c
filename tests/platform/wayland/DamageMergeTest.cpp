/*
 * Checks mergeDamage, which cuts a list of rectangles in place down to at most a given number. The
 * tests look at it from two sides: no input piece may be lost, which inside decides, and the
 * result may not grow far beyond the pieces, which pixels measures. Hand-placed rectangles pin
 * exact results, seeded random ones the general rules.
 */
#include "platform/wayland/DamageMerge.h"

#include <gtest/gtest.h>

#include <random>

namespace quillmere::wayland {
namespace {

using Rect = StraightPainter::Rect;

// Shared edges count as inside, so two rectangles that are each inside the other are equal.
bool inside(const Rect& in, const Rect& out)
{
    return in.x >= out.x && in.y >= out.y && in.x + in.width <= out.x + out.width &&
           in.y + in.height <= out.y + out.height;
}

// Overlaps count once per rectangle, so this is the area a painter would go over, not the area of
// the union.
long long pixels(const std::vector<Rect>& rects)
{
    long long n = 0;
    for (const Rect& r : rects)
        n += static_cast<long long>(r.width) * r.height;
    return n;
}

TEST(DamageMergeTest, FewRectsStayAsTheyAre)
{
    std::vector<Rect> rects{{0, 0, 10, 10}, {500, 500, 3, 3}};
    const auto before = rects;
    mergeDamage(rects, 2);
    ASSERT_EQ(rects.size(), 2u);
    // Compared index by index: a list already within the limit must keep its order too.
    for (std::size_t i = 0; i < rects.size(); ++i)
        EXPECT_TRUE(inside(before[i], rects[i]) && inside(rects[i], before[i])) << i;
}

TEST(DamageMergeTest, NeighboursJoinBeforeFarPieces)
{
    // Two clusters far apart, one at each corner of a 1080p output: two
    // rectangles, each its cluster's bounds, not the corners' bounds.
    std::vector<Rect> rects{{0, 0, 10, 10}, {12, 0, 10, 10}, {0, 12, 10, 10},
                            {1900, 1060, 10, 10}, {1880, 1060, 10, 10}, {1890, 1040, 10, 10}};
    mergeDamage(rects, 2);
    ASSERT_EQ(rects.size(), 2u);
    // 484 + 900 = 1384. Joining one piece from each corner would span nearly the whole output.
    EXPECT_EQ(pixels(rects), 22 * 22 + 30 * 30);
}

TEST(DamageMergeTest, EveryPieceStaysCovered)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(0, 1900), y(0, 1060), size(4, 20);
    for (const std::size_t most : {std::size_t{1}, std::size_t{6}, std::size_t{40}}) {
        std::vector<Rect> pieces;
        for (int i = 0; i < 120; ++i)
            pieces.push_back({x(random), y(random), size(random), size(random)});
        std::vector<Rect> merged = pieces;
        mergeDamage(merged, most);
        ASSERT_LE(merged.size(), most);
        ASSERT_FALSE(merged.empty());
        // Each piece must lie within a single merged rectangle; being covered by several together
        // does not pass.
        for (const Rect& p : pieces) {
            bool covered = false;
            for (const Rect& m : merged)
                covered = covered || inside(p, m);
            EXPECT_TRUE(covered) << "a piece at " << p.x << "," << p.y << " was lost with " << most;
        }
    }
    std::vector<Rect> none;
    mergeDamage(none, 6);
    EXPECT_TRUE(none.empty());
}

TEST(DamageMergeTest, DropsKeepTheirOwnRectangles)
{
    // Five drops on a 1080p output, each 30 pieces of its rings within
    // 200 x 200 pixels: merged into six, no more than the drops' areas, far
    // less than their bounds.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> offset(0, 180), size(4, 20);
    const int centres[][2] = {{100, 100}, {1700, 120}, {900, 500}, {150, 850}, {1650, 800}};
    std::vector<Rect> pieces;
    for (const auto& c : centres)
        for (int i = 0; i < 30; ++i)
            pieces.push_back({c[0] + offset(random), c[1] + offset(random), size(random), size(random)});
    mergeDamage(pieces, 6);
    // Offsets to 180 plus sizes to 20 keep each drop within 200 x 200, so the limit is 200000
    // pixels.
    EXPECT_LE(pixels(pieces), 5LL * 200 * 200);
}

} // namespace
} // namespace quillmere::wayland
