// The ripple engine's rules, each shown on a small picture: ring geometry and
// clipping, a drop's life, removal, and what resets and picture changes at an
// event point inside a frame leave behind.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "fakes/FakePictureSurface.h"
#include "saver/RippleEngine.h"

namespace quillmere {
namespace {

constexpr std::uint64_t kSeed = 4242;

int blockSizeFor(int step, float r) { return step + static_cast<int>(std::nearbyint(2.0 * r)); }

struct Rig {
    explicit Rig(int w, int h)
    {
        surface.setPicture(w, h);
        engine.fillCircleTable();
        EXPECT_TRUE(engine.rebuild());
        engine.dropReset();
        yields = 0;
    }
    int w() const { return engine.width(); }
    int h() const { return engine.height(); }
    const Pixel& orig(int x, int y) const { return engine.OrigBuffer()[y * w() + x]; }
    const Pixel& work(int x, int y) const { return engine.WorkBuffer()[y * w() + x]; }
    std::vector<Pixel> workCopy() const { return {engine.WorkBuffer(), engine.WorkBuffer() + w() * h()}; }

    FakePictureSurface surface;
    std::function<void(int)> onYield; // gets the number of the event point in this run, from 1
    int yields = 0;
    RippleEngine engine{surface, [this] { if (onYield) onYield(++yields); else ++yields; }, kSeed};
};

// The frame a ring should leave, computed from its description: a block of
// (s+1) x (s+1) pixels at every ring point, each pixel taken 3 columns right
// and 3 rows up, skipped where either position leaves the picture.
std::vector<Pixel> frameWithRing(const Rig& rig, const Drop& d, int s, int* points = nullptr)
{
    std::vector<Pixel> frame(rig.engine.OrigBuffer(), rig.engine.OrigBuffer() + rig.w() * rig.h());
    int count = 0;
    for (int a = 0; a <= 360; a += d.Step, ++count) {
        const double angle = a * 3.14159265358979 / 180;
        const long x = std::lround(std::nearbyint(d.Radius * std::cos(angle) + d.X));
        const long y = std::lround(std::nearbyint(d.Radius * std::sin(angle) + d.Y));
        for (long j = y; j <= y + s; ++j)
            for (long i = x; i <= x + s; ++i)
                if (i >= 0 && j >= 0 && i + 3 < rig.w() && j + 3 < rig.h()) frame[j * rig.w() + i] = rig.orig(int(i + 3), int(j + 3));
    }
    if (points) *points = count;
    return frame;
}

TEST(RippleRules, CircleTableUsesTheFifteenDigitPi)
{
    Rig rig(4, 4);
    const auto& table = rig.engine.CircleTable();
    EXPECT_EQ(table[0].Cos, 1.0);
    EXPECT_EQ(table[0].Sin, 0.0);
    for (int a = 0; a <= 360; ++a) {
        EXPECT_EQ(table[a].Cos, std::cos(a * 3.14159265358979 / 180)) << a;
        EXPECT_EQ(table[a].Sin, std::sin(a * 3.14159265358979 / 180)) << a;
    }
    // The short constant leaves a visible remainder where the true one leaves almost none.
    EXPECT_GT(table[90].Cos, 1e-15);
    EXPECT_LT(table[360].Sin, -1e-15);
}

TEST(RippleRules, RingIsShiftedBlocksAtEveryRingPoint)
{
    struct Case { std::int16_t step, radius; int points; };
    const Case cases[] = {{8, 0, 46}, {7, 3, 52}, {4, 12, 91}, {1, 27, 361}, {1, 48, 361}};
    for (const Case& c : cases) {
        Rig rig(130, 110);
        const Drop drop{64, 53, c.step, c.radius};
        rig.engine.setDrops({drop});
        const int s = blockSizeFor(c.step, SingleRandom(kSeed).next());
        int points = 0;
        const std::vector<Pixel> expected = frameWithRing(rig, drop, s, &points);
        rig.engine.DrawDrops();
        EXPECT_EQ(points, c.points);
        EXPECT_TRUE(rig.workCopy() == expected) << "step " << c.step << " radius " << c.radius;
    }
}

TEST(RippleRules, BlocksAreClippedWhereSourceOrDestinationLeavesThePicture)
{
    constexpr int W = 30, H = 20;
    struct Case { int X, Y; };
    const Case cases[] = {{0, 0}, {W - 4, H - 4}, {W - 3, 5}, {W, H}, {W - 11, 3}, {5, H - 2}, {12, 7}};
    for (const Case& c : cases) {
        Rig rig(W, H);
        rig.engine.setDrops({Drop{c.X, c.Y, 8, 0}});
        const int s = blockSizeFor(8, SingleRandom(kSeed).next());
        rig.engine.DrawDrops();
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const bool inBlock = x >= c.X && x <= c.X + s && y >= c.Y && y <= c.Y + s && x + 3 < W && y + 3 < H;
                const Pixel want = inBlock ? rig.orig(x + 3, y + 3) : rig.orig(x, y);
                ASSERT_EQ(rig.surface.screenAt(x, y), want) << "centre " << c.X << "," << c.Y << " pixel " << x << "," << y;
            }
        }
    }
}

