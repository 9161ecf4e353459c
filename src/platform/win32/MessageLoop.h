// The one message loop of a Win32 mode: runs until the mode posts its quit.
#pragma once

namespace quillmere::win32 {

int runMessageLoop();

} // namespace quillmere::win32
