// Where the data folder is on Windows: the fixed C:\Corvalinth\Quillmere\,
// which the installer creates with the media. Handed to the core, which only
// looks files up in it.
#pragma once

#include "settings/DataFolder.h"

namespace quillmere::win32 {

inline constexpr const char* kDataFolder = "C:\\Corvalinth\\Quillmere\\";

DataFolder windowsDataFolder();

} // namespace quillmere::win32
