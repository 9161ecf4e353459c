#include "FramePresenter.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "FrameStats.h"
#include "StraightPainting.h"
#include "platform/x11/RequestFence.h"

namespace quillmere {

namespace {

// Whether rows of the buffer can be copied into `device` as they are.
bool takesRowCopies(const QImage* device)
{
    return device != nullptr && device->devicePixelRatio() == 1.0 &&
           (device->format() == QImage::Format_RGB32 || device->format() == QImage::Format_ARGB32_Premultiplied);
}

// Copies the bottom-up buffer `shown`, placed with its top-left at `at` in
// `device` (a 32-bit RGB image), into `device` over `target` (device
// coordinates, inside both): one memcpy per row, no per-pixel work.
void copyFlippedRows(QImage& device, const QRegion& target, const QImage& shown, QPoint at)
{
    const int h = shown.height();
    // Once per frame: scanLine() would check for a detach on every row.
    uchar* const dst = device.bits();
    const uchar* const src = shown.constBits();
    const qsizetype dstStride = device.bytesPerLine();
    const qsizetype srcStride = shown.bytesPerLine();
    for (const QRect& r : target) {
        if (r.isEmpty())
            continue;
        const std::size_t bytes = static_cast<std::size_t>(r.width()) * 4;
        const int x = r.x() - at.x();
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(dst + y * dstStride + static_cast<qsizetype>(r.x()) * 4,
                        src + (h - 1 - (y - at.y())) * srcStride + static_cast<qsizetype>(x) * 4, bytes);
    }
}

// The usual paint: the painter draws into a 32-bit RGB image (the backing
// store) at a plain offset. Each changed row of the bottom-up buffer is then
// one memcpy to its mirrored row.
bool copyRows(QPainter& p, const QRegion& region, const QImage& shown)
{
    QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    auto* device = dynamic_cast<QImage*>(engine->paintDevice());
    const QTransform t = p.deviceTransform();
    if (!takesRowCopies(device) || t.type() > QTransform::TxTranslate)
        return false;
    const int dx = static_cast<int>(t.dx()), dy = static_cast<int>(t.dy());
    // Only where the painter may paint: siblings above Pic (the date strip)
    // are clipped out of it, and must stay untouched.
    QRegion allowed = region.translated(dx, dy) & QRegion(device->rect());
    const QRegion clip = engine->systemClip();
    if (!clip.isEmpty())
        allowed &= clip;
    copyFlippedRows(*device, allowed, shown, QPoint(dx, dy));
    return true;
}

} // namespace

FramePresenter::FramePresenter(QWidget& pic, QWidget& strip, const QImage& stripImage, FrameStats& stats)
    : m_pic(pic), m_strips{{&strip, &stripImage}}, m_stats(stats)
{
    m_flushAgain.setSingleShot(true);
    m_flushAgain.setInterval(4);
    QObject::connect(&m_flushAgain, &QTimer::timeout, &m_pic, [this] {
        if (m_painter)
            flush();
    });
}

FramePresenter::~FramePresenter() = default;

void FramePresenter::attach()
{
    if (!m_painter)
        m_painter = paintStraightIn(*m_pic.window(), StraightOn::X11OrWayland);
}

QRegion FramePresenter::stripRegion() const
{
    QRegion r;
    for (const Strip& s : m_strips) {
        if (s.widget->isVisibleTo(m_pic.window()))
            r += s.widget->geometry();
    }
    return r;
}

void FramePresenter::expose(const QRegion& region)
{
    if (!m_painter || region.isEmpty())
        return;
    m_painter->resize(m_pic.window()->width(), m_pic.window()->height());
    m_pending -= region;
    const QRegion strip = stripRegion();
    const QRect pic = m_pic.geometry();
    m_backPending -= region;
    putBackground(region - pic - strip);
    const QRegion picture = (region & pic) - strip;
    if (!picture.isEmpty()) {
        if (m_shown.isNull() || m_shown.size() != pic.size()) {
            m_painter->fill(rectsOf(picture), 0);
        } else {
            putPicture(picture);
            pictureShown();
        }
    }
    for (const Strip& s : m_strips) {
        if (!s.widget->isVisibleTo(m_pic.window()))
            continue;
        const QRect at = s.widget->geometry();
        const QImage& pixels = *s.image;
        const QRegion stripPart = region & at;
        if (!stripPart.isEmpty() && pixels.format() == QImage::Format_RGB32 && pixels.size() == at.size()) {
            const StraightPainter::Image image{pixels.constBits(), pixels.bytesPerLine(), pixels.width(),
                                               pixels.height()};
            m_painter->put(image, at.x(), at.y(), rectsOf(stripPart));
        }
    }
    flush();
}

void FramePresenter::flush()
{
    m_painter->flush();
    // A frame held back for the screen goes out as soon as it is taken,
    // whether or not another frame follows.
    if (m_painter->holdsFrame() && !m_flushAgain.isActive())
        m_flushAgain.start();
}

namespace {

long long pixelsOf(const QRegion& r)
{
    long long n = 0;
    for (const QRect& q : r)
        n += static_cast<long long>(q.width()) * q.height();
    return n;
}

} // namespace

QRegion FramePresenter::topRowsWithin(const QRegion& out, long long budget, QRegion& later)
{
    later = QRegion();
    if (budget <= 0) {
        later = out;
        return QRegion();
    }
    if (pixelsOf(out) <= budget)
        return out;
    const QRect bounds = out.boundingRect();
    auto above = [&](int row) { return out & QRect(bounds.left(), bounds.top(), bounds.width(), row - bounds.top()); };
    int lo = bounds.top() + 1, hi = bounds.top() + bounds.height();
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (pixelsOf(above(mid)) <= budget)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QRegion now = above(lo);
    later = out - now;
    return now;
}

QRegion FramePresenter::withinFrameBudget(const QRegion& out)
{
    // A whole new picture at 4K is twice what a frame may take: its top rows
    // go now, the rest with the next frame (from whichever buffer is shown
    // then; outside the rings both hold the picture).
    return topRowsWithin(out, kFramePixels, m_pending);
}

FillImage FramePresenter::setFill(FillImage fill)
{
    // Without a fill before or now the background stays as it is: not a
    // pixel more is put than without the option.
    if (fill.empty() && m_fill.empty())
        return fill;
    FillImage old = std::exchange(m_fill, std::move(fill));
    m_fillChanged = m_painter != nullptr;
    if (!m_painter)
        m_pic.window()->update();
    return old;
}

bool FramePresenter::fillFits() const
{
    const QWidget* top = m_pic.window();
    return !m_fill.empty() && m_fill.width == top->width() && m_fill.height == top->height();
}

void FramePresenter::putBackground(const QRegion& region)
{
    if (region.isEmpty())
        return;
    if (!fillFits()) {
        m_painter->fill(rectsOf(region), m_background.rgb() & 0xffffffu);
        return;
    }
    // Bottom row first, as the buffers: its top row is its last.
    const auto stride = static_cast<std::ptrdiff_t>(m_fill.width) * 4;
    const StraightPainter::Image image{
        reinterpret_cast<const uchar*>(m_fill.pixels.data()) + static_cast<std::ptrdiff_t>(m_fill.height - 1) * stride,
        -stride, m_fill.width, m_fill.height};
    m_painter->put(image, 0, 0, rectsOf(region));
}

void FramePresenter::paintBackground(QPainter& p, const QRegion& region)
{
    if (!fillFits() || region.isEmpty())
        return;
    const QImage fill(reinterpret_cast<const uchar*>(m_fill.pixels.data()), m_fill.width, m_fill.height,
                      static_cast<qsizetype>(m_fill.width) * 4, QImage::Format_RGB32);
    const int h = m_fill.height;
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Bottom row first: drawn through a vertical flip.
    p.setTransform(QTransform(1, 0, 0, -1, 0, h), true);
    for (const QRect& r : region) {
        const QRect src(r.x(), h - 1 - r.bottom(), r.width(), r.height());
        p.drawImage(src, fill, src);
    }
    p.restore();
}

void FramePresenter::putPicture(const QRegion& region)
{
    const int h = m_shown.height();
    const QPoint at = m_pic.pos();
    // The buffer's rows run bottom-up: its top row is its last.
    const StraightPainter::Image image{m_shown.constBits() + static_cast<qsizetype>(h - 1) * m_shown.bytesPerLine(),
                                          -static_cast<std::ptrdiff_t>(m_shown.bytesPerLine()), m_shown.width(), h};
    m_painter->put(image, at.x(), at.y(), rectsOf(region));
}

void FramePresenter::pictureShown()
{
    m_stats.painted();
    if (!m_stats.awaitsFirstPicture() || m_firstPictureNoted)
        return;
    m_firstPictureNoted = true;
    // The first picture counts once the X server has drawn it, whichever
    // way it went out: after Qt's flush of this paint, a round trip.
    QTimer::singleShot(0, &m_pic, [this] {
        if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->connection()) {
            x11::RequestFence drawn(x11->connection());
            drawn.mark();
            drawn.wait();
        }
        m_stats.firstPictureOnScreen();
    });
}

