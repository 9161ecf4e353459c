#include "WindowPainter.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace quillmere::x11 {

namespace {

// The visual `id` and its depth, on any of the server's screens.
const xcb_visualtype_t* findVisual(const xcb_setup_t& setup, xcb_visualid_t id, std::uint8_t* depth)
{
    for (auto s = xcb_setup_roots_iterator(&setup); s.rem; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == id) {
                    *depth = d.data->depth;
                    return v.data;
                }
    return nullptr;
}

// Whether pixels of `depth` travel as 32-bit little-endian words, as the
// engine's buffers hold them.
bool takesOurWords(const xcb_setup_t& setup, std::uint8_t depth)
{
    if (setup.image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    for (auto f = xcb_setup_pixmap_formats_iterator(&setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth)
            return f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
    return false;
}

} // namespace

std::unique_ptr<WindowPainter> WindowPainter::create(xcb_connection_t* connection, std::uint32_t window,
                                                     Staging staging)
{
    if (connection == nullptr || window == 0 || xcb_connection_has_error(connection))
        return nullptr;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    if (attributes == nullptr)
        return nullptr;
    const xcb_visualid_t visualId = attributes->visual;
    std::free(attributes);
    const xcb_setup_t* setup = xcb_get_setup(connection);
    std::uint8_t depth = 0;
    const xcb_visualtype_t* visual = findVisual(*setup, visualId, &depth);
    if (visual == nullptr || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR || visual->red_mask != 0xff0000 ||
        visual->green_mask != 0x00ff00 || visual->blue_mask != 0x0000ff || (depth != 24 && depth != 32) ||
        !takesOurWords(*setup, depth))
        return nullptr;
    return std::unique_ptr<WindowPainter>(new WindowPainter(connection, window, depth, staging));
}

WindowPainter::WindowPainter(xcb_connection_t* connection, std::uint32_t window, std::uint8_t depth,
                             Staging staging)
    : m_connection(connection), m_depth(depth), m_partBytes(std::max<std::size_t>(staging.partBytes, 4096)),
      m_wantShared(staging.sharedMemory),
      m_window(window), m_fences{RequestFence(connection), RequestFence(connection), RequestFence(connection),
                                 RequestFence(connection)}
{
    // With big requests the limit is far above a staging part; without, a
    // put carries at most 256 KiB.
    m_maxRequestBytes = static_cast<std::size_t>(xcb_get_maximum_request_length(connection)) * 4;
    m_gc = xcb_generate_id(connection);
    // No exposure events for our own copies; children (windows of their
    // own) are never drawn over.
    const std::uint32_t values[] = {0};
    xcb_create_gc(connection, m_gc, window, XCB_GC_GRAPHICS_EXPOSURES, values);
}

WindowPainter::~WindowPainter()
{
    if (xcb_connection_has_error(m_connection) == 0) {
        if (m_gc != 0)
            xcb_free_gc(m_connection, m_gc);
        if (m_shmSegment != 0)
            xcb_shm_detach(m_connection, m_shmSegment);
        // The server must be done with the segment before it goes.
        for (RequestFence& fence : m_fences)
            fence.wait();
        xcb_flush(m_connection);
    }
    if (m_shared != nullptr)
        shmdt(m_shared);
}

void WindowPainter::makeStaging()
{
    m_staged = true;
    if (!m_wantShared || !attachSharedMemory())
        m_plain.resize(m_partBytes);
}

bool WindowPainter::attachSharedMemory()
{
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(m_connection, &xcb_shm_id);
    if (ext == nullptr || !ext->present)
        return false;
    const int id = shmget(IPC_PRIVATE, m_partBytes * kParts, IPC_CREAT | 0600);
    if (id < 0)
        return false;
    void* address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    const std::uint32_t segment = xcb_generate_id(m_connection);
    // A server on another machine cannot attach: it answers with an error.
    xcb_generic_error_t* error =
        xcb_request_check(m_connection, xcb_shm_attach_checked(m_connection, segment, static_cast<std::uint32_t>(id), 1));
    // Attached (or not), the segment is only marked: it goes when the last
    // process lets go of it, even if this one is killed.
    shmctl(id, IPC_RMID, nullptr);
    if (error != nullptr) {
        std::free(error);
        shmdt(address);
        return false;
    }
    m_shared = static_cast<std::uint8_t*>(address);
    m_shmSegment = segment;
    return true;
}

void WindowPainter::fill(std::span<const Rect> rects, std::uint32_t rgb)
{
    if (m_gc == 0)
        return;
    if (!m_foregroundSet || m_foreground != rgb) {
        const std::uint32_t values[] = {rgb};
        xcb_change_gc(m_connection, m_gc, XCB_GC_FOREGROUND, values);
        m_foreground = rgb;
        m_foregroundSet = true;
    }
    std::vector<xcb_rectangle_t> boxes;
    boxes.reserve(rects.size());
    for (const Rect& r : rects)
        if (r.width > 0 && r.height > 0)
            boxes.push_back(xcb_rectangle_t{static_cast<std::int16_t>(r.x), static_cast<std::int16_t>(r.y),
                                            static_cast<std::uint16_t>(r.width), static_cast<std::uint16_t>(r.height)});
    if (!boxes.empty())
        xcb_poly_fill_rectangle(m_connection, m_window, m_gc, static_cast<std::uint32_t>(boxes.size()), boxes.data());
    flush();
}

std::uint8_t* WindowPainter::reserve(std::size_t bytes)
{
    if (m_used + bytes > m_partBytes) {
        if (m_shared != nullptr) {
            // Everything put from this part so far comes before the fence;
            // the next part is written once the server is past its own.
            m_fences[m_part].mark();
            m_part = (m_part + 1) % kParts;
            m_fences[m_part].wait();
        }
        // Plain memory is copied into the request as it is sent: free at once.
        m_used = 0;
    }
    std::uint8_t* at = m_shared != nullptr ? m_shared + static_cast<std::size_t>(m_part) * m_partBytes + m_used
                                           : m_plain.data() + m_used;
    m_used += bytes;
    return at;
}

void WindowPainter::putRows(const Image& image, int srcX, int srcY, int width, int rows, int dstX, int dstY)
{
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const std::size_t bytes = rowBytes * static_cast<std::size_t>(rows);
    std::uint8_t* staged = reserve(bytes);
    const std::size_t offset = static_cast<std::size_t>(staged - (m_shared != nullptr ? m_shared : m_plain.data()));
    for (int y = 0; y < rows; ++y)
        std::memcpy(staged + static_cast<std::size_t>(y) * rowBytes,
                    image.firstRow + static_cast<std::ptrdiff_t>(srcY + y) * image.stride +
                        static_cast<std::ptrdiff_t>(srcX) * 4,
                    rowBytes);
    const auto w = static_cast<std::uint16_t>(width);
    const auto h = static_cast<std::uint16_t>(rows);
    const auto x = static_cast<std::int16_t>(dstX);
    const auto yy = static_cast<std::int16_t>(dstY);
    if (m_shared != nullptr)
        xcb_shm_put_image(m_connection, m_window, m_gc, w, h, 0, 0, w, h, x, yy, m_depth, XCB_IMAGE_FORMAT_Z_PIXMAP,
                          0, m_shmSegment, static_cast<std::uint32_t>(offset));
    else
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, m_gc, w, h, x, yy, 0, m_depth,
                      static_cast<std::uint32_t>(bytes), staged);
}

void WindowPainter::put(const Image& image, int atX, int atY, std::span<const Rect> rects)
{
    if (m_gc == 0 || image.firstRow == nullptr)
        return;
    if (!m_staged)
        makeStaging();
    // The most rows one put may carry: a staging part, and one request.
    std::size_t limit = m_partBytes;
    if (m_shared == nullptr && m_maxRequestBytes > 64)
        limit = std::min(limit, m_maxRequestBytes - 64);
    for (const Rect& r : rects) {
        // Clipped to the image.
        const int x0 = std::max(r.x, atX), x1 = std::min(r.x + r.width, atX + image.width);
        const int y0 = std::max(r.y, atY), y1 = std::min(r.y + r.height, atY + image.height);
        if (x1 <= x0 || y1 <= y0)
            continue;
        const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * 4;
        if (rowBytes > limit)
            continue; // wider than a staging part: never for a screen
        const int chunk = static_cast<int>(std::min<std::size_t>(limit / rowBytes, static_cast<std::size_t>(y1 - y0)));
        for (int y = y0; y < y1; y += chunk) {
            const int rows = std::min(chunk, y1 - y);
            putRows(image, x0 - atX, y - atY, x1 - x0, rows, x0, y);
        }
    }
    flush();
}

void WindowPainter::flush()
{
    // The next frame's rows follow these in the same part: the server reads
    // them in order, and never where this process writes next.
    xcb_flush(m_connection);
}

} // namespace quillmere::x11
