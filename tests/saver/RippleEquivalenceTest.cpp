// The engine against the plain reference frame: the same ticks, resets and
// picture changes (also in the middle of a frame) must give the same screen,
// the same buffers and the same drops, bit for bit, after every tick.
#include <gtest/gtest.h>

#include <random>

#include "ReferenceEngine.h"
#include "fakes/FakePictureSurface.h"
#include "saver/RippleEngine.h"

namespace quillmere {
namespace {

using reference::ReferenceEngine;

struct Size { int w, h; };

// Odd, tiny, thin and ordinary pictures; 1 x 1 and 2 x 2 put drops at X = width often.
constexpr Size kSizes[] = {{1, 1}, {2, 2}, {3, 3}, {4, 5}, {7, 3}, {37, 23}, {64, 48},
                           {101, 77}, {160, 120}, {13, 200}, {250, 9}, {96, 97}};

// NestedTick: a Timer1 tick run from inside a frame; Qt never does it, but the engine must not care.
enum class Action { None, Reset, Change, NestedTick };

// Drives both engines through one script. Each has its own surface but the same seed, so their
// random draws stay in step only while both take the same number in the same order. The surfaces
// are declared before the engines because the engines are constructed with them.
class Pair {
public:
    explicit Pair(std::uint64_t seed)
        : m_fast(m_fastSurface, [this] { onYield(true); }, seed),
          m_ref(m_refSurface, [this] { onYield(false); }, seed)
    {
    }

    void load(Size size, unsigned salt)
    {
        // Both surfaces need the same size and salt, and need them before the rebuilds, which read
        // the picture.
        setPicture(m_fastSurface, size, salt);
        setPicture(m_refSurface, size, salt);
        m_fast.fillCircleTable();
        m_ref.FillCircleTable();
        ASSERT_TRUE(m_fast.rebuild());
        m_ref.Rebuild();
        m_fast.dropReset();
        m_ref.DropReset();
    }

    // Runs `action` on both sides before the tick (at = -1) or at their
    // at-th event point inside it.
    void tick(int at, Action action, Size size, unsigned salt)
    {
        m_at = at;
        m_action = action;
        m_size = size;
        m_salt = salt;
        // -2 comes through here too, but carries Action::None, so perform() does nothing.
        if (at < 0) {
            perform(true);
            perform(false);
        }
        // Cleared only now, so event points raised by an action before the tick are not counted as
        // part of it.
        m_yields[0] = m_yields[1] = 0;
        m_fast.Timer1_Timer();
        m_ref.Timer1_Timer();
        // Equal counts show that the at-th event point meant the same moment on both sides.
        ASSERT_EQ(m_yields[0], m_yields[1]);
    }

    int yieldsLastTick() const { return m_yields[0]; }

    void expectSame(int frame) const
    {
        const std::size_t pixels = static_cast<std::size_t>(m_ref.W) * m_ref.H;
        ASSERT_EQ(m_fast.width(), m_ref.W) << "frame " << frame;
        ASSERT_EQ(m_fast.height(), m_ref.H) << "frame " << frame;
        ASSERT_EQ(m_fast.PicSize(), m_ref.PicSize);
        ASSERT_EQ(m_fastSurface.screenWidth, m_refSurface.screenWidth) << "frame " << frame;
        ASSERT_EQ(m_fastSurface.screenHeight, m_refSurface.screenHeight) << "frame " << frame;
        ASSERT_TRUE(m_fastSurface.screen == m_refSurface.screen) << "screen differs at frame " << frame;
        // This form of std::equal reads as many pixels from the engine as the reference holds, so
        // the size checks above must have passed first.
        ASSERT_TRUE(std::equal(m_ref.WorkBuffer.begin(), m_ref.WorkBuffer.end(), m_fast.WorkBuffer()))
            << "WorkBuffer differs at frame " << frame;
        ASSERT_TRUE(pixels == 0 || std::equal(m_ref.OrigBuffer.begin(), m_ref.OrigBuffer.end(), m_fast.OrigBuffer()));
        ASSERT_EQ(m_fast.Drops().size(), m_ref.Drops.size()) << "frame " << frame;
        // Index 0 is the placeholder in both lists and is not compared.
        for (std::size_t k = 1; k < m_ref.Drops.size(); ++k) {
            const Drop& a = m_fast.Drops()[k];
            const reference::RefDrop& b = m_ref.Drops[k];
            ASSERT_TRUE(a.X == b.X && a.Y == b.Y && a.Step == b.Step && a.Radius == b.Radius)
                << "drop " << k << " differs at frame " << frame;
        }
    }

    bool hasDropAtFarEdge() const
    {
        // Positions are rounded, so X can equal the width and Y the height, one past the last
        // pixel. The clipping must cope with that.
        for (std::size_t k = 1; k < m_ref.Drops.size(); ++k)
            if (m_ref.Drops[k].X == m_ref.W || m_ref.Drops[k].Y == m_ref.H) return true;
        return false;
    }

    std::size_t drops() const { return m_ref.Drops.size() - 1; }
    const FakePictureSurface& fastSurface() const { return m_fastSurface; }

private:
    static void setPicture(FakePictureSurface& surface, Size size, unsigned salt)
    {
        surface.setPicture(size.w, size.h, salt);
    }

