// The idle watcher's source on Wayland: the compositor's idle notification,
// through ext-idle-notify-v1 where it has it, else KDE's org_kde_kwin_idle.
// Both honour the compositor's idle inhibitors (a video player, a
// presentation), so those hold the saver off with no work of ours. No Qt here.
#pragma once

#include <memory>
#include <string>

#include "idle/IdleSource.h"

namespace quillmere::wayland {

// The source for the compositor in $WAYLAND_DISPLAY, idle after `seconds`;
// nullptr and `why` when there is none or it has neither protocol.
std::unique_ptr<IdleSource> makeIdleSource(int seconds, std::string& why);

} // namespace quillmere::wayland
