#include "ModeStarts.h"

#include <QApplication>

#include <iostream>

#include "ForeignWindowFollower.h"
#include "SaverWindow.h"
#include "platform/x11/X11Windows.h"

namespace quillmere {

int runXScreenSaver(QApplication& app, std::uint64_t window)
{
    const bool onRoot = window == 0;
    if (onRoot)
        window = x11::rootWindow();
    auto host = ForeignWindowFollower::open(window);
    if (!host) {
        std::cerr << "quillmere-xscreensaver: no window with the id " << window << " on this display\n";
        return 1;
    }

    // The daemon owns input and locking; the saver only draws, and plays
    // its music as the settings say.
    SaverWindow::Options options;
    options.embedInto = window;
    SaverWindow saver(std::move(options));
    // A child of the root window is a top-level window: keep a window
    // manager from framing and moving it.
    if (onRoot)
        saver.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    saver.load();
    saver.start();

    // The window we live in can go away without a SIGTERM (the daemon died,
    // a preview pane closed): the process ends with it. A new size is
    // covered at once; the picture keeps the place it was given at load.
    host->follow([&](x11::WindowSize size) {
        const QSize now(size.width, size.height);
        if (saver.size() != now)
            saver.setGeometry(QRect(QPoint(0, 0), now));
    });
    return app.exec();
}

} // namespace quillmere
