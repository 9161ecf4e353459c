// Pic and PicBack of one window on Windows: the picture held (read ahead on
// a worker, decoded by WIC), where Pic lies in the window's client area, and
// the frames drawn there from the core's bottom-up 32-bit buffer, only the
// changed regions. The saver window has one, each EveryMonitor pane another.
// Holds no rule: where Pic goes and what it shows are frmMain's.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "PictureWorker.h"
#include "WicPicture.h"
#include "saver/SaverHost.h"

namespace quillmere::win32 {

class PicView {
public:
    std::optional<LoadedPicture> load(const std::string& path, long long maxPixels, const FitRule& fit,
                                    std::string* error);
    void prepare(const std::string& path, long long maxPixels, const FitRule& fit)
    {
        m_worker.prepare(path, maxPixels, fit);
    }
    // PictureSurface::discardPixels: freed on the worker.
    void discard(std::vector<Pixel> pixels) { m_worker.discard(std::move(pixels)); }
    bool read(Pixel* dst, int width, int height) { return readAndLetGo(m_picBack, dst, width, height); }
    bool take(std::vector<Pixel>& buffer, int width, int height) { return m_picBack.take(buffer, width, height); }
    // PicBack::takeNote of the picture last loaded.
    std::optional<std::string> takeNote() { return m_picBack.takeNote(); }

    // Moves Pic in `window`; what it left is painted again, and where it now
    // lies when only its place changed.
    void place(HWND window, int left, int top, int width, int height);
    const RECT& rect() const { return m_pic; }
    double innerWidth() const { return m_pic.right - m_pic.left; }
    double innerHeight() const { return m_pic.bottom - m_pic.top; }

    // PictureSurface::showBuffer: draws the changed regions into `window` at
    // once (when it is on the screen), leaving out `keep` (the date strip and
    // the caption, those that show).
    void show(HWND window, const Pixel* src, int width, int height, std::span<const Region> changed, bool onScreen,
              std::initializer_list<const RECT*> keep);
    // WM_PAINT's part: `area` of the client area, the background around Pic
    // (the picture's blurred fill when it has one for the client's size, else
    // `background`) and the picture (black until a buffer was shown).
    void paint(HDC dc, const RECT& area, HBRUSH background);

private:
    void drawRegions(HDC dc, std::span<const Region> regions);
    static BITMAPINFO headerFor(int width, int height);

    WicPictureCodec m_codec;
    PicBack m_picBack;
    // The next picture, read ahead while the rings go on.
    PictureWorker m_worker;
    RECT m_pic{}; // Pic, in the window's client pixels
    // The buffer last shown, bottom row first, with its bitmap header.
    const Pixel* m_shown = nullptr;
    int m_shownW = 0, m_shownH = 0;
    BITMAPINFO m_info{};
    // The picture's fill (bottom row first), taken with it from PicBack.
    FillImage m_fill;
    // A fill came or went with the last picture: its whole background is
    // painted again once Pic is placed, a band a frame from the frame after
    // the one that shows the picture (a screen of it at once would hold that
    // frame up), 2 MiB a band. The next band's top row; -1 none.
    bool m_fillChanged = false;
    int m_fillBand = -1;
    bool m_fillBandWaits = false;
    static constexpr long long kFillBandPixels = 1 << 19;
    void invalidateFillBand(HWND window);
};

} // namespace quillmere::win32
