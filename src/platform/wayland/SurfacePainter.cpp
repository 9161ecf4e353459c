#include "SurfacePainter.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include <wayland-client.h>

#include "DamageMerge.h"
#include "PrivateQueue.h"

namespace quillmere::wayland {

namespace {

// Past this many pieces, what a buffer missed is kept as their bounds: more
// pixels copied, no list that grows without end. A frame of rings changes
// some 40 to 90 pieces, and a buffer misses one or two frames.
constexpr std::size_t kMissedPieces = 1024;
// A compositor that shows no frames (an output gone dark) sends no frame
// callback; after this long a frame goes out anyway.
constexpr auto kFrameWait = std::chrono::milliseconds(100);
// The rectangles a frame's damage is told in. Headless sway (1.7, drawing
// with the CPU) redraws the bounds of a damage with many rectangles, and it
// adds the damage of the one or two frames before to each redraw: with the
// drops' 40 to 180 pieces a frame, that was most of a 1080p output at every
// frame. Six was the cheapest for it here (four draws more, eight passes
// its limit once the frames before are added).
constexpr std::size_t kDamageRects = 6;
constexpr int kMostBuffers = 3;

using Rect = StraightPainter::Rect;

Rect bounds(const std::vector<Rect>& rects)
{
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (const Rect& r : rects) {
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.width);
        y1 = std::max(y1, r.y + r.height);
    }
    return rects.empty() ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0};
}

} // namespace

struct Buffer {
    wl_buffer* buffer = nullptr;
    std::uint8_t* pixels = nullptr;
    std::size_t bytes = 0;
    bool busy = false; // the compositor may still read it
    std::vector<Rect> missed; // changed since it was last drawn into
};

struct SurfacePainter::State {
    wl_display* display = nullptr;
    wl_surface* surface = nullptr;
    // Our events (buffer releases, frame callbacks) come on our own queue.
    std::unique_ptr<PrivateQueue> own;
    wl_event_queue* queue = nullptr;
    wl_surface* surfaceWrapper = nullptr;
    wl_shm* shm = nullptr;
    bool xrgb = false;
    int width = 0;
    int height = 0;
    std::vector<std::unique_ptr<Buffer>> buffers;
    Buffer* drawing = nullptr; // this frame's, not yet sent
    Buffer* sent = nullptr;    // the last one committed
    std::vector<Rect> damage;  // what this frame drew
    std::vector<Rect> told;    // what the compositor is told of it
    wl_callback* frame = nullptr;
    std::chrono::steady_clock::time_point frameSent;

    ~State();
    // What the compositor has sent for us so far, without waiting: the
    // toolkit reads the connection too, but in its own time.
    void takeWhatCame();
    void dropBuffers();
    Buffer* makeBuffer();
};

namespace {

void shmFormat(void* data, wl_shm*, uint32_t format)
{
    if (format == WL_SHM_FORMAT_XRGB8888)
        static_cast<SurfacePainter::State*>(data)->xrgb = true;
}
const wl_shm_listener kShmListener = {shmFormat};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* s = static_cast<SurfacePainter::State*>(data);
    if (!s->shm && std::strcmp(interface, wl_shm_interface.name) == 0) {
        s->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
        wl_shm_add_listener(s->shm, &kShmListener, s);
    }
}
void globalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {global, globalRemove};

void released(void* data, wl_buffer*)
{
    static_cast<Buffer*>(data)->busy = false;
}
const wl_buffer_listener kBufferListener = {released};

void frameDone(void* data, wl_callback* callback, uint32_t)
{
    auto* s = static_cast<SurfacePainter::State*>(data);
    wl_callback_destroy(callback);
    if (s->frame == callback)
        s->frame = nullptr;
}
const wl_callback_listener kFrameListener = {frameDone};

} // namespace

SurfacePainter::State::~State()
{
    dropBuffers();
    if (frame)
        wl_callback_destroy(frame);
    if (shm)
        wl_shm_destroy(shm);
    if (surfaceWrapper)
        wl_proxy_wrapper_destroy(surfaceWrapper);
}