void FramePresenter::stripChanged(const QRect& before)
{
    // Before the window is on the screen its first expose paints the strip.
    QWindow* handle = m_pic.window()->windowHandle();
    if (!m_painter || !handle || !handle->isExposed())
        return;
    QRegion region = stripRegion();
    if (!before.isEmpty())
        region += before;
    expose(region);
}

void FramePresenter::paint(QPainter& p, const QRegion& region, bool onScreen)
{
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const int h = m_shown.height();
    if (m_shown.isNull() || m_shown.width() != m_pic.width() || h != m_pic.height()) {
        p.fillRect(region.boundingRect(), Qt::black);
    } else if (!copyRows(p, region, m_shown)) {
        // The buffer's rows run bottom-up: drawn through a vertical flip.
        p.setTransform(QTransform(1, 0, 0, -1, 0, h));
        for (const QRect& r : region) {
            const QRect src(r.x(), h - 1 - r.bottom(), r.width(), r.height());
            p.drawImage(src, m_shown, src);
        }
    }
    m_painted = true;
    if (onScreen)
        pictureShown();
}

void FramePresenter::show(const Pixel* src, int width, int height, std::span<const Region> changed, bool onScreen)
{
    m_stats.frameShown(onScreen);
    // The buffer is shown where it lies. It stays valid until the engine
    // rebuilds, which shows the new one at once.
    if (m_shown.constBits() != reinterpret_cast<const uchar*>(src) || m_shown.width() != width ||
        m_shown.height() != height) {
        m_shown = width > 0 && height > 0
                      ? QImage(reinterpret_cast<const uchar*>(src), width, height, static_cast<qsizetype>(width) * 4,
                               QImage::Format_RGB32)
                      : QImage();
    }
    if (width <= 0 || height <= 0)
        return;
    QRegion dirty;
    auto add = [&](const Region& r) {
        const int x0 = std::max(0, r.x0), x1 = std::min(width, r.x1);
        const int y0 = std::max(0, r.y0), y1 = std::min(height, r.y1);
        if (x1 > x0 && y1 > y0)
            dirty += QRect(x0, height - y1, x1 - x0, y1 - y0);
    };
    if (changed.empty())
        add(Region{0, 0, width, height});
    else
        for (const Region& r : changed)
            add(r);
    if (m_stats.enabled())
        for (const QRect& r : dirty)
            m_stats.uploaded(static_cast<long long>(r.width()) * r.height());
    if (!onScreen || !m_pic.isVisible() ||
        (dirty.isEmpty() && m_pending.isEmpty() && !m_fillChanged && m_backPending.isEmpty()))
        return;
    // Shown at once, as the engine expects: the frame is on the screen before
    // the next event runs.
    if (m_painter) {
        QWindow* handle = m_pic.window()->windowHandle();
        if (!handle || !handle->isExposed())
            return; // the expose that comes paints it
        // Only what lies in the window: a picture larger than the screen
        // reaches past it, beyond what X coordinates can say.
        const QRegion out = ((dirty.translated(m_pic.pos()) + m_pending) & m_pic.window()->rect() & m_pic.geometry()) -
                            stripRegion();
        const QRegion now = withinFrameBudget(out);
        putPicture(now);
        // A new fill follows the picture it belongs to from the next frame
        // on, a band a frame within what the frame's budget leaves: the
        // change itself costs what it does without one.
        m_backPending -= m_pic.geometry();
        m_backPending -= stripRegion();
        if (std::exchange(m_fillChanged, false)) {
            m_backPending = QRegion(m_pic.window()->rect());
        } else if (!m_backPending.isEmpty()) {
            QRegion later;
            const long long budget = std::min(kFillFramePixels, kFramePixels - pixelsOf(now));
            putBackground(topRowsWithin(m_backPending, budget, later));
            m_backPending = later;
        }
        flush();
        m_stats.flushed();
        return;
    }
    if (dirty.isEmpty())
        return;
    if (!presentThroughStore(dirty))
        m_pic.repaint(dirty);
}

