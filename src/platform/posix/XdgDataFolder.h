// The data folder of a POSIX desktop: the user's folder under $XDG_DATA_HOME
// (else ~/.local/share), then $XDG_DATA_DIRS (else /usr/local/share and
// /usr/share), then the share folders beside the running executable. The
// result is handed to the core, which only looks files up in it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "settings/DataFolder.h"

namespace quillmere {

// `getenv` answers environment look-ups (nullopt: unset); `exeDir` is the
// folder of the running executable (empty: not known).
DataFolder resolveXdgDataFolder(const std::function<std::optional<std::string>(const char*)>& getenv,
                                const std::string& exeDir);

} // namespace quillmere
