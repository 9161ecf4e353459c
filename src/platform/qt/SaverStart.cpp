#include "ModeStarts.h"

#include <QApplication>

#include "SaverWindow.h"

#include <malloc.h>

namespace quillmere {

int runSaver(QApplication& app)
{
    // A picture change replaces both pixel buffers. Fresh pages from the
    // kernel cost a fault each, which at screen size holds the animation up
    // for tens of milliseconds; kept in the heap, the freed buffers of one
    // picture are reused by the next without faults.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    SaverWindow window(SaverWindow::Options{});
    // The whole load runs before the window is placed and shown; the timers
    // start only once it is on the screen.
    window.load();
    window.start();
    return app.exec();
}

} // namespace quillmere
