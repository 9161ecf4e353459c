#include "PicView.h"

#include <algorithm>
#include <utility>

namespace quillmere::win32 {

std::optional<LoadedPicture> PicView::load(const std::string& path, long long maxPixels, const FitRule& fit,
                                         std::string* error)
{
    // The one read (and fitted) ahead when it is this one, else read here
    // as it comes.
    std::optional<Picture> prepared = m_worker.take(path, maxPixels, fit, m_codec);
    std::optional<LoadedPicture> size =
        m_picBack.load(prepared ? std::move(*prepared) : readPictureFile(m_codec, path, maxPixels, fit), error);
    if (size) {
        // Without a fill before or now nothing more is painted than without
        // the option.
        FillImage fill = m_picBack.takeFill();
        m_fillChanged = m_fillChanged || !fill.empty() || !m_fill.empty();
        // The screen-sized fill it replaces is freed on the worker, as the
        // buffers are.
        m_worker.discard(std::exchange(m_fill, std::move(fill)).pixels);
    }
    return size;
}

BITMAPINFO PicView::headerFor(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height; // positive: bottom row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

void PicView::place(HWND window, int left, int top, int width, int height)
{
    const RECT old = m_pic;
    m_pic = RECT{left, top, left + width, top + height};
    // What Pic no longer covers shows the background again. Only that when
    // a new picture comes: it is put on the screen whole right after
    // (ShowOrigPic), and repainting its area as well would upload a
    // screen-sized picture a second time at every change. A Pic only moved
    // (its monitor changed) shows the last frame at its new place.
    // A new fill: all of the background, in bands (see show).
    if (std::exchange(m_fillChanged, false)) {
        m_fillBand = 0;
        m_fillBandWaits = true;
    }
    HRGN uncovered = CreateRectRgnIndirect(&old);
    HRGN now = CreateRectRgnIndirect(&m_pic);
    if (uncovered && now && CombineRgn(uncovered, uncovered, now, RGN_DIFF) != NULLREGION)
        InvalidateRgn(window, uncovered, FALSE);
    if (now)
        DeleteObject(now);
    if (uncovered)
        DeleteObject(uncovered);
    const bool moved = old.left != left || old.top != top;
    if (moved && old.right - old.left == width && old.bottom - old.top == height)
        InvalidateRect(window, &m_pic, FALSE);
}

void PicView::invalidateFillBand(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    const int w = client.right - client.left, h = client.bottom - client.top;
    if (w <= 0 || m_fillBand >= h) {
        m_fillBand = -1;
        return;
    }
    const int rows = static_cast<int>(std::max<long long>(1, kFillBandPixels / w));
    const RECT band{0, m_fillBand, w, std::min(h, m_fillBand + rows)};
    m_fillBand = band.bottom >= h ? -1 : band.bottom;
    HRGN region = CreateRectRgnIndirect(&band);
    HRGN pic = CreateRectRgnIndirect(&m_pic);
    if (region && pic && CombineRgn(region, region, pic, RGN_DIFF) != NULLREGION)
        InvalidateRgn(window, region, FALSE);
    if (pic)
        DeleteObject(pic);
    if (region)
        DeleteObject(region);
}

void PicView::paint(HDC dc, const RECT& area, HBRUSH background)
{
    HRGN around = CreateRectRgnIndirect(&area);
    HRGN pic = CreateRectRgnIndirect(&m_pic);
    CombineRgn(around, around, pic, RGN_DIFF);
    RECT client{};
    GetClientRect(WindowFromDC(dc), &client);
    if (!m_fill.empty() && m_fill.width == client.right - client.left && m_fill.height == client.bottom - client.top) {
        // The fill lies under the whole client area; only what Pic leaves shows.
        const BITMAPINFO info = headerFor(m_fill.width, m_fill.height);
        SelectClipRgn(dc, around);
        SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(m_fill.width), static_cast<DWORD>(m_fill.height), 0, 0, 0,
                          static_cast<UINT>(m_fill.height), m_fill.pixels.data(), &info, DIB_RGB_COLORS);
        SelectClipRgn(dc, nullptr);
    } else {
        FillRgn(dc, around, background);
    }
    DeleteObject(pic);
    DeleteObject(around);

    RECT part{};
    if (!IntersectRect(&part, &area, &m_pic))
        return;
    const int w = m_pic.right - m_pic.left, h = m_pic.bottom - m_pic.top;
    if (m_shown && m_shownW == w && m_shownH == h) {
        // Client rows top-down, buffer rows bottom-up.
        const Region r{part.left - m_pic.left, h - (part.bottom - m_pic.top), part.right - m_pic.left,
                       h - (part.top - m_pic.top)};
        drawRegions(dc, std::span(&r, 1));
    } else {
        FillRect(dc, &part, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
}

void PicView::drawRegions(HDC dc, std::span<const Region> regions)
{
    const int w = m_shownW, h = m_shownH;
    for (const Region& r : regions) {
        const int x0 = std::max(0, r.x0), x1 = std::min(w, r.x1);
        const int y0 = std::max(0, r.y0), y1 = std::min(h, r.y1);
        if (x1 <= x0 || y1 <= y0)
            continue;
        // The source rectangle of a bottom-up DIB is counted from its bottom
        // row, as the buffer's rows are.
        SetDIBitsToDevice(dc, m_pic.left + x0, m_pic.top + (h - y1), static_cast<DWORD>(x1 - x0),
                          static_cast<DWORD>(y1 - y0), x0, y0, 0, static_cast<UINT>(h), m_shown, &m_info,
                          DIB_RGB_COLORS);
    }
}

void PicView::show(HWND window, const Pixel* src, int width, int height, std::span<const Region> changed,
                   bool onScreen, std::initializer_list<const RECT*> keep)
{
    m_shown = src;
    m_shownW = width;
    m_shownH = height;
    m_info = headerFor(width, height);
    if (onScreen && m_fillBand >= 0 && !std::exchange(m_fillBandWaits, false))
        invalidateFillBand(window);
    if (!onScreen || width <= 0 || height <= 0)
        return;
    HDC dc = GetDC(window);
    if (!dc)
        return;
    for (const RECT* k : keep) {
        if (k)
            ExcludeClipRect(dc, k->left, k->top, k->right, k->bottom);
    }
    const Region all{0, 0, width, height};
    drawRegions(dc, changed.empty() ? std::span(&all, 1) : changed);
    ReleaseDC(window, dc);
    // Shown at once, as the engine expects: on the screen before the next
    // event runs.
    GdiFlush();
}

} // namespace quillmere::win32
