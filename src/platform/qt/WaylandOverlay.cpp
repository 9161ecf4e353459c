#include "WaylandOverlay.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QtGlobal>
#include <QPlatformSurfaceEvent>
#include <QScreen>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <cstdio>
#include <memory>

#include "platform/wayland/LayerShell.h"

namespace quillmere {

namespace {

// Qt reads this once, as its Wayland platform starts; a name no shell
// plugin has leaves every window of this process without a role.
const char* const kShellVariable = "QT_WAYLAND_SHELL_INTEGRATION";
const char* const kNoShell = "quillmere-overlay";

// Holds a window's overlay surface while Qt's surface lives: Qt destroys
// its surface when the window is hidden, and the role goes first.
class Overlay : public QObject {
public:
    Overlay(QWindow* window, std::unique_ptr<wayland::OverlaySurface> surface)
        : QObject(window), m_surface(std::move(surface))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        const bool surfaceGoes =
            e->type() == QEvent::Hide ||
            (e->type() == QEvent::PlatformSurface &&
             static_cast<QPlatformSurfaceEvent*>(e)->surfaceEventType() ==
                 QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed);
        if (surfaceGoes) {
            m_surface.reset();
            deleteLater();
        }
        return false;
    }

private:
    std::unique_ptr<wayland::OverlaySurface> m_surface;
};

QtMessageHandler g_nextHandler = nullptr;

// Qt says, three lines long, that it found no shell by that name: true, and
// meant, so not said to the user.
void quietAboutNoShell(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool aboutNoShell = context.category && qstrcmp(context.category, "qt.qpa.wayland") == 0 &&
                              (message.contains(QLatin1String(kNoShell)) ||
                               message == QLatin1String("Loading shell integration failed."));
    if (aboutNoShell)
        return;
    if (g_nextHandler)
        g_nextHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

bool useWaylandOverlay()
{
    if (qEnvironmentVariableIsSet(kShellVariable) || !wayland::compositorHasLayerShell())
        return false;
    qputenv(kShellVariable, kNoShell);
    g_nextHandler = qInstallMessageHandler(quietAboutNoShell);
    return true;
}

bool onWaylandOverlay()
{
    return qgetenv(kShellVariable) == kNoShell && QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool coverWithOverlay(QWindow* window)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!window || !native)
        return false;
    static wayland::LayerShell shell(
        static_cast<wl_display*>(native->nativeResourceForIntegration(QByteArrayLiteral("wl_display"))));
    auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow(QByteArrayLiteral("surface"), window));
    auto* output = window->screen()
                       ? static_cast<wl_output*>(native->nativeResourceForScreen(QByteArrayLiteral("output"),
                                                                                  window->screen()))
                       : nullptr;
    std::unique_ptr<wayland::OverlaySurface> overlay = shell.cover(surface, output);
    if (!overlay) {
        std::fprintf(stderr, "quillmere: the compositor gave no overlay surface for the screen \"%s\"\n",
                     window->screen() ? qPrintable(window->screen()->name()) : "");
        return false;
    }
    new Overlay(window, std::move(overlay));
    return true;
}

} // namespace quillmere
