#include "ModeStarts.h"

#include <QApplication>

#include "QtEnvironment.h"
#include "SaverWindow.h"
#include "saver/frmMain.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <thread>

namespace quillmere {

PictureDecoder startSaverEarly()
{
    // A picture change replaces both pixel buffers. Fresh pages from the
    // kernel cost a fault each, which at screen size holds the animation up
    // for tens of milliseconds; kept in the heap, the freed buffers of one
    // picture are reused by the next without faults. Set before any thread
    // of ours allocates. One heap for every thread: pictures decode on
    // workers, each perhaps with a heap of its own, where the freed pixels
    // of the picture before would sit unused beside the new ones.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    mallopt(M_ARENA_MAX, 1);
    // Fontconfig reads its configuration and caches (8 ms) when a font is
    // first wanted, and the date line wants one on the way to the first
    // picture: read beside Qt's start-up instead. Fontconfig is thread-safe.
    std::thread([] { FcInit(); }).detach();
    PictureDecoder decoder;
    if (const auto path = frmMain::firstPicture(qtDataFolder()))
        decoder.prepare(*path, kMaxPicturePixels);
    return decoder;
}

int runSaver(QApplication& app, PictureDecoder firstPicture)
{
    SaverWindow window(SaverWindow::Options{}, std::move(firstPicture));
    // The whole load runs before the window is placed and shown; the timers
    // start only once it is on the screen.
    window.load();
    window.start();
    return app.exec();
}

} // namespace quillmere
