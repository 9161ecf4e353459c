#include "ModeStarts.h"

#include <QApplication>

#include "SaverWindow.h"

namespace quillmere {

int runSaver(QApplication& app)
{
    SaverWindow window(SaverWindow::Options{});
    // The whole load runs before the window is placed and shown; the timers
    // start only once it is on the screen.
    window.load();
    window.start();
    return app.exec();
}

} // namespace quillmere
