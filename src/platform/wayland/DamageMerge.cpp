/*
 * Shortens a list of damage rectangles to a given limit by replacing groups of them with their
 * bounding boxes. What was covered stays covered; the price is undamaged pixels taken in. More
 * than 36 boxes are first reduced by a grid, then the cheapest pair is joined repeatedly until the
 * limit is met. A list already within the limit keeps its rectangles and order.
 */
#include "DamageMerge.h"

#include <algorithm>
#include <limits>

namespace quillmere::wayland {

namespace {

// Corners with x1 and y1 exclusive. In long long, neither x + width nor an area overflows as it
// could in int: 65536 by 65536 is already 2^32.
struct Box {
    long long x0, y0, x1, y1;
    long long area() const { return (x1 - x0) * (y1 - y0); }
};

Box bounds(const Box& a, const Box& b)
{
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The pixels that joining a and b adds; below zero where they overlap.
long long joinCost(const Box& a, const Box& b)
{
    // Two 10 by 10 boxes side by side cost 200 - 100 - 100 = 0; with a gap of 10 between them, 300
    // - 200 = 100.
    return bounds(a, b).area() - a.area() - b.area();
}

// Many boxes are first joined by where their centres lie in a grid over
// their bounds: the joins below cost up to the cube of their number, and a
// frame of drops may send 180 pieces 60 times a second.
constexpr long long kGrid = 6;

std::vector<Box> byGrid(std::vector<Box> boxes)
{
    if (boxes.size() <= static_cast<std::size_t>(kGrid * kGrid))
        return boxes;
    Box all = boxes.front();
    for (const Box& b : boxes)
        all = bounds(all, b);
    // At least 1, since both are divisors below and boxes may have no width or height.
    const long long w = std::max(1LL, all.x1 - all.x0), h = std::max(1LL, all.y1 - all.y0);
    std::vector<Box> cells(static_cast<std::size_t>(kGrid * kGrid));
    std::vector<bool> used(cells.size(), false);
    for (const Box& b : boxes) {
        // With bounds from 0 to 1200, a box from 500 to 700 has its centre at 600 and falls in
        // column 600 * 6 / 1200 = 3. A centre right on the far edge would give 6, so it is held to
        // 5.
        const long long cx = std::min(kGrid - 1, ((b.x0 + b.x1) / 2 - all.x0) * kGrid / w);
        const long long cy = std::min(kGrid - 1, ((b.y0 + b.y1) / 2 - all.y0) * kGrid / h);
        const auto c = static_cast<std::size_t>(cy * kGrid + cx);
        cells[c] = used[c] ? bounds(cells[c], b) : b;
        used[c] = true;
    }
    boxes.clear();
    for (std::size_t c = 0; c < cells.size(); ++c)
        if (used[c])
            boxes.push_back(cells[c]);
    return boxes;
}

} // namespace

void mergeDamage(std::vector<StraightPainter::Rect>& rects, std::size_t most)
{
    // A limit of 0 counts as 1, as a last box has no partner left to join.
    most = std::max<std::size_t>(most, 1);
    if (rects.size() <= most)
        return;
    std::vector<Box> boxes;
    boxes.reserve(rects.size());
    for (const auto& r : rects)
        boxes.push_back({r.x, r.y, static_cast<long long>(r.x) + r.width, static_cast<long long>(r.y) + r.height});
    boxes = byGrid(std::move(boxes));
    const std::size_t n = boxes.size();
    std::vector<bool> alive(n, true);
    // Each box's cheapest partner, so that a join costs one pass, not all pairs.
    std::vector<std::size_t> partner(n, 0);
    std::vector<long long> cost(n, std::numeric_limits<long long>::max());
    auto findPartner = [&](std::size_t i) {
        cost[i] = std::numeric_limits<long long>::max();
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i || !alive[j])
                continue;
            const long long c = joinCost(boxes[i], boxes[j]);
            if (c < cost[i]) {
                cost[i] = c;
                partner[i] = j;
            }
        }
    };
    for (std::size_t i = 0; i < n; ++i)
        findPartner(i);
    // The grid may already have met the limit; then no join is made.
    for (std::size_t left = n; left > most; --left) {
        std::size_t i = n;
        for (std::size_t k = 0; k < n; ++k)
            if (alive[k] && (i == n || cost[k] < cost[i]))
                i = k;
        const std::size_t j = partner[i];
        boxes[i] = bounds(boxes[i], boxes[j]);
        alive[j] = false;
        findPartner(i);
        for (std::size_t k = 0; k < n; ++k) {
            if (!alive[k] || k == i)
                continue;
            // Box i has grown and j is gone, so a cost reckoned against either is stale and needs
            // a full search. Other boxes keep their partner unless the grown i is now cheaper.
            if (partner[k] == i || partner[k] == j) {
                findPartner(k);
            } else if (const long long c = joinCost(boxes[k], boxes[i]); c < cost[k]) {
                cost[k] = c;
                partner[k] = i;
            }
        }
    }
    rects.clear();
    for (std::size_t k = 0; k < n; ++k)
        if (alive[k])
            rects.push_back({static_cast<int>(boxes[k].x0), static_cast<int>(boxes[k].y0),
                             static_cast<int>(boxes[k].x1 - boxes[k].x0), static_cast<int>(boxes[k].y1 - boxes[k].y0)});
}

} // namespace quillmere::wayland
