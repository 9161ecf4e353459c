/*
 * Rasterises rings ahead of time, so that drawing one becomes a copy of row spans instead of a
 * block for every angle. build() stamps a ring's blocks into a scratch grid, which merges
 * overlaps, and then reads the grid back as runs. Shapes, rows, spans and exact angles sit in flat
 * vectors linked by indices, which stay valid while those vectors grow. find() maps a drop to its
 * shape with the same index formula that build() uses.
 */
#include "saver/RingShapes.h"

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

// Shapes are prepared for every Step a drop can have and every radius it is
// drawn at before it expires; anything else is drawn point by point.
constexpr int kShapeSteps = 8;
constexpr int kShapeRadii = 17; // 0, 3, ..., 48
constexpr int kShapeExtras = 3; // block size Step + 0, 1 or 2
// Prepared offsets are exact while adding the centre cannot move a rounding:
// centres stay below 2^30 and no offset lies within this of a half.
constexpr std::int32_t kCentreLimit = 1 << 30;
constexpr double kNearHalf = 1e-6;

// Subtracting the floor leaves a fraction in [0, 1) for negative values too: -2.5 gives -2.5 + 3 =
// 0.5.
bool nearHalf(double v)
{
    return std::fabs(v - std::floor(v) - 0.5) < kNearHalf;
}

} // namespace

void RingShapes::build(const std::array<CircleEntry, 361>& circle)
{
    m_shapes.assign(kShapeSteps * kShapeRadii * kShapeExtras, RingShape{});
    m_rows.clear();
    m_spans.clear();
    m_exactAngles.clear();
    std::vector<std::uint8_t> cover;
    for (int step = 1; step <= kShapeSteps; ++step) {
        for (int ri = 0; ri < kShapeRadii; ++ri) {
            const auto radius = static_cast<std::int16_t>(3 * ri);
            for (int extra = 0; extra < kShapeExtras; ++extra) {
                const int s = step + extra;
                // Step 2, radius 6, extra 1 lands at ((1 * 17) + 2) * 3 + 1 = 58. find() must keep
                // the same formula.
                RingShape& shape = m_shapes[((step - 1) * kShapeRadii + ri) * kShapeExtras + extra];
                shape.exactStart = static_cast<std::uint32_t>(m_exactAngles.size());
                // Every block lies within [-radius-1, radius+1+s] on both axes.
                const int origin = radius + 1;
                // Radius 3 with s = 8 gives 17 cells for offsets -4 to 12, with the centre at
                // index 4.
                const int side = 2 * radius + s + 3;
                cover.assign(static_cast<std::size_t>(side) * side, 0);
                for (int a = 0; a <= 360; a += step) {
                    const double vx = radius * circle[a].Cos;
                    const double vy = radius * circle[a].Sin;
                    // Ties round to even, so the centre's parity matters: an offset of 1.5 gives 2
                    // around centre 0, but 2.5 also gives 2 around centre 1, which is an offset of
                    // 1.
                    if (nearHalf(vx) || nearHalf(vy)) {
                        m_exactAngles.push_back(static_cast<std::int16_t>(a));
                        continue;
                    }
                    const int ox = static_cast<int>(std::nearbyint(vx)) + origin;
                    const int oy = static_cast<int>(std::nearbyint(vy)) + origin;
                    // A block spans s + 1 pixels each way, as in the engine's copyBlock.
                    for (int j = 0; j <= s; ++j)
                        std::fill_n(&cover[static_cast<std::size_t>(oy + j) * side + ox], s + 1, std::uint8_t{1});
                }
                shape.exactCount = static_cast<std::uint32_t>(m_exactAngles.size()) - shape.exactStart;

                int firstRow = side;
                int lastRow = -1;
                for (int y = 0; y < side; ++y) {
                    if (std::find(&cover[static_cast<std::size_t>(y) * side],
                                  &cover[static_cast<std::size_t>(y) * side] + side, 1) !=
                        &cover[static_cast<std::size_t>(y) * side] + side) {
                        firstRow = std::min(firstRow, y);
                        lastRow = y;
                    }
                }
                shape.rowStart = static_cast<std::uint32_t>(m_rows.size());
                if (lastRow < 0) continue; // every point is placed exactly
                shape.firstRow = firstRow - origin;
                shape.rowCount = static_cast<std::uint32_t>(lastRow - firstRow + 1);
                // The x bounds start inverted, so the first span sets both.
                Region box{side, firstRow - origin, -side, lastRow - origin + 1};
                for (int y = firstRow; y <= lastRow; ++y) {
                    // A row is stored even if it has no spans, because drawShape finds rows by
                    // their distance from firstRow.
                    RowSpans row{static_cast<std::uint32_t>(m_spans.size()), 0};
                    const std::uint8_t* line = &cover[static_cast<std::size_t>(y) * side];
                    for (int x = 0; x < side;) {
                        if (!line[x]) {
                            ++x;
                            continue;
                        }
                        const int start = x;
                        while (x < side && line[x]) ++x;
                        // Covered cells 2 to 5 with origin 4 become the half-open span -2 to 2.
                        m_spans.push_back(Span{static_cast<std::int16_t>(start - origin), static_cast<std::int16_t>(x - origin)});
                        box.x0 = std::min(box.x0, start - origin);
                        box.x1 = std::max(box.x1, x - origin);
                        ++row.spanCount;
                    }
                    m_rows.push_back(row);
                }
                shape.box = box;
            }
        }
    }
    m_ready = true;
}

// The pointer refers into m_shapes, so it must not be used after another build();
// fillCircleTable() clears the drawn rings before rebuilding.
const RingShape* RingShapes::find(const Drop& drop, int blockSize) const
{
    if (!m_ready) return nullptr;
    if (drop.Step < 1 || drop.Step > kShapeSteps) return nullptr;
    if (drop.Radius < 0 || drop.Radius % 3 != 0 || drop.Radius / 3 >= kShapeRadii) return nullptr;
    const int extra = blockSize - drop.Step;
    if (extra < 0 || extra >= kShapeExtras) return nullptr;
    // The limit also keeps drawShape's 32-bit sums of centre and offset from overflowing.
    if (drop.X <= -kCentreLimit || drop.X >= kCentreLimit || drop.Y <= -kCentreLimit || drop.Y >= kCentreLimit)
        return nullptr;
    return &m_shapes[((drop.Step - 1) * kShapeRadii + drop.Radius / 3) * kShapeExtras + extra];
}

} // namespace quillmere
