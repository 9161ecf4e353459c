// The start operation of each mode on Windows. Each runs its window and
// returns the process's exit code when the mode has ended.
#pragma once

#include <windows.h>

namespace quillmere::win32 {

int runSaver(HINSTANCE instance);
int runPreview(HINSTANCE instance, HWND host);
int runConfig(HINSTANCE instance);

} // namespace quillmere::win32
