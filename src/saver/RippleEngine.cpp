#include "saver/RippleEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

#include "saver/Prefetch.h"

namespace quillmere {

namespace {

constexpr std::int16_t kMaxDrops = 50;
constexpr double kPi = 3.14159265358979;
constexpr int kShift = 3; // a block shows the picture 3 columns right and 3 rows up


Region unite(const Region& a, const Region& b)
{
    if (a.empty()) return b;
    if (b.empty()) return a;
    return Region{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// How many rows ahead a ring's copies ask for the lines they will need.
constexpr int kPrefetchRows = 4;

// Ring spans are a few pixels long; fixed-size moves beat a library call there.
inline void copyPixels(Pixel* dst, const Pixel* src, std::int32_t count)
{
    for (; count >= 4; count -= 4, dst += 4, src += 4) std::memcpy(dst, src, 4 * sizeof(Pixel));
    if (count & 2) {
        std::memcpy(dst, src, 2 * sizeof(Pixel));
        dst += 2;
        src += 2;
    }
    if (count & 1) *dst = *src;
}

// Half to even, as everywhere in this program; the default rounding mode of
// the floating-point environment gives exactly that.
double roundEven(double v) { return std::nearbyint(v); }

// Pixels from a possibly fractional, possibly absurd extent: never negative,
// and large enough values stay large so the size check refuses them.
std::int64_t toPixels(double extent)
{
    const double r = roundEven(extent);
    if (!(r > 0)) return 0;
    if (r > 9.0e15) return std::numeric_limits<std::int64_t>::max() / 8;
    return static_cast<std::int64_t>(r);
}

std::int32_t toInt32(double v)
{
    const double r = roundEven(v);
    if (!(r > std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (!(r < std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

} // namespace

RippleEngine::RippleEngine(PictureSurface& surface, Yield processPendingEvents)
    : m_surface(surface), m_yield(std::move(processPendingEvents))
{
    m_drops.reserve(kMaxDrops + 1);
    m_drops.resize(1);
    m_drawn.reserve(2 * kMaxDrops);
    m_screenChanged.reserve(2 * kMaxDrops);
    m_upload.reserve(4 * kMaxDrops);
}

RippleEngine::RippleEngine(PictureSurface& surface, Yield processPendingEvents, std::uint64_t seed)
    : RippleEngine(surface, std::move(processPendingEvents))
{
    m_random = SingleRandom(seed);
}

bool RippleEngine::fitsPicSize(std::int64_t width, std::int64_t height)
{
    if (width < 0 || height < 0) return false;
    if (width == 0 || height == 0) return true;
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    return width <= limit / 4 && height <= limit / 4 / width;
}

bool RippleEngine::rebuild()
{
    if (!CreateBuffer()) return false;
    GetPicSize();
    SetInfos();
    GetOrigPic();
    ShowOrigPic();
    return true;
}

bool RippleEngine::CreateBuffer()
{
    // One rounding of Pic's inner size serves the buffers and the header alike,
    // so the header never describes rows of another length than the buffers hold.
    const std::int64_t w = toPixels(m_surface.picInnerWidth());
    const std::int64_t h = toPixels(m_surface.picInnerHeight());
    if (!fitsPicSize(w, h)) return false;
    const auto count = static_cast<std::size_t>(w * h);
    // The loaded picture itself becomes OrigBuffer when the surface can hand
    // it over: no copy of it, and never a third picture-sized buffer.
    std::vector<Pixel> taken;
    if (count > 0 && m_surface.takePicture(taken, static_cast<int>(w), static_cast<int>(h))) {
        if (count <= m_work.capacity()) {
            m_work.resize(count);
            m_workStale = true;
        } else {
            std::vector<Pixel> work;
            try {
                work.assign(count, Pixel{});
            } catch (const std::bad_alloc&) {
                return false;
            }
            m_work.swap(work);
            m_workStale = false;
            m_surface.discardPixels(std::move(work));
        }
        m_orig.swap(taken);
        m_origStale = false;
        m_origTaken = true;
        // The previous picture's pixels, freed where it costs the animation nothing.
        m_surface.discardPixels(std::move(taken));
    } else if (count <= m_work.capacity() && count <= m_orig.capacity()) {
        // Memory the previous picture already touched: reused in place, it
        // spares a picture change the page faults of fresh allocations. Both
        // buffers read as zero from here on, but the zeros are written only
        // if something reads them before the picture and the next frame's
        // full copy overwrite every pixel: at screen size two clears are a
        // good part of a change.
        m_work.resize(count);
        m_orig.resize(count);
        m_workStale = true;
        m_origStale = true;
    } else {
        std::vector<Pixel> work;
        std::vector<Pixel> orig;
        try {
            work.assign(count, Pixel{});
            orig.assign(count, Pixel{});
        } catch (const std::bad_alloc&) {
            return false;
        }
        m_work.swap(work);
        m_orig.swap(orig);
        m_workStale = false;
        m_origStale = false;
    }
    m_width = static_cast<int>(w);
    m_height = static_cast<int>(h);
    // Zeroed WorkBuffer and a screen of another size: nothing can be assumed.
    m_workAllChanged = true;
    m_drawn.clear();
    m_screenAllChanged = true;
    m_screenChanged.clear();
    return true;
}

void RippleEngine::GetPicSize()
{
    m_picSize = static_cast<std::int32_t>(static_cast<std::int64_t>(m_width) * m_height * 4);
}

void RippleEngine::SetInfos()
{
    const std::int64_t w = toPixels(m_surface.picInnerWidth());
    const std::int64_t h = toPixels(m_surface.picInnerHeight());
    if (!fitsPicSize(w, h)) return;
    m_info.size = 40;
    m_info.width = static_cast<std::int32_t>(w);
    m_info.height = static_cast<std::int32_t>(h);
    m_info.planes = 1;
    m_info.bitCount = 32;
    m_info.compression = 0;
    m_info.sizeImage = static_cast<std::uint32_t>(w * h * 4);
    m_info.clrUsed = 0;
    m_info.clrImportant = 0;
}

void RippleEngine::GetOrigPic()
{
    // A new original invalidates whatever the frame and the screen were known to share with it.
    m_workAllChanged = true;
    m_drawn.clear();
    m_screenAllChanged = true;
    if (m_origTaken) {
        // The picture was handed over whole as the buffers were made.
        m_origTaken = false;
        return;
    }
    if (m_orig.empty()) return;
    if (m_surface.readPicture(m_orig.data(), m_width, m_height))
        m_origStale = false; // every pixel written
    else
        settle();
}

void RippleEngine::ShowOrigPic()
{
    // The screen differs from the untouched picture only where the last shown frame had rings.
    // Only OrigBuffer is shown: WorkBuffer's pending zeros wait for whatever
    // reads it first, usually the next frame's full copy, which leaves none.
    settleOrig();
    const bool whole = m_screenAllChanged;
    m_upload.assign(m_screenChanged.begin(), m_screenChanged.end());
    if (m_upload.empty()) m_upload.push_back(Region{}); // nothing to upload (an empty list would mean everything)
    m_screenAllChanged = false;
    m_screenChanged.clear();
    m_surface.showBuffer(m_orig.data(), m_width, m_height,
                         whole ? std::span<const Region>{} : std::span<const Region>(m_upload));
}

void RippleEngine::showWork()
{
    settle();
    const bool whole = m_screenAllChanged || m_workAllChanged;
    m_upload.assign(m_screenChanged.begin(), m_screenChanged.end());
    m_screenChanged.clear();
    for (const DrawnRing& ring : m_drawn) {
        m_upload.push_back(ring.box);
        m_screenChanged.push_back(ring.box);
    }
    if (m_upload.empty()) m_upload.push_back(Region{});
    m_screenAllChanged = m_workAllChanged;
    m_surface.showBuffer(m_work.data(), m_width, m_height,
                         whole ? std::span<const Region>{} : std::span<const Region>(m_upload));
}

Region RippleEngine::writableArea() const
{
    // A pixel is written only when it and its source 3 right and 3 up both lie inside.
    return Region{0, 0, std::max(m_width - kShift, 0), std::max(m_height - kShift, 0)};
}

void RippleEngine::restoreWork()
{
    if (m_workAllChanged) {
        // PicSize bytes, but never past the buffers should a caller have skipped GetPicSize.
        const std::size_t bytes =
            std::min(static_cast<std::size_t>(std::max(m_picSize, 0)), m_work.size() * sizeof(Pixel));
        // A copy of every pixel leaves nothing of the pending zeros to write.
        if (bytes == m_work.size() * sizeof(Pixel)) m_workStale = false;
        settle();
        if (bytes > 0) std::memcpy(m_work.data(), m_orig.data(), bytes);
    } else {
        for (const DrawnRing& ring : m_drawn) {
            if (ring.shape != nullptr) {
                drawShape(*ring.shape, ring.X, ring.Y, ring.Radius, ring.blockSize, 0);
            } else {
                const Region& b = ring.box;
                for (std::int32_t y = b.y0; y < b.y1; ++y) {
                    const std::size_t at = static_cast<std::size_t>(y) * m_width + b.x0;
                    std::memcpy(&m_work[at], &m_orig[at], static_cast<std::size_t>(b.x1 - b.x0) * sizeof(Pixel));
                }
            }
        }
    }
    m_drawn.clear();
    m_workAllChanged = false;
}

Region RippleEngine::copyBlock(std::int64_t x, std::int64_t y, int s, int shift)
{
    const Region area = writableArea();
    const std::int64_t x0 = std::max<std::int64_t>(x, area.x0);
    const std::int64_t x1 = std::min<std::int64_t>(x + s + 1, area.x1);
    const std::int64_t y0 = std::max<std::int64_t>(y, area.y0);
    const std::int64_t y1 = std::min<std::int64_t>(y + s + 1, area.y1);
    if (x0 >= x1 || y0 >= y1) return Region{};
    const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * sizeof(Pixel);
    for (std::int64_t row = y0; row < y1; ++row) {
        const std::size_t dst = static_cast<std::size_t>(row) * m_width + static_cast<std::size_t>(x0);
        const std::size_t src = dst + static_cast<std::size_t>(shift) * m_width + static_cast<std::size_t>(shift);
        std::memcpy(&m_work[dst], &m_orig[src], bytes);
    }
    return Region{static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0), static_cast<std::int32_t>(x1),
                  static_cast<std::int32_t>(y1)};
}

Region RippleEngine::drawShape(const RingShape& shape, std::int32_t X, std::int32_t Y, std::int16_t radius, int s,
                               int shift)
{
    const Region area = writableArea();
    Region touched{std::max(X + shape.box.x0, area.x0), std::max(Y + shape.box.y0, area.y0),
                   std::min(X + shape.box.x1, area.x1), std::min(Y + shape.box.y1, area.y1)};
    if (!touched.empty()) {
        const std::size_t w = static_cast<std::size_t>(m_width);
        const std::size_t offset = static_cast<std::size_t>(shift) * w + static_cast<std::size_t>(shift);
        const std::int32_t firstRow = std::max(Y + shape.firstRow, area.y0);
        const std::int32_t endRow = std::min(Y + shape.firstRow + static_cast<std::int32_t>(shape.rowCount), area.y1);
        auto copyRows = [&](auto clipColumns) {
            for (std::int32_t y = firstRow; y < endRow; ++y) {
                const std::uint32_t rowIndex = shape.rowStart + static_cast<std::uint32_t>(y - Y - shape.firstRow);
                const RingShapes::RowSpans& row = m_shapes.row(rowIndex);
                Pixel* dstRow = m_work.data() + static_cast<std::size_t>(y) * w;
                const Pixel* srcRow = m_orig.data() + static_cast<std::size_t>(y) * w + offset;
                const RingShapes::Span* span = m_shapes.spans(row);
                // Rows lie a whole picture width apart, a stride the hardware
                // does not follow: ask for the lines that the first and last
                // span of a row a few rows ahead will copy. Only rings clear of
                // the side edges do; their rows and columns lie inside both buffers.
                if constexpr (!decltype(clipColumns)::value) {
                    if (y + kPrefetchRows < endRow) {
                        const RingShapes::RowSpans& next = m_shapes.row(rowIndex + kPrefetchRows);
                        if (next.spanCount > 0) {
                            const std::size_t ahead = static_cast<std::size_t>(kPrefetchRows) * w;
                            const RingShapes::Span* nextSpans = m_shapes.spans(next);
                            const std::int32_t first = X + nextSpans[0].x0;
                            const std::int32_t last = X + nextSpans[next.spanCount - 1].x1 - 1;
                            prefetchForWriting(dstRow + ahead + first);
                            prefetchForWriting(dstRow + ahead + last);
                            prefetchForReading(srcRow + ahead + first);
                            prefetchForReading(srcRow + ahead + last);
                        }
                    }
                }
                for (const RingShapes::Span* end = span + row.spanCount; span != end; ++span) {
                    std::int32_t x0 = X + span->x0;
                    std::int32_t x1 = X + span->x1;
                    if constexpr (decltype(clipColumns)::value) {
                        x0 = std::max(x0, area.x0);
                        x1 = std::min(x1, area.x1);
                        if (x0 >= x1) continue;
                    }
                    copyPixels(dstRow + x0, srcRow + x0, x1 - x0);
                }
            }
        };
        // Most rings stay clear of the left and right edges and need no clipping per span.
        if (X + shape.box.x0 >= area.x0 && X + shape.box.x1 <= area.x1)
            copyRows(std::false_type{});
        else
            copyRows(std::true_type{});
    } else {
        touched = Region{};
    }
    for (std::uint32_t i = 0; i < shape.exactCount; ++i) {
        const int a = m_shapes.exactAngle(shape, i);
        const std::int32_t x = toInt32(radius * m_circle[a].Cos + X);
        const std::int32_t y = toInt32(radius * m_circle[a].Sin + Y);
        touched = unite(touched, copyBlock(x, y, s, shift));
    }
    return touched;
}

void RippleEngine::fillCircleTable()
{
    for (int a = 0; a <= 360; ++a) {
        const double angle = a * kPi / 180;
        m_circle[a] = CircleEntry{std::cos(angle), std::sin(angle)};
    }
    // Rings drawn so far refer to the old shapes: restore them with one full copy instead.
    m_workAllChanged = true;
    m_drawn.clear();
    m_shapes.build(m_circle);
}

void RippleEngine::dropReset()
{
    m_maxRadius = 50;
    m_drops.resize(1);
    ShowOrigPic();
}

void RippleEngine::processPendingEvents()
{
    if (m_yield) m_yield();
}

void RippleEngine::setDrops(const std::vector<Drop>& living)
{
    m_drops.resize(1);
    m_drops.insert(m_drops.end(), living.begin(), living.end());
}

void RippleEngine::Timer1_Timer()
{
    const std::size_t n = m_drops.size() - 1;
    if (n < static_cast<std::size_t>(kMaxDrops) && (n == 0 || m_drops[n].Radius > 1)) {
        Drop drop;
        drop.X = toInt32(static_cast<double>(m_random.next()) * m_surface.picInnerWidth());
        drop.Y = toInt32(static_cast<double>(m_random.next()) * m_surface.picInnerHeight());
        drop.Step = 8;
        m_drops.push_back(drop);
    }
    if (m_drops.size() > 1) DrawDrops();
    processPendingEvents();
}

void RippleEngine::drawRing(const Drop& drop, int s)
{
    // Rebuilt in the middle of this frame: the rings still to come are drawn on zeros.
    settle();
    DrawnRing ring{m_shapes.find(drop, s), drop.X, drop.Y, drop.Radius, static_cast<std::int16_t>(s), Region{}};
    if (ring.shape != nullptr) {
        ring.box = drawShape(*ring.shape, drop.X, drop.Y, drop.Radius, s, kShift);
    } else {
        for (int a = 0; a <= 360; a += drop.Step) {
            const std::int32_t x = toInt32(drop.Radius * m_circle[a].Cos + drop.X);
            const std::int32_t y = toInt32(drop.Radius * m_circle[a].Sin + drop.Y);
            ring.box = unite(ring.box, copyBlock(x, y, s, kShift));
        }
    }
    if (!ring.box.empty()) m_drawn.push_back(ring);
}

void RippleEngine::DrawDrops()
{
    // The frame starts as the untouched picture: only what differs is copied back.
    restoreWork();
    const std::size_t n = m_drops.size() - 1;
    for (std::size_t k = 1; k <= n; ++k) {
        if (k >= m_drops.size()) continue;
        const int s = m_drops[k].Step + static_cast<int>(roundEven(2.0 * m_random.next()));
        if (m_drops[k].Step > 0) drawRing(m_drops[k], s);
        processPendingEvents();
        if (k >= m_drops.size()) continue;
        Drop& drop = m_drops[k];
        drop.Radius = static_cast<std::int16_t>(drop.Radius + 3);
        if (drop.Step > 1) --drop.Step;
    }
    for (std::size_t k = 1; k < m_drops.size(); ++k) {
        if (m_drops[k].Radius > m_maxRadius) {
            m_drops.erase(m_drops.begin() + static_cast<std::ptrdiff_t>(k));
            if (m_drops.size() == 1) {
                ShowOrigPic();
                return;
            }
            break;
        }
    }
    showWork();
    processPendingEvents();
}

int RippleEngine::width() const { return m_width; }
int RippleEngine::height() const { return m_height; }
std::int32_t RippleEngine::PicSize() const { return m_picSize; }
const BufferInfo& RippleEngine::bufferInfo() const { return m_info; }
void RippleEngine::settle() const
{
    if (m_workStale) std::fill(m_work.begin(), m_work.end(), Pixel{});
    m_workStale = false;
    settleOrig();
}

void RippleEngine::settleOrig() const
{
    if (m_origStale) std::fill(m_orig.begin(), m_orig.end(), Pixel{});
    m_origStale = false;
}

const Pixel* RippleEngine::OrigBuffer() const
{
    settle();
    return m_orig.data();
}

const Pixel* RippleEngine::WorkBuffer() const
{
    settle();
    return m_work.data();
}
const std::vector<Drop>& RippleEngine::Drops() const { return m_drops; }
std::int16_t RippleEngine::MaxRadius() const { return m_maxRadius; }
const std::array<CircleEntry, 361>& RippleEngine::CircleTable() const { return m_circle; }

} // namespace quillmere
