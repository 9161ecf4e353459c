// Stands in for the settings dialog until it joins this folder: "/c" ends
// at once, as for a mode that has nothing to show.
#include "Win32Modes.h"

namespace quillmere::win32 {

int runConfig(HINSTANCE)
{
    return 0;
}

} // namespace quillmere::win32
