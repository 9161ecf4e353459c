#include "Win32Modes.h"

#include <objbase.h>

#include "MessageLoop.h"
#include "SaverWindow.h"

namespace quillmere::win32 {

int runSaver(HINSTANCE instance)
{
    // Pictures and rings live in device pixels: one picture pixel is one
    // screen pixel at any desktop scale.
    SetProcessDPIAware();
    // The picture decoder is a COM component.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    SaverWindow window(instance);
    // The whole load runs before the window is placed and shown; the timers
    // start only once it is on the screen.
    window.load();
    window.start();
    // The saver ends the process itself (CloseDown); the loop only returns
    // if the system ends it some other way.
    return runMessageLoop();
}

} // namespace quillmere::win32
