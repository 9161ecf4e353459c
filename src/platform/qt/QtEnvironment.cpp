#include "QtEnvironment.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QFileInfo>
#include <QScreen>
#include <QStringList>
#include <QVariantMap>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/XdgDataFolder.h"
#include "WaylandOverlay.h"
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
const char* const kOutputScales = "quillmereOutputScales";

// On Wayland the compositor has each output's windows drawn at that
// output's scale, and Qt follows it whatever it is told; a factor of one
// over that scale for each screen cancels it: one widget pixel is one pixel
// of the output. Returns each screen's scale by name, for desktopDpi.
QVariantMap cancelOutputScales()
{
    QVariantMap scales;
    QStringList factors;
    for (const wayland::OutputScale& o : wayland::outputScales()) {
        const QString name = QString::fromStdString(o.name);
        scales.insert(name, o.scale);
        factors << QStringLiteral("%1=%2").arg(name).arg(1.0 / o.scale);
    }
    if (factors.isEmpty())
        return scales;
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "1");
    qputenv("QT_SCREEN_SCALE_FACTORS", factors.join(QLatin1Char(';')).toUtf8());
    return scales;
}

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

std::optional<AppEnvironment> prepareEnvironment(const char* program, bool screenPixels, const char* needsX11)
{
    if (!chooseDisplay(program, needsX11))
        return std::nullopt;
    noBusLauncherWithoutABus();
    AppEnvironment environment;
    if (screenPixels)
        environment.desktopScale = takeOverScaling();
    if (screenPixels && qgetenv("QT_QPA_PLATFORM").startsWith("wayland")) {
        environment.outputScales = cancelOutputScales();
        useWaylandOverlay();
    }
    return environment;
}

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv, const char* program, bool screenPixels,
                                              const char* needsX11)
{
    const std::optional<AppEnvironment> environment = prepareEnvironment(program, screenPixels, needsX11);
    return environment ? makeApplication(argc, argv, *environment) : nullptr;
}

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv, const AppEnvironment& environment)
{
    auto app = std::make_unique<QApplication>(argc, argv);
    app->setProperty(kDesktopScale, environment.desktopScale);
    app->setProperty(kOutputScales, environment.outputScales);
    // A picture's colour profile that cannot be read is named once, in our
    // own words, by the saver; Qt's reader would say so again at each read.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.icc.warning=false"));
    return app;
}

double desktopDpi(const QScreen& screen)
{
    double scale = 1.0;
    QVariantMap outputScales;
    if (const QCoreApplication* app = QCoreApplication::instance()) {
        scale = app->property(kDesktopScale).toDouble();
        outputScales = app->property(kOutputScales).toMap();
    }
    if (!(scale > 0.0))
        scale = 1.0;
    // Text on a Wayland output is as large as the output's scale makes the
    // desktop's 96 dpi.
    if (const auto it = outputScales.constFind(screen.name()); it != outputScales.constEnd())
        return 96.0 * it->toDouble() * scale;
    return screen.logicalDotsPerInchY() * scale;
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