bool FramePresenter::presentThroughStore(const QRegion& dirty)
{
    // A repaint of Pic would sync with the X server on every frame (its
    // region always meets the one just flushed), and run the whole widget
    // paint for a few row copies. Writing the rows into the backing store
    // and flushing them does the same with no round trip.
    // Until Qt has painted the window once, its backing store is not sized.
    if (!m_directFrames || !m_painted)
        return false;
    QWidget* top = m_pic.window();
    QWindow* handle = top->windowHandle();
    QBackingStore* store = top->backingStore();
    if (!handle || !handle->isExposed() || !store)
        return false;
    auto* device = dynamic_cast<QImage*>(store->paintDevice());
    if (!takesRowCopies(device) || handle->devicePixelRatio() != 1.0) {
        m_directFrames = false;
        return false;
    }
    if (m_shown.isNull() || m_shown.size() != m_pic.size())
        return false;
    if (!m_fence) {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection()) {
            m_directFrames = false;
            return false;
        }
        m_fence = std::make_unique<x11::RequestFence>(x11->connection());
    }
    const QPoint at = m_pic.mapTo(top, QPoint(0, 0));
    QRegion target = dirty.translated(at) & QRegion(device->rect());
    // The strips lie above Pic and keep their own pixels.
    target -= stripRegion();
    if (target.isEmpty())
        return true;
    m_fence->wait();
    copyFlippedRows(*device, target, m_shown, at);
    store->flush(target, handle);
    m_fence->mark();
    m_stats.flushed();
    return true;
}

} // namespace quillmere
