// The XScreenSaver display-mode entry point (quillmere-xscreensaver): the
// full saver drawn inside the window XScreenSaver names, or on the root
// window. The daemon owns input and locking and ends the mode with SIGTERM,
// so there is no exit handling here and no second-instance rule.
#include <QApplication>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "ModeStarts.h"
#include "QtEnvironment.h"
#include "startup/XScreenSaverArgs.h"

int main(int argc, char** argv)
{
    // A parent may have started us with SIGTERM ignored; the daemon relies
    // on it ending the mode at once.
    std::signal(SIGTERM, SIG_DFL);

    const std::string program = "quillmere-xscreensaver";
    std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<std::string> env;
    if (const char* v = std::getenv("XSCREENSAVER_WINDOW"))
        env = std::string(v);
    const quillmere::XScreenSaverTarget target = quillmere::xscreensaverTarget(args, env);
    for (const auto& a : target.ignored)
        std::cerr << program << ": ignoring unknown option \"" << a << "\"\n";
    switch (target.kind) {
    case quillmere::XScreenSaverTarget::Kind::Help:
        std::cout << quillmere::xscreensaverUsage(program);
        return 0;
    case quillmere::XScreenSaverTarget::Kind::Error:
        std::cerr << program << ": " << target.message << "\n" << quillmere::xscreensaverUsage(program);
        return 2;
    case quillmere::XScreenSaverTarget::Kind::Window:
    case quillmere::XScreenSaverTarget::Kind::Root:
        break;
    }

    // Qt would consume options such as -display; the command line is ours.
    static char* qtArgv[] = {argv[0], nullptr};
    static int qtArgc = 1;
    // Pictures pixel for pixel, whatever the desktop's scale.
    const auto app = quillmere::makeApplication(qtArgc, qtArgv, program.c_str(), true,
                                                "the XScreenSaver display mode is X11 only");
    if (!app)
        return 1;
    return quillmere::runXScreenSaver(*app, target.kind == quillmere::XScreenSaverTarget::Kind::Root ? 0 : target.window);
}
