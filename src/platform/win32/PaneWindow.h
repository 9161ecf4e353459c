// EveryMonitor's pane on Windows: the cover over one monitor beside the
// primary, showing a picture of its own through its own PicView. The saver
// window makes the native window and handles its messages; frmMain decides
// what the pane shows and where.
#pragma once

#include <windows.h>

#include "CaptionPaint.h"
#include "PicView.h"
#include "saver/PictureSurface.h"
#include "saver/SaverHost.h"

namespace quillmere::win32 {

class PaneWindow final : public PictureHost, public PictureSurface {
public:
    // `onScreen` is the saver's: nothing is drawn before it shows.
    // `font` is the saver's date line font, for the caption.
    PaneWindow(HWND window, const RECT& monitor, const bool& onScreen, const HFONT& font)
        : m_window(window), m_monitor(monitor), m_onScreen(onScreen), m_caption(font)
    {
    }
    void setMonitor(const RECT& monitor) { m_monitor = monitor; }
    PicView& view() { return m_view; }
    const CaptionPaint& caption() const { return m_caption; }

    // PictureHost
    PictureSurface& surface() override { return *this; }
    std::optional<LoadedPicture> loadPicture(const std::string& path, long long maxPixels, const FitRule& fit,
                                           std::string* error) override
    {
        return m_view.load(path, maxPixels, fit, error);
    }
    void preparePicture(const std::string& path, long long maxPixels, const FitRule& fit) override
    {
        m_view.prepare(path, maxPixels, fit);
    }
    void placePic(int left, int top, int width, int height) override { m_view.place(m_window, left, top, width, height); }
    int screenWidth() const override { return m_monitor.right - m_monitor.left; }
    int screenHeight() const override { return m_monitor.bottom - m_monitor.top; }
    void setCaption(const CaptionStrip& caption) override { m_caption.set(m_window, caption); }
    int textWidth(const std::string& text) const override { return m_caption.textWidth(text); }

    // PictureSurface
    double picInnerWidth() const override { return m_view.innerWidth(); }
    double picInnerHeight() const override { return m_view.innerHeight(); }
    bool readPicture(Pixel* dst, int width, int height) override { return m_view.read(dst, width, height); }
    bool takePicture(std::vector<Pixel>& buffer, int width, int height) override
    {
        return m_view.take(buffer, width, height);
    }
    void discardPixels(std::vector<Pixel> pixels) override { m_view.discard(std::move(pixels)); }
    void showBuffer(const Pixel* src, int width, int height, std::span<const Region> changed) override
    {
        m_view.show(m_window, src, width, height, changed, m_onScreen, {m_caption.keep()});
    }

private:
    HWND m_window;
    RECT m_monitor;
    const bool& m_onScreen;
    PicView m_view;
    CaptionPaint m_caption;
};

} // namespace quillmere::win32
