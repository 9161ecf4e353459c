/*
 * Chooses a painter for a widget's native window by the platform Qt runs on, and turns off Qt's
 * painting of the widget only once that painter exists. A refusal at any step returns null with
 * the widget's attributes untouched, so Qt can go on painting it. A separate helper turns Qt's
 * regions into the painter's rectangles.
 */
#include "StraightPainting.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <qpa/qplatformnativeinterface.h>

#include "QtEnvironment.h"
#include "platform/wayland/SurfacePainter.h"
#include "platform/x11/WindowPainter.h"

namespace quillmere {

namespace {

std::unique_ptr<StraightPainter> surfacePainter(QWidget& window, QWindow& handle)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native)
        return nullptr;
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration(QByteArrayLiteral("wl_display")));
    auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow(QByteArrayLiteral("surface"), &handle));
    return wayland::SurfacePainter::create(display, surface, window.width(), window.height());
}

} // namespace

std::unique_ptr<StraightPainter> paintStraightIn(QWidget& window, StraightOn on)
{
    if (qEnvironmentVariable("QUILLMERE_PRESENT") == QLatin1String("qt"))
        return nullptr;
    QWindow* handle = window.windowHandle();
    // No handle means there is no native window yet. The ratio must be 1.0 because Qt measures
    // widgets in logical pixels: at 1.5 a widget 800 wide covers 1200 device pixels, and widget
    // sizes and regions would no longer match the buffer.
    if (!handle || handle->devicePixelRatio() != 1.0)
        return nullptr;
    std::unique_ptr<StraightPainter> painter;
    if (onWayland()) {
        // With StraightOn::X11 the painter stays null on Wayland, which ends in the null return
        // below.
        if (on == StraightOn::X11OrWayland)
            painter = surfacePainter(window, *handle);
    } else if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->connection()) {
        painter = x11::WindowPainter::create(x11->connection(), static_cast<std::uint32_t>(window.winId()));
    }
    if (!painter)
        return nullptr;
    window.setAutoFillBackground(false);
    window.setAttribute(Qt::WA_NoSystemBackground);
    window.setAttribute(Qt::WA_OpaquePaintEvent);
    window.setAttribute(Qt::WA_PaintOnScreen);
    return painter;
}

std::vector<StraightPainter::Rect> rectsOf(const QRegion& region)
{
    std::vector<StraightPainter::Rect> out;
    out.reserve(static_cast<std::size_t>(region.rectCount()));
    for (const QRect& r : region)
        out.push_back({r.x(), r.y(), r.width(), r.height()});
    return out;
}

} // namespace quillmere