TEST(RippleRules, FirstTickDrawsTheNewDropAtTheRandomPlace)
{
    Rig rig(40, 30);
    SingleRandom random(kSeed);
    const int X = static_cast<int>(std::nearbyint(double(random.next()) * 40));
    const int Y = static_cast<int>(std::nearbyint(double(random.next()) * 30));
    const int s = blockSizeFor(8, random.next());
    const std::vector<Pixel> expected = frameWithRing(rig, Drop{X, Y, 8, 0}, s);
    rig.engine.Timer1_Timer();
    ASSERT_EQ(rig.engine.Drops().size(), 2u);
    EXPECT_EQ(rig.engine.Drops()[1].X, X);
    EXPECT_EQ(rig.engine.Drops()[1].Y, Y);
    EXPECT_EQ(rig.surface.screen, expected);
    EXPECT_EQ(rig.yields, 3); // after the ring, after the frame is shown, at the end of the tick
}

TEST(RippleRules, ADropIsDrawnSeventeenTimesThenRemoved)
{
    Rig rig(200, 150);
    std::vector<std::pair<int, int>> drawnAs; // radius and Step of the first drop when its ring is drawn
    rig.onYield = [&](int n) {
        if (n == 1 && rig.engine.Drops().size() > 1) drawnAs.emplace_back(rig.engine.Drops()[1].Radius, rig.engine.Drops()[1].Step);
    };
    rig.engine.Timer1_Timer();
    const Drop first = rig.engine.Drops()[1];
    rig.yields = 0;
    rig.engine.Timer1_Timer();
    const Drop second = rig.engine.Drops()[2];
    for (int t = 2; t < 17; ++t) {
        ASSERT_EQ(rig.engine.Drops()[1].X, first.X);
        rig.yields = 0;
        rig.engine.Timer1_Timer();
    }
    const std::vector<std::pair<int, int>> expected{{0, 8},  {3, 7},  {6, 6},  {9, 5},  {12, 4}, {15, 3},
                                                    {18, 2}, {21, 1}, {24, 1}, {27, 1}, {30, 1}, {33, 1},
                                                    {36, 1}, {39, 1}, {42, 1}, {45, 1}, {48, 1}};
    EXPECT_EQ(drawnAs, expected);
    // Gone at the end of its 17th frame; the steady state keeps 16 drops.
    ASSERT_EQ(rig.engine.Drops().size(), 17u);
    EXPECT_EQ(rig.engine.Drops()[1].X, second.X);
    EXPECT_EQ(rig.engine.Drops()[1].Y, second.Y);
    EXPECT_EQ(rig.engine.Drops()[1].Radius, 48);
}

TEST(RippleRules, RemovalTakesOnlyTheFirstExpiredDrop)
{
    struct Case { std::vector<Drop> before; std::vector<Drop> after; };
    const Case cases[] = {
        // An expired head of three: the former second and third, in order.
        {{{10, 10, 1, 48}, {50, 40, 7, 3}, {90, 70, 6, 6}}, {{50, 40, 6, 6}, {90, 70, 5, 9}}},
        // Two expire in the same frame: the second waits for the next one.
        {{{10, 10, 1, 48}, {50, 40, 1, 48}, {90, 70, 7, 3}}, {{50, 40, 1, 51}, {90, 70, 6, 6}}},
        // The expired drop is not the head.
        {{{10, 10, 7, 3}, {50, 40, 1, 48}, {90, 70, 6, 6}}, {{10, 10, 6, 6}, {90, 70, 5, 9}}},
    };
    for (const Case& c : cases) {
        Rig rig(120, 100);
        rig.engine.setDrops(c.before);
        rig.engine.DrawDrops();
        const std::vector<Drop>& drops = rig.engine.Drops();
        ASSERT_EQ(drops.size(), c.after.size() + 1);
        for (std::size_t k = 0; k < c.after.size(); ++k) {
            EXPECT_EQ(drops[k + 1].X, c.after[k].X);
            EXPECT_EQ(drops[k + 1].Y, c.after[k].Y);
            EXPECT_EQ(drops[k + 1].Step, c.after[k].Step);
            EXPECT_EQ(drops[k + 1].Radius, c.after[k].Radius);
        }
        EXPECT_EQ(rig.surface.screen, rig.workCopy()); // the frame was shown
    }
}

TEST(RippleRules, NewDropOnlyWhenFewerThanFiftyAndTheNewestHasSpread)
{
    struct Case { int living; std::int16_t newestRadius; bool adds; };
    const Case cases[] = {{0, 0, true}, {1, 3, true}, {1, 2, true}, {1, 1, false}, {1, 0, false}, {49, 3, true}, {50, 3, false}};
    for (const Case& c : cases) {
        Rig rig(100, 80);
        std::vector<Drop> drops(static_cast<std::size_t>(c.living), Drop{20, 20, 5, 9});
        if (!drops.empty()) drops.back().Radius = c.newestRadius;
        rig.engine.setDrops(drops);
        rig.engine.Timer1_Timer();
        EXPECT_EQ(rig.engine.Drops().size(), static_cast<std::size_t>(c.living + (c.adds ? 2 : 1)))
            << c.living << " drops, newest radius " << c.newestRadius;
    }
}

