// The executable's entry: hands the command line to the core's Main with the
// platform answers and the Qt mode starts. A QApplication is only made for
// modes that show a window.
#include <QApplication>

#include <cstdio>
#include <memory>
#include <vector>

#include "IdleWatcherStart.h"
#include "ModeStarts.h"
#include "QtEnvironment.h"
#include "platform/posix/InstanceLock.h"
#include "platform/wayland/WaylandDisplay.h"
#include "platform/x11/X11Windows.h"
#include "idle/AutostartEntry.h"
#include "startup/CommandLine.h"
#include "startup/Main.h"

namespace {

class QtStartupHost : public quillmere::StartupHost {
public:
    QtStartupHost(int& argc, char** argv, bool othersRunning) : m_argc(argc), m_argv(argv), m_others(othersRunning) {}

    bool displayPropertiesOpen() override { return quillmere::x11::topLevelWindowTitled("Display Properties"); }
    bool anotherInstanceRunning() override
    {
        // Asked only when the answer refuses the start. Without an X server
        // the exception for an open "Display Properties" cannot be seen.
        if (m_others && !quillmere::wayland::displayName().empty() && quillmere::x11::rootWindow() == 0)
            std::fputs("quillmere: another Quillmere is running; the exception for an open \"Display Properties\" "
                       "needs X11 window titles, which Wayland does not show\n",
                       stderr);
        return m_others;
    }

    int startSaver() override
    {
        // The first picture decodes (and fontconfig loads) while Qt starts:
        // every variable Qt reads is set before those threads run.
        const auto environment = quillmere::prepareEnvironment("quillmere", true);
        if (!environment)
            return 1;
        quillmere::PictureDecoder firstPicture = quillmere::startSaverEarly();
        m_app = quillmere::makeApplication(m_argc, m_argv, *environment);
        return quillmere::runSaver(*m_app, std::move(firstPicture));
    }
    // The host's window is an X11 window, under XWayland too.
    int startPreview(std::int64_t parent) override
    {
        return app(false, "the preview (/p) needs an X11 host window") ? quillmere::runPreview(*m_app, parent) : 1;
    }
    int startConfig() override { return app() ? quillmere::runConfig(*m_app) : 1; }
    // There is no system password dialog to hand over to here: the mode ends.
    int startPassword() override { return 0; }

private:
    // The saver works in the screen's own pixels; the dialog and the preview
    // scale with the desktop as Qt does.
    QApplication* app(bool screenPixels = false, const char* needsX11 = nullptr)
    {
        if (!m_app)
            m_app = quillmere::makeApplication(m_argc, m_argv, "quillmere", screenPixels, needsX11);
        return m_app.get();
    }

    int& m_argc;
    char** m_argv;
    bool m_others;
    std::unique_ptr<QApplication> m_app;
};

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    // Answered before anything else: no lock is taken and no display needed.
    switch (quillmere::infoRequest(args)) {
    case quillmere::InfoRequest::Help:
        std::fputs(quillmere::usageText("quillmere").c_str(), stdout);
        return 0;
    case quillmere::InfoRequest::Version:
        std::fputs(quillmere::versionText("quillmere").c_str(), stdout);
        return 0;
    case quillmere::InfoRequest::None:
        break;
    }
    // The idle watcher is no instance of the saver: it must not keep the
    // saver it starts from starting.
    if (const quillmere::IdleRequest idle = quillmere::idleRequest(args); idle.asked) {
        if (!idle.error.empty()) {
            std::fprintf(stderr, "quillmere: %s\n", idle.error.c_str());
            return 2;
        }
        return quillmere::runIdleWatcher(argc, argv, idle.seconds);
    }
    // Every process of ours registers for its lifetime, whatever its mode, so
    // a later "/s" can tell that an instance is running.
    quillmere::InstanceLock lock(quillmere::InstanceLock::defaultPath());
    const bool others = lock.registerAndCheckOthers();

    // Qt would consume options such as -display; our command line is ours alone.
    static char* qtArgv[] = {argv[0], nullptr};
    static int qtArgc = 1;
    QtStartupHost host(qtArgc, qtArgv, others);
    return quillmere::Main(quillmere::commandText(args), host);
}
