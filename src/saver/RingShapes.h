// The rings a drop draws, prepared once from CircleTable: for every Step a
// drop can have, every radius it is drawn at before it expires and every
// block size, the pixels its blocks cover as row spans relative to the
// drop's centre. Owns only these tables; copying the blocks is the ripple
// engine's, and a ring without a prepared shape is drawn point by point.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/Pixel.h"

namespace quillmere {

struct Drop {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int16_t Step = 0;
    std::int16_t Radius = 0;
};

struct CircleEntry {
    double Cos = 0;
    double Sin = 0;
};

// One drop's ring as drawn at a given Step, Radius and block size, relative
// to the drop's centre: row spans that hold every pixel some block covers.
// Ring points whose rounding could depend on the centre (a coordinate at a
// half) are kept apart and placed exactly at draw time.
struct RingShape {
    std::int32_t firstRow = 0; // dy of the shape's first row
    std::uint32_t rowStart = 0;
    std::uint32_t rowCount = 0;
    std::uint32_t exactStart = 0; // angles placed at draw time
    std::uint32_t exactCount = 0;
    Region box;                   // of the spans, relative to the centre
};

class RingShapes {
public:
    struct RowSpans {
        std::uint32_t spanStart = 0;
        std::uint32_t spanCount = 0;
    };
    struct Span {
        std::int16_t x0 = 0; // half-open, relative to the centre
        std::int16_t x1 = 0;
    };

    // Prepares every shape from `circle` (CircleTable).
    void build(const std::array<CircleEntry, 361>& circle);
    // The shape of `drop`'s ring in blocks of `blockSize`, or null when none
    // was prepared for it (or none is built yet).
    const RingShape* find(const Drop& drop, int blockSize) const;

    const RowSpans& row(std::uint32_t index) const { return m_rows[index]; }
    const Span* spans(const RowSpans& row) const { return &m_spans[row.spanStart]; }
    int exactAngle(const RingShape& shape, std::uint32_t i) const { return m_exactAngles[shape.exactStart + i]; }

private:
    bool m_ready = false;
    std::vector<RingShape> m_shapes;
    std::vector<RowSpans> m_rows;
    std::vector<Span> m_spans;
    std::vector<std::int16_t> m_exactAngles;
};

} // namespace quillmere
