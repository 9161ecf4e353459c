// Turns the Win32 mouse messages of the saver window and of the covers into
// the core's pointer events. Knows the messages and their coordinates;
// decides nothing (where an event lands and what it means are frmMain's).
#pragma once

#include <windows.h>

#include <optional>

#include "saver/frmMain.h"

namespace quillmere::win32 {

// The pointer action of a mouse message (any button), or nothing.
std::optional<PointerAction> pointerAction(UINT msg);

// The pointer event of the message `msg` with `lp` that came to `window`,
// positioned in `saver`'s client pixels, which every window shares this way;
// nothing for messages that are no pointer input.
std::optional<PointerEvent> pointerEvent(HWND window, UINT msg, LPARAM lp, HWND saver);

} // namespace quillmere::win32
