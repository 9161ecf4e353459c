// The start operation of each mode on Windows. Each runs its window and
// returns the process's exit code when the mode has ended.
#pragma once

#include <windows.h>

#include <cstdint>

namespace quillmere::win32 {

int runSaver(HINSTANCE instance);
// `parent`: the host window's handle as the command gives it.
int runPreview(HINSTANCE instance, std::int64_t parent);
int runConfig(HINSTANCE instance);

} // namespace quillmere::win32
