#include "QtEnvironment.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QFileInfo>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/XdgDataFolder.h"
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

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv, const char* program, bool screenPixels)
{
    if (x11::rootWindow() == 0) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "%s: cannot open the X display \"%s\"\n", program, name ? name : "");
        return nullptr;
    }
    noBusLauncherWithoutABus();
    const double scale = screenPixels ? takeOverScaling() : 1.0;
    auto app = std::make_unique<QApplication>(argc, argv);
    app->setProperty(kDesktopScale, scale);
    // A picture's colour profile that cannot be read is named once, in our
    // own words, by the saver; Qt's reader would say so again at each read.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.icc.warning=false"));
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

} // namespace quillmere