TEST(RippleRules, TheOnlyDropExpiringShowsTheUntouchedPicture)
{
    Rig rig(120, 100);
    rig.engine.setDrops({Drop{60, 50, 1, 48}});
    rig.engine.DrawDrops();
    EXPECT_EQ(rig.engine.Drops().size(), 1u);
    EXPECT_EQ(rig.surface.screen, rig.surface.picture);
    EXPECT_EQ(rig.yields, 1); // the frame ended before it was shown
    EXPECT_NE(rig.workCopy(), rig.surface.picture); // the ring stays in WorkBuffer, off screen

    // The next tick starts afresh: one new drop, nothing left of the old ring.
    SingleRandom random(kSeed);
    random.next();
    const int X = static_cast<int>(std::nearbyint(double(random.next()) * 120));
    const int Y = static_cast<int>(std::nearbyint(double(random.next()) * 100));
    const int s = blockSizeFor(8, random.next());
    rig.engine.Timer1_Timer();
    EXPECT_EQ(rig.surface.screen, frameWithRing(rig, Drop{X, Y, 8, 0}, s));
}

TEST(RippleRules, ResetAtAnEventPointKeepsTheRingsDrawnBeforeIt)
{
    Rig rig(160, 120);
    const Drop first{30, 30, 7, 3};
    rig.engine.setDrops({first, Drop{110, 40, 6, 6}, Drop{80, 90, 5, 9}});
    rig.onYield = [&](int n) {
        if (n == 1) {
            rig.engine.dropReset();
            EXPECT_EQ(rig.surface.screen, rig.surface.picture); // the reset shows the untouched picture
        }
    };
    SingleRandom random(kSeed);
    const int s = blockSizeFor(first.Step, random.next());
    rig.engine.DrawDrops();
    // The other drops were skipped (no ring, no random draw, no event point);
    // the frame with the first ring replaced the untouched picture.
    EXPECT_EQ(rig.engine.Drops().size(), 1u);
    EXPECT_EQ(rig.yields, 2);
    EXPECT_EQ(rig.surface.screen, frameWithRing(rig, first, s));

    rig.onYield = nullptr;
    const int X = static_cast<int>(std::nearbyint(double(random.next()) * 160));
    const int Y = static_cast<int>(std::nearbyint(double(random.next()) * 120));
    const int s2 = blockSizeFor(8, random.next());
    rig.engine.Timer1_Timer();
    ASSERT_EQ(rig.engine.Drops().size(), 2u);
    EXPECT_EQ(rig.engine.Drops()[1].X, X);
    EXPECT_EQ(rig.surface.screen, frameWithRing(rig, Drop{X, Y, 8, 0}, s2));
}

TEST(RippleRules, PictureChangeAtAnEventPointShowsBlackOutsideLaterRings)
{
    Rig rig(160, 120);
    const Drop later{20, 15, 6, 6};
    rig.engine.setDrops({Drop{100, 80, 7, 3}, later});
    rig.onYield = [&](int n) {
        if (n == 1) {
            rig.surface.setPicture(61, 47, 9);
            EXPECT_TRUE(rig.engine.rebuild());
        }
    };
    SingleRandom random(kSeed);
    random.next();
    const int s = blockSizeFor(later.Step, random.next());
    rig.engine.DrawDrops();

    // Everything the later ring did not draw is the new, zeroed WorkBuffer.
    const std::vector<Pixel> ringOnNewPicture = frameWithRing(rig, later, s);
    std::vector<Pixel> expected(ringOnNewPicture.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (!(ringOnNewPicture[i] == rig.engine.OrigBuffer()[i])) expected[i] = ringOnNewPicture[i];
    ASSERT_EQ(rig.surface.screenWidth, 61);
    ASSERT_EQ(rig.surface.screenHeight, 47);
    EXPECT_EQ(rig.surface.screen, expected);

    // The next frame starts from the new picture again: only the later drop's
    // ring (now radius 9, blocks of at most 7) differs from it; the first drop
    // lies outside the smaller picture.
    rig.onYield = nullptr;
    rig.engine.DrawDrops();
    int differing = 0;
    for (int y = 0; y < 47; ++y) {
        for (int x = 0; x < 61; ++x) {
            const bool nearRing = x >= 20 - 9 && x <= 20 + 9 + 7 && y >= 15 - 9 && y <= 15 + 9 + 7;
            const bool same = rig.surface.screenAt(x, y) == rig.surface.picture[y * 61 + x];
            if (!nearRing) {
                ASSERT_TRUE(same) << x << "," << y;
            }
            differing += !same;
        }
    }
    EXPECT_GT(differing, 0);
    // The drop outside the smaller picture drew nothing but still aged.
    EXPECT_EQ(rig.engine.Drops()[1].X, 100);
    EXPECT_EQ(rig.engine.Drops()[1].Radius, 9);
}

} // namespace
} // namespace quillmere
