// Puts the ripple engine's buffers on the screen. The buffer last shown is
// wrapped where it lies (no copy, no conversion). On an X server whose
// default pixels are the buffers' own, the saver window is drawn straight
// into: each frame's changed rows go out through a small shared staging area,
// exposes are painted here (background, picture, date strip), and no
// screen-sized backing store exists at all. Elsewhere (another pixel format,
// another platform, QUILLMERE_PRESENT=qt) Qt paints Pic and the strip as any
// widget, with the frames' rows copied straight into its backing store.
#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QTimer>

#include <memory>
#include <span>
#include <vector>

#include "base/Pixel.h"
#include "saver/BlurFill.h"

class QPainter;
class QWidget;

namespace quillmere {

class FrameStats;
class StraightPainter;
namespace x11 {
class RequestFence;
} // namespace x11

class FramePresenter {
public:
    // Frames go to `pic`; `strip` (the date strip) lies over it and keeps its
    // own pixels, `stripImage` (kept up to date by the caller).
    FramePresenter(QWidget& pic, QWidget& strip, const QImage& stripImage, FrameStats& stats);
    // One more strip over Pic with pixels of its own (the caption).
    void addStrip(QWidget& strip, const QImage& stripImage) { m_strips.push_back({&strip, &stripImage}); }
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // Once the top-level window exists: decides whether it is drawn straight
    // into. When it is, the window must not let Qt paint it (see direct()).
    void attach();
    bool direct() const { return m_painter != nullptr; }

    void setBackground(QColor color) { m_background = color; }
    // The picture's blurred fill (the window's size, bottom row first) in
    // place of the background colour around Pic; empty: the colour. It
    // reaches the screen over the frames after the one that shows the new
    // picture. Gives back the fill it replaces, for the caller to free.
    FillImage setFill(FillImage fill);
    // Qt's way: paints `region` of the window's background (its
    // coordinates) with the fill, when there is one for the window's size.
    void paintBackground(QPainter& p, const QRegion& region);

    // PictureSurface::showBuffer; nothing reaches the screen before the
    // window is shown (`onScreen`).
    void show(const Pixel* src, int width, int height, std::span<const Region> changed, bool onScreen);
    // Qt's way: paints `region` of Pic (Pic's paint event) with `p`.
    void paint(QPainter& p, const QRegion& region, bool onScreen);
    // The direct way: paints `region` of the top-level window (its
    // coordinates) with whatever lies there.
    void expose(const QRegion& region);
    // A strip changed its pixels, or left `before` (window coordinates).
    void stripChanged(const QRect& before = QRect());

private:
    bool presentThroughStore(const QRegion& dirty);
    // The straight painter's frame to the screen, now or once it is taken.
    void flush();
    void putPicture(const QRegion& region);
    // The part of `out` this frame puts; the rest waits for the next.
    QRegion withinFrameBudget(const QRegion& out);
    // The top rows of `out` that hold at most `budget` pixels; the rest in `later`.
    static QRegion topRowsWithin(const QRegion& out, long long budget, QRegion& later);
    // The window's background around Pic and the strip (direct way): the
    // fill where there is one for the window's size, else the colour.
    void putBackground(const QRegion& region);
    bool fillFits() const;
    // Where the strips that show lie, in window coordinates.
    QRegion stripRegion() const;
    // Pic's picture went to the screen (counted; the first one timed).
    void pictureShown();

    QWidget& m_pic;
    struct Strip {
        QWidget* widget;
        const QImage* image;
    };
    std::vector<Strip> m_strips;
    FrameStats& m_stats;
    QColor m_background = Qt::black;
    QImage m_shown; // wraps the buffer last shown (bottom row first)
    // What a frame may put: 16 MiB, about 5 ms of both this process's and
    // the server's copying on this kind of machine.
    static constexpr long long kFramePixels = 4 << 20;
    // What of a new fill a frame may put beside its picture: 2 MiB. The fill
    // is no part of the animation, and a screen of it at once would hold up
    // the frame that shows the new picture; in bands over a few frames it
    // costs each no more than the rings do.
    static constexpr long long kFillFramePixels = 1 << 19;
    QRegion m_pending; // window pixels still to be put (direct way)
    FillImage m_fill;
    bool m_fillChanged = false; // the background waits for the next frame
    QRegion m_backPending;      // background still to be put, after the picture
    std::unique_ptr<StraightPainter> m_painter;
    QTimer m_flushAgain;
    std::unique_ptr<x11::RequestFence> m_fence;
    bool m_directFrames = true;
    bool m_painted = false; // Qt painted the window once: its backing store is sized
    bool m_firstPictureNoted = false;
};

} // namespace quillmere
