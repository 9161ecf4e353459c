// The idle watcher's source on X11: the X server's own screen-saver timer
// (MIT-SCREEN-SAVER), set to the chosen time, so a client that suspends the
// server's saver (a video player) holds ours off too. Also tells whether
// XScreenSaver's daemon runs on this display. No Qt here.
#pragma once

#include <memory>
#include <string>

#include "idle/IdleSource.h"

namespace quillmere::x11 {

// The source for the display in $DISPLAY, with the server's timer set to
// `seconds`; nullptr and `why` when there is no display or no extension.
// The server's previous timer settings come back when the source goes.
std::unique_ptr<IdleSource> makeIdleSource(int seconds, std::string& why);

// XScreenSaver's daemon, when it runs on the display in $DISPLAY.
OtherSaver otherSaverRunning();

} // namespace quillmere::x11
