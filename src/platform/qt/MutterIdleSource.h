// The idle watcher's source on GNOME, which has no idle protocol on Wayland:
// mutter's org.gnome.Mutter.IdleMonitor on the session bus, asked for the
// idle time now and then, with the session manager's idle inhibition (a
// video player, a presentation) holding the saver off. Also tells whether
// MATE's screen saver owns its name on that bus.
#pragma once

#include <memory>
#include <string>

#include "idle/IdleSource.h"

namespace quillmere {

// The source when mutter's idle monitor answers on the session bus; nullptr
// and `why` otherwise.
std::unique_ptr<IdleSource> makeMutterIdleSource(int seconds, std::string& why);

// Whether MATE's screen-saver daemon runs on the session bus.
bool mateScreensaverRuns();

} // namespace quillmere