void SurfacePainter::State::takeWhatCame()
{
    while (wl_display_prepare_read_queue(display, queue) != 0)
        wl_display_dispatch_queue_pending(display, queue);
    wl_display_flush(display);
    pollfd fd{wl_display_get_fd(display), POLLIN, 0};
    if (poll(&fd, 1, 0) > 0)
        wl_display_read_events(display);
    else
        wl_display_cancel_read(display);
    wl_display_dispatch_queue_pending(display, queue);
}

void SurfacePainter::State::dropBuffers()
{
    for (const auto& b : buffers) {
        wl_buffer_destroy(b->buffer);
        munmap(b->pixels, b->bytes);
    }
    buffers.clear();
    drawing = sent = nullptr;
    damage.clear();
}

Buffer* SurfacePainter::State::makeBuffer()
{
    const int stride = width * 4;
    const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    const int fd = memfd_create("quillmere-frame", MFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (ftruncate(fd, static_cast<off_t>(bytes)) < 0) {
        close(fd);
        return nullptr;
    }
    void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(bytes));
    close(fd);
    auto b = std::make_unique<Buffer>();
    b->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    b->pixels = static_cast<std::uint8_t*>(pixels);
    b->bytes = bytes;
    wl_buffer_add_listener(b->buffer, &kBufferListener, b.get());
    // A new buffer holds nothing of what was sent before it.
    if (sent)
        b->missed.push_back({0, 0, width, height});
    buffers.push_back(std::move(b));
    return buffers.back().get();
}

std::unique_ptr<SurfacePainter> SurfacePainter::create(wl_display* display, wl_surface* surface, int width,
                                                       int height)
{
    if (!display || !surface || width <= 0 || height <= 0)
        return nullptr;
    auto s = std::make_unique<State>();
    s->display = display;
    s->surface = surface;
    s->width = width;
    s->height = height;
    // The globals, then the formats the shared memory takes.
    s->own = std::make_unique<PrivateQueue>(display, &kRegistryListener, s.get());
    s->queue = s->own->queue;
    if (s->shm)
        s->own->roundtrip();
    s->surfaceWrapper = static_cast<wl_surface*>(wl_proxy_create_wrapper(surface));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(s->surfaceWrapper), s->queue);
    if (!s->shm || !s->xrgb)
        return nullptr;
    return std::unique_ptr<SurfacePainter>(new SurfacePainter(std::move(s)));
}

SurfacePainter::SurfacePainter(std::unique_ptr<State> state) : m_state(std::move(state)) {}

SurfacePainter::~SurfacePainter() = default;

bool SurfacePainter::holdsFrame() const
{
    return m_state->drawing != nullptr && !m_state->damage.empty();
}

const std::uint32_t* SurfacePainter::sentPixels() const
{
    return m_state->sent ? reinterpret_cast<const std::uint32_t*>(m_state->sent->pixels) : nullptr;
}

int SurfacePainter::buffers() const
{
    return static_cast<int>(m_state->buffers.size());
}

void SurfacePainter::resize(int width, int height)
{
    State& s = *m_state;
    if ((width == s.width && height == s.height) || width <= 0 || height <= 0)
        return;
    // The next expose draws all of the new size.
    s.dropBuffers();
    s.width = width;
    s.height = height;
}

Buffer* SurfacePainter::target()
{
    State& s = *m_state;
    if (s.drawing)
        return s.drawing;
    s.takeWhatCame();
    auto pick = [&]() -> Buffer* {
        // The one last sent holds everything already, once given back.
        if (s.sent && !s.sent->busy)
            return s.sent;
        for (const auto& b : s.buffers)
            if (!b->busy)
                return b.get();
        if (static_cast<int>(s.buffers.size()) < kMostBuffers)
            return s.makeBuffer();
        return nullptr;
    };
    Buffer* b = pick();
    // Every buffer held: the compositor gives one back as it takes the next
    // frame, within its frame time.
    while (!b) {
        if (wl_display_dispatch_queue(s.display, s.queue) < 0)
            return nullptr;
        b = pick();
    }
    if (s.sent && b != s.sent) {
        std::vector<Rect>& missed = b->missed;
        if (missed.size() > kMissedPieces)
            missed = {bounds(missed)};
        const std::size_t stride = static_cast<std::size_t>(s.width) * 4;
        for (const Rect& r : missed)
            for (int y = r.y; y < r.y + r.height; ++y) {
                const std::size_t at = static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(r.x) * 4;
                std::memcpy(b->pixels + at, s.sent->pixels + at, static_cast<std::size_t>(r.width) * 4);
            }
    }
    b->missed.clear();
    s.drawing = b;
    return b;
}

