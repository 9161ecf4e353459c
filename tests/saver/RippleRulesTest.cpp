// The ripple engine's rules, each shown on a small picture.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/fake/FakePictureSurface.h"
#include "saver/RippleEngine.h"

namespace quillmere {
namespace {

TEST(RippleRules, FirstTickDrawsOneShiftedBlockAtTheDropCentre)
{
    FakePictureSurface surface;
    surface.setPicture(40, 30);
    RippleEngine engine(surface, [] {}, 77);
    engine.fillCircleTable();
    ASSERT_TRUE(engine.rebuild());
    engine.dropReset();

    SingleRandom random(77);
    const int X = static_cast<int>(std::nearbyint(double(random.next()) * 40));
    const int Y = static_cast<int>(std::nearbyint(double(random.next()) * 30));
    const int s = 8 + static_cast<int>(std::nearbyint(2.0 * random.next()));

    engine.Timer1_Timer();
    ASSERT_EQ(engine.Drops().size(), 2u);
    EXPECT_EQ(engine.Drops()[1].X, X);
    EXPECT_EQ(engine.Drops()[1].Y, Y);
    EXPECT_EQ(engine.Drops()[1].Radius, 3);
    EXPECT_EQ(engine.Drops()[1].Step, 7);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inBlock = x >= X && x <= X + s && y >= Y && y <= Y + s && x + 3 < 40 && y + 3 < 30;
            const Pixel expected = surface.picture[(inBlock ? (y + 3) * 40 + x + 3 : y * 40 + x)];
            ASSERT_EQ(surface.screenAt(x, y), expected) << x << "," << y;
        }
    }
}

} // namespace
} // namespace quillmere