    void onYield(bool fast)
    {
        int& count = m_yields[fast ? 0 : 1];
        // The count rises before the action runs, so a nested tick cannot set itself off again.
        // With at = 0 the first point matches and the count becomes 1; the nested tick's own
        // points then see 1, 2 and so on.
        if (count++ == m_at) perform(fast);
    }

    void perform(bool fast)
    {
        if (m_action == Action::NestedTick) {
            fast ? m_fast.Timer1_Timer() : m_ref.Timer1_Timer();
        } else if (m_action == Action::Reset) {
            fast ? m_fast.dropReset() : m_ref.DropReset();
        } else if (m_action == Action::Change) {
            // The picture has to be in place before the rebuild reads it. Neither side drops its
            // ripples here, so old drops may lie outside a smaller picture.
            setPicture(fast ? m_fastSurface : m_refSurface, m_size, m_salt);
            if (fast)
                EXPECT_TRUE(m_fast.rebuild());
            else
                m_ref.Rebuild();
        }
    }

    FakePictureSurface m_fastSurface;
    FakePictureSurface m_refSurface;
    RippleEngine m_fast;
    ReferenceEngine m_ref;
    int m_yields[2] = {0, 0};
    int m_at = -1;
    Action m_action = Action::None;
    Size m_size{};
    unsigned m_salt = 0;
};

TEST(RippleEquivalence, MatchesTheReferenceOverThousandsOfFrames)
{
    int frames = 0;
    int farEdgeFrames = 0;
    int injected[3] = {0, 0, 0}; // after a ring, after the frame is shown, at the end of the tick
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        // The script has its own generator, apart from the engines' random source, so choosing
        // actions never uses up one of their draws.
        std::mt19937 script(static_cast<unsigned>(seed) * 7919u);
        auto chance = [&](int outOf) { return std::uniform_int_distribution<int>(0, outOf - 1)(script) == 0; };
        auto anySize = [&] { return kSizes[std::uniform_int_distribution<std::size_t>(0, std::size(kSizes) - 1)(script)]; };

        Pair pair(seed);
        // Seeds 1, 2 and 3 pick entries 3, 6 and 9: 4 x 5, 64 x 48 and 13 x 200.
        pair.load(kSizes[seed * 3 % std::size(kSizes)], static_cast<unsigned>(seed));
        for (int i = 0; i < 4000; ++i, ++frames) {
            int at = -2; // nothing happens
            Action action = Action::None;
            if (chance(150)) {
                at = -1;
                action = chance(2) ? Action::Reset : Action::Change;
            } else if (chance(12)) {
                // A tick with few drops has fewer event points than this; the action is then never
                // run, and the check on yieldsLastTick() below leaves it uncounted.
                at = std::uniform_int_distribution<int>(0, 19)(script);
                // Works out at one third resets, one sixth nested ticks and one half picture
                // changes.
                action = chance(3) ? Action::Reset : chance(4) ? Action::NestedTick : Action::Change;
            }
            pair.tick(at, action, anySize(), script());
            pair.expectSame(frames);
            // A failed ASSERT only leaves expectSame() itself, so the loop must stop here or
            // report every later frame as well.
            if (::testing::Test::HasFatalFailure()) return;
            if (at >= 0 && at < pair.yieldsLastTick()) {
                // Counted from the end because the number of rings varies. With 5 event points and
                // at = 3 this is 1, the point after the frame is shown.
                const int fromEnd = pair.yieldsLastTick() - 1 - at;
                ++injected[fromEnd == 0 ? 2 : fromEnd == 1 ? 1 : 0];
            }
            if (pair.hasDropAtFarEdge()) ++farEdgeFrames;
        }
    }
    EXPECT_GE(frames, 10000);
    // The run really went through the cases that matter.
    EXPECT_GT(farEdgeFrames, 0);
    EXPECT_GT(injected[0], 50);
    EXPECT_GT(injected[1], 5);
    EXPECT_GT(injected[2], 5);
}

TEST(RippleEquivalence, SteadyStateUploadsOnlyTheRings)
{
    constexpr int w = 1000;
    constexpr int h = 800;
    Pair pair(9);
    pair.load({w, h}, 5);
    // A drop lives for 17 frames, so 60 ticks are well past the build-up; from then on each tick
    // adds one drop and removes one.
    for (int i = 0; i < 60; ++i) pair.tick(-2, Action::None, {}, 0);
    pair.expectSame(60);
    EXPECT_EQ(pair.drops(), 16u);
    const FakePictureSurface& surface = pair.fastSurface();
    ASSERT_FALSE(surface.lastWasWhole);
    // Marking pixels counts overlapping regions once. The limit below is 160,000 of the 800,000
    // pixels.
    std::vector<bool> covered(static_cast<std::size_t>(w) * h);
    for (const Region& r : surface.lastChanged)
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) covered[static_cast<std::size_t>(y) * w + x] = true;
    // Two frames of 17 rings of at most 108 x 108 pixels each.
    EXPECT_LT(std::count(covered.begin(), covered.end(), true), w * h / 5);
}

} // namespace
} // namespace quillmere
