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

// Where `window`'s client area begins on the virtual desktop.
POINT clientOrigin(HWND window);

// The pointer event of the message `msg` with `lp` that came to `window`,
// whose client area begins at `from`, positioned in the pixels of the saver
// window's client area, which begins at `saver`: the frame every window
// shares. Nothing for messages that are no pointer input.
std::optional<PointerEvent> pointerEvent(UINT msg, LPARAM lp, PointerWindow window, POINT from, POINT saver);

} // namespace quillmere::win32
