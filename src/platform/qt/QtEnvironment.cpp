#include "QtEnvironment.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/XdgDataFolder.h"
#include "platform/wayland/WaylandDisplay.h"
#include "platform/x11/X11Windows.h"

namespace quillmere {

namespace {
std::string executableDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath().toStdString();
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    buf[n] = '\0';
    return QFileInfo(QString::fromLocal8Bit(buf)).absolutePath().toStdString();
}

// With no session bus to find, libdbus would fork a bus launcher from Qt's
// D-Bus thread the first time a window is shown (the accessibility bridge
// asks for the bus). That fork happens while our other threads are decoding
// pictures and loading the sound font; a child forked in that state can hang
// on a lock it inherited, and the window then never appears. Where the bus
// libdbus would look for is absent, we tell it there is none.
void noBusLauncherWithoutABus()
{
    if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); bus && *bus)
        return;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
        struct stat st {};
        const std::string bus = std::string(run) + "/bus";
        if (::stat(bus.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
            return;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}
const char* const kDesktopScale = "quillmereDesktopScale";

// The scale the user asked Qt for (QT_SCALE_FACTOR), then Qt's own scaling
// off: the process works in the screen's pixels.
double takeOverScaling()
{
    bool ok = false;
    double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    if (!ok || !(scale > 0.0) || scale > 16.0)
        scale = 1.0;
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    return scale;
}
} // namespace

namespace {
// Chooses the display server before Qt starts, and says so in
// QT_QPA_PLATFORM: Qt would abort where it cannot connect, and left to
// itself it takes X11 even where a compositor runs. A platform the user
// named stays his choice ("xcb" keeps X11 under XWayland).
bool chooseDisplay(const char* program, const char* needsX11)
{
    const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
    const bool askedWayland = asked.startsWith("wayland");
    const bool askedX11 = asked.isEmpty() || asked.startsWith("xcb");
    if (!needsX11 && (asked.isEmpty() || askedWayland)) {
        if (wayland::displayAvailable()) {
            if (asked.isEmpty())
                qputenv("QT_QPA_PLATFORM", "wayland");
            return true;
        }
        if (askedWayland) {
            std::fprintf(stderr, "%s: cannot open the Wayland display \"%s\"\n", program,
                         wayland::displayName().c_str());
            return false;
        }
    }
    if (x11::rootWindow() == 0) {
        const char* name = std::getenv("DISPLAY");
        const std::string wl = wayland::displayName();
        if (needsX11)
            std::fprintf(stderr, "%s: %s: cannot open the X display \"%s\"%s\n", program, needsX11,
                         name ? name : "", wl.empty() ? "" : " (a Wayland display cannot)");
        else if (!wl.empty())
            std::fprintf(stderr, "%s: cannot open the Wayland display \"%s\" nor the X display \"%s\"\n",
                         program, wl.c_str(), name ? name : "");
        else
            std::fprintf(stderr, "%s: cannot open the X display \"%s\"\n", program, name ? name : "");
        return false;
    }
    if (askedX11 || askedWayland)
        qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}
} // namespace

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv, const char* program, bool screenPixels,
                                              const char* needsX11)
{
    if (!chooseDisplay(program, needsX11))
        return nullptr;
    noBusLauncherWithoutABus();
    const double scale = screenPixels ? takeOverScaling() : 1.0;
    auto app = std::make_unique<QApplication>(argc, argv);
    app->setProperty(kDesktopScale, scale);
    return app;
}

double desktopDpi(const QScreen& screen)
{
    double scale = 1.0;
    if (const QCoreApplication* app = QCoreApplication::instance())
        scale = app->property(kDesktopScale).toDouble();
    return screen.logicalDotsPerInchY() * (scale > 0.0 ? scale : 1.0);
}

DataFolder qtDataFolder()
{
    return resolveXdgDataFolder(
        [](const char* name) -> std::optional<std::string> {
            if (const char* v = std::getenv(name))
                return std::string(v);
            return std::nullopt;
        },
        executableDir());
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace quillmere
