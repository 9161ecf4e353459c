/*
 * Decides whether a widget's native window can be drawn on directly through X11, and if so
 * switches Qt's own painting of it off.
 */
#include "StraightPainting.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

namespace quillmere {

std::unique_ptr<x11::WindowPainter> paintStraightIn(QWidget& window)
{
    if (qEnvironmentVariable("QUILLMERE_PRESENT") == QLatin1String("qt"))
        return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    QWindow* handle = window.windowHandle();
    // With scaling, Qt's coordinates are not native pixels: at a ratio of 2, a width of 100 covers
    // 200.
    if (!x11 || !x11->connection() || !handle || handle->devicePixelRatio() != 1.0)
        return nullptr;
    auto painter = x11::WindowPainter::create(x11->connection(), static_cast<std::uint32_t>(window.winId()));
    if (!painter)
        return nullptr;
    // Changed only once a painter exists, so after a null return Qt still paints the window as
    // usual.
    window.setAutoFillBackground(false);
    window.setAttribute(Qt::WA_NoSystemBackground);
    window.setAttribute(Qt::WA_OpaquePaintEvent);
    window.setAttribute(Qt::WA_PaintOnScreen);
    return painter;
}

std::vector<x11::WindowPainter::Rect> rectsOf(const QRegion& region)
{
    std::vector<x11::WindowPainter::Rect> out;
    out.reserve(static_cast<std::size_t>(region.rectCount()));
    for (const QRect& r : region)
        out.push_back({r.x(), r.y(), r.width(), r.height()});
    return out;
}

} // namespace quillmere
