/*
 * Dispatches the calling thread's messages until WM_QUIT, whose wParam becomes the result, or
 * until GetMessageW fails.
 */
#include "MessageLoop.h"

#include <windows.h>

namespace quillmere::win32 {

int runMessageLoop()
{
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : 0;
}

} // namespace quillmere::win32
