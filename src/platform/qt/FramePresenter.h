// Puts the ripple engine's buffers on the screen. The buffer last shown is
// wrapped where it lies (no copy, no conversion); each frame's changed rows go
// straight into the window's backing store and out to the X server, with a
// request fence so one frame's writes never overtake the server still reading
// the last. Qt's own paints of Pic (exposes) copy rows the same way.
#pragma once

#include <QImage>
#include <QRegion>

#include <memory>
#include <span>

#include "platform/Pixel.h"

class QPainter;
class QWidget;

namespace quillmere {

class FrameStats;
namespace x11 {
class RequestFence;
}

class FramePresenter {
public:
    // Frames go to `pic`; `above` (the date strip) lies over it and keeps its
    // own pixels.
    FramePresenter(QWidget& pic, QWidget& above, FrameStats& stats);
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // PictureSurface::showBuffer; nothing reaches the screen before the
    // window is shown (`onScreen`).
    void show(const Pixel* src, int width, int height, std::span<const Region> changed, bool onScreen);
    // Paints `region` of Pic (Pic's paint event) with `p`.
    void paint(QPainter& p, const QRegion& region, bool onScreen);

private:
    bool presentDirect(const QRegion& dirty);

    QWidget& m_pic;
    QWidget& m_above;
    FrameStats& m_stats;
    QImage m_shown; // wraps the buffer last shown (bottom row first)
    std::unique_ptr<x11::RequestFence> m_fence;
    bool m_directFrames = true;
    bool m_painted = false; // Qt painted the window once: its backing store is sized
};

} // namespace quillmere
