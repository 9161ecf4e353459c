/*
 * Makes the DataFolder from the header's constant path, without asking Windows.
 */
#include "Win32DataFolder.h"

namespace quillmere::win32 {

DataFolder windowsDataFolder()
{
    return DataFolder::at(kDataFolder);
}

} // namespace quillmere::win32