void SurfacePainter::clip(std::vector<Rect>& out, std::span<const Rect> rects) const
{
    const State& s = *m_state;
    for (const Rect& r : rects) {
        const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
        const int x1 = std::min(s.width, r.x + r.width), y1 = std::min(s.height, r.y + r.height);
        if (x1 > x0 && y1 > y0)
            out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
}

void SurfacePainter::fill(std::span<const Rect> rects, std::uint32_t rgb)
{
    Buffer* b = target();
    if (!b)
        return;
    State& s = *m_state;
    const std::size_t first = s.damage.size();
    clip(s.damage, rects);
    const std::uint32_t word = 0xff000000u | (rgb & 0xffffffu);
    for (std::size_t i = first; i < s.damage.size(); ++i) {
        const Rect& r = s.damage[i];
        for (int y = r.y; y < r.y + r.height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(b->pixels + static_cast<std::size_t>(y) * s.width * 4) + r.x;
            std::fill(row, row + r.width, word);
        }
    }
}

void SurfacePainter::put(const Image& image, int atX, int atY, std::span<const Rect> rects)
{
    Buffer* b = target();
    if (!b)
        return;
    State& s = *m_state;
    std::vector<Rect> within;
    // Only what the image has, where the image lies.
    const Rect imageRect{atX, atY, image.width, image.height};
    clip(within, std::span<const Rect>(&imageRect, 1));
    if (within.empty())
        return;
    const Rect area = within.front();
    within.clear();
    for (const Rect& r : rects) {
        const int x0 = std::max(area.x, r.x), y0 = std::max(area.y, r.y);
        const int x1 = std::min(area.x + area.width, r.x + r.width), y1 = std::min(area.y + area.height, r.y + r.height);
        if (x1 > x0 && y1 > y0)
            within.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    for (const Rect& r : within) {
        for (int y = r.y; y < r.y + r.height; ++y)
            std::memcpy(b->pixels + static_cast<std::size_t>(y) * s.width * 4 + static_cast<std::size_t>(r.x) * 4,
                        image.firstRow + (y - atY) * image.stride + static_cast<std::ptrdiff_t>(r.x - atX) * 4,
                        static_cast<std::size_t>(r.width) * 4);
        s.damage.push_back(r);
    }
}

void SurfacePainter::flush()
{
    State& s = *m_state;
    if (!s.drawing || s.damage.empty())
        return;
    s.takeWhatCame();
    const auto now = std::chrono::steady_clock::now();
    if (s.frame) {
        // The frame before is not shown yet: this one joins the next.
        if (now - s.frameSent < kFrameWait)
            return;
        wl_callback_destroy(s.frame);
        s.frame = nullptr;
    }
    wl_surface_attach(s.surface, s.drawing->buffer, 0, 0);
    // Damage in buffer pixels came with version 4; before it, the whole
    // surface is said to have changed.
    const bool bufferDamage = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(s.surface)) >= 4;
    if (bufferDamage) {
        s.told = s.damage;
        mergeDamage(s.told, kDamageRects);
        for (const Rect& r : s.told)
            wl_surface_damage_buffer(s.surface, r.x, r.y, r.width, r.height);
    } else
        wl_surface_damage(s.surface, 0, 0, INT32_MAX, INT32_MAX);
    s.frame = wl_surface_frame(s.surfaceWrapper);
    wl_callback_add_listener(s.frame, &kFrameListener, &s);
    s.frameSent = now;
    wl_surface_commit(s.surface);
    wl_display_flush(s.display);
    s.drawing->busy = true;
    for (const auto& b : s.buffers)
        if (b.get() != s.drawing)
            b->missed.insert(b->missed.end(), s.damage.begin(), s.damage.end());
    s.sent = s.drawing;
    s.drawing = nullptr;
    s.damage.clear();
    ++m_commits;
}

} // namespace quillmere::wayland
