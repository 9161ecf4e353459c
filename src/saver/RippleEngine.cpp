#include "saver/RippleEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace quillmere {

namespace {

constexpr std::int16_t kMaxDrops = 50;
constexpr double kPi = 3.14159265358979;
constexpr int kShift = 3; // a block shows the picture 3 columns right and 3 rows up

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

void put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void put16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

} // namespace

std::array<std::uint8_t, 40> BufferInfo::bytes() const
{
    std::array<std::uint8_t, 40> out{};
    put32(&out[0], size);
    put32(&out[4], static_cast<std::uint32_t>(width));
    put32(&out[8], static_cast<std::uint32_t>(height));
    put16(&out[12], planes);
    put16(&out[14], bitCount);
    put32(&out[16], compression);
    put32(&out[20], sizeImage);
    put32(&out[24], static_cast<std::uint32_t>(xPelsPerMeter));
    put32(&out[28], static_cast<std::uint32_t>(yPelsPerMeter));
    put32(&out[32], clrUsed);
    put32(&out[36], clrImportant);
    return out;
}

RippleEngine::RippleEngine(PictureSurface& surface, Yield processPendingEvents)
    : m_surface(surface), m_yield(std::move(processPendingEvents))
{
    m_drops.reserve(kMaxDrops + 1);
    m_drops.resize(1);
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
    const std::int64_t w = toPixels(m_surface.picInnerWidth());
    const std::int64_t h = toPixels(m_surface.picInnerHeight());
    if (!fitsPicSize(w, h)) return false;
    std::vector<Pixel> work;
    std::vector<Pixel> orig;
    try {
        work.assign(static_cast<std::size_t>(w * h), Pixel{});
        orig.assign(static_cast<std::size_t>(w * h), Pixel{});
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_work.swap(work);
    m_orig.swap(orig);
    m_width = static_cast<int>(w);
    m_height = static_cast<int>(h);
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
    if (m_orig.empty()) return;
    m_surface.readPicture(m_orig.data(), m_width, m_height);
}

void RippleEngine::ShowOrigPic() { show(m_orig); }

void RippleEngine::show(const std::vector<Pixel>& buffer)
{
    m_surface.showBuffer(buffer.data(), m_width, m_height, {});
}

void RippleEngine::fillCircleTable()
{
    for (int a = 0; a <= 360; ++a) {
        const double angle = a * kPi / 180;
        m_circle[a] = CircleEntry{std::cos(angle), std::sin(angle)};
    }
}

void RippleEngine::dropReset()
{
    m_maxRadius = 50;
    m_drops.resize(1);
    ShowOrigPic();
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
    m_yield();
}

void RippleEngine::drawRing(const Drop& drop, int s)
{
    const int w = m_width;
    const int h = m_height;
    for (int a = 0; a <= 360; a += drop.Step) {
        const int x = toInt32(drop.Radius * m_circle[a].Cos + drop.X);
        const int y = toInt32(drop.Radius * m_circle[a].Sin + drop.Y);
        for (int i = 0; i <= s; ++i) {
            for (int j = 0; j <= s; ++j) {
                const std::int64_t dx = std::int64_t{x} + i;
                const std::int64_t dy = std::int64_t{y} + j;
                const std::int64_t sx = dx + kShift;
                const std::int64_t sy = dy + kShift;
                if (dx < 0 || dy < 0 || sx >= w || sy >= h) continue;
                m_work[dy * w + dx] = m_orig[sy * w + sx];
            }
        }
    }
}

void RippleEngine::DrawDrops()
{
    // PicSize bytes, but never past the buffers should a caller have skipped GetPicSize.
    const std::size_t bytes = std::min(static_cast<std::size_t>(std::max(m_picSize, 0)), m_work.size() * sizeof(Pixel));
    if (bytes > 0) std::memcpy(m_work.data(), m_orig.data(), bytes);
    const std::size_t n = m_drops.size() - 1;
    for (std::size_t k = 1; k <= n; ++k) {
        if (k >= m_drops.size()) continue;
        const int s = m_drops[k].Step + static_cast<int>(roundEven(2.0 * m_random.next()));
        if (m_drops[k].Step > 0) drawRing(m_drops[k], s);
        m_yield();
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
    show(m_work);
    m_yield();
}

int RippleEngine::width() const { return m_width; }
int RippleEngine::height() const { return m_height; }
std::int32_t RippleEngine::PicSize() const { return m_picSize; }
const BufferInfo& RippleEngine::bufferInfo() const { return m_info; }
const Pixel* RippleEngine::OrigBuffer() const { return m_orig.data(); }
const Pixel* RippleEngine::WorkBuffer() const { return m_work.data(); }
const std::vector<Drop>& RippleEngine::Drops() const { return m_drops; }
std::int16_t RippleEngine::MaxRadius() const { return m_maxRadius; }
const std::array<CircleEntry, 361>& RippleEngine::CircleTable() const { return m_circle; }

} // namespace quillmere
