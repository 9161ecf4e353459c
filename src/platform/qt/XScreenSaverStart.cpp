#include "ModeStarts.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "SaverWindow.h"
#include "platform/x11/ForeignWindowWatch.h"
#include "platform/x11/X11Windows.h"

namespace quillmere {

int runXScreenSaver(QApplication& app, std::uint64_t window)
{
    const bool onRoot = window == 0;
    if (onRoot)
        window = x11::rootWindow();
    auto watch = x11::ForeignWindowWatch::open(window);
    if (!watch) {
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
    // a preview pane closed): end with it. A new size is covered at once;
    // the picture keeps the place it was given at load.
    auto follow = [&] {
        if (!watch->update()) {
            std::fflush(nullptr);
            std::_Exit(0);
        }
        const QSize size(watch->size().width, watch->size().height);
        if (saver.size() != size)
            saver.setGeometry(QRect(QPoint(0, 0), size));
    };
    QSocketNotifier events(watch->fileDescriptor(), QSocketNotifier::Read);
    QObject::connect(&events, &QSocketNotifier::activated, follow);
    QTimer poll;
    poll.setInterval(500);
    QObject::connect(&poll, &QTimer::timeout, follow);
    poll.start();
    return app.exec();
}

} // namespace quillmere
