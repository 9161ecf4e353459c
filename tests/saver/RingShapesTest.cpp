/*
 * Checks the prepared ring shapes in two ways: which drop and block size pairs have a shape at
 * all, and whether a shape covers the same pixels as its ring drawn point by point. Both tests
 * build the shapes from the same kind of 361-entry circle table and then ask find() for a shape,
 * where null means that none is prepared. The second test turns spans and exact angles back into
 * pixel sets, so overlaps between blocks do not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "saver/RingShapes.h"

namespace quillmere {
namespace {

std::array<CircleEntry, 361> circle()
{
    // 361 entries, because ring loops run up to and including 360 degrees.
    std::array<CircleEntry, 361> c{};
    for (int a = 0; a <= 360; ++a)
        c[a] = CircleEntry{std::cos(a * 3.14159265358979 / 180), std::sin(a * 3.14159265358979 / 180)};
    return c;
}

TEST(RingShapes, PreparedForEveryRingADropDrawsAndNoOther)
{
    RingShapes shapes;
    EXPECT_EQ(shapes.find(Drop{10, 10, 8, 0}, 8), nullptr) << "none before they are built";
    shapes.build(circle());
    // blockSize is the s of a ring, from Step to Step + 2, so a block is s + 1 pixels wide. Radius
    // follows from Step while Step still falls: 8 goes with 0 and 4 with 12, but the accepted {-5,
    // 7, 4, 24} shows that the pair itself is not checked.
    const struct {
        Drop drop;
        int blockSize;
        bool prepared;
    } cases[] = {
        {{10, 10, 8, 0}, 8, true},          {{10, 10, 1, 48}, 3, true},   {{-5, 7, 4, 24}, 5, true},
        {{10, 10, 8, 0}, 11, false},        // a block more than Step + 2
        {{10, 10, 8, 0}, 7, false},         // a block smaller than Step
        {{10, 10, 9, 0}, 9, false},         // no drop has Step 9
        {{10, 10, 0, 0}, 0, false},         {{10, 10, 4, 51}, 4, false}, // beyond the last radius drawn
        {{10, 10, 4, 4}, 4, false},         // not a radius a drop reaches
        {{1 << 30, 10, 4, 3}, 4, false},    // a centre where adding it could move a rounding
    };
    for (const auto& c : cases)
        EXPECT_EQ(shapes.find(c.drop, c.blockSize) != nullptr, c.prepared)
            << c.drop.X << "," << c.drop.Y << " step " << c.drop.Step << " radius " << c.drop.Radius << " block "
            << c.blockSize;
}

// A shape's spans and exact points together cover exactly the blocks the
// ring's points cover, drawn point by point.
TEST(RingShapes, AShapeCoversTheBlocksOfItsRing)
{
    const auto table = circle();
    RingShapes shapes;
    shapes.build(table);
    for (const Drop drop : {Drop{0, 0, 8, 0}, Drop{0, 0, 5, 9}, Drop{0, 0, 1, 48}}) {
        // The middle one of the three block sizes a Step can have.
        const int s = drop.Step + 1;
        const RingShape* shape = shapes.find(drop, s);
        ASSERT_NE(shape, nullptr);
        std::set<std::pair<int, int>> fromShape, fromPoints;
        for (std::uint32_t r = 0; r < shape->rowCount; ++r) {
            // Rows of all shapes are numbered together, so rowStart is added to reach this shape's
            // own. firstRow turns r into a y offset from the centre.
            const auto& row = shapes.row(shape->rowStart + r);
            const auto* spans = shapes.spans(row);
            for (std::uint32_t k = 0; k < row.spanCount; ++k)
                for (int x = spans[k].x0; x < spans[k].x1; ++x)
                    fromShape.insert({x, shape->firstRow + static_cast<int>(r)});
        }
        // The drops here sit at 0,0, so these pixels are offsets from the centre, as the spans
        // are.
        const auto block = [&](int a, std::set<std::pair<int, int>>& into) {
            const int x = static_cast<int>(std::nearbyint(drop.Radius * table[a].Cos));
            const int y = static_cast<int>(std::nearbyint(drop.Radius * table[a].Sin));
            for (int j = 0; j <= s; ++j)
                for (int i = 0; i <= s; ++i)
                    into.insert({x + i, y + j});
        };
        // exactAngle gives an index into the circle table; these points complete what the spans
        // leave out.
        for (std::uint32_t i = 0; i < shape->exactCount; ++i)
            block(shapes.exactAngle(*shape, i), fromShape);
        for (int a = 0; a <= 360; a += drop.Step)
            block(a, fromPoints);
        EXPECT_EQ(fromShape, fromPoints) << "step " << drop.Step << " radius " << drop.Radius;
    }
}

} // namespace
} // namespace quillmere
