// Process-wide facts the Qt frontend reads from the environment: the data
// folder as the user's XDG variables and the executable's place give it.
#pragma once

#include "settings/DataFolder.h"

namespace quillmere {

DataFolder qtDataFolder();

} // namespace quillmere
