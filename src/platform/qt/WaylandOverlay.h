// The saver's windows on a Wayland compositor with a layer shell (wlroots
// compositors, KWin): each one an overlay surface over its whole output,
// above panels and other programs' full-screen windows, with the keyboard.
// Qt still makes each window's surface, draws into it and hears its input;
// it is told to give its windows no shell of its own, so that the role is
// ours to give. Where there is no layer shell (GNOME), Qt's full-screen
// windows stay.
#pragma once

class QWindow;

namespace quillmere {

// Before Qt starts, for the saver's windows only: true when the compositor
// has a layer shell, and Qt has then been told to give no window a shell.
bool useWaylandOverlay();
// True when the saver's windows go on the overlay layer in this process.
bool onWaylandOverlay();

// Puts a window that has just been shown on the overlay layer of its
// screen's output, until it is hidden. False (after a line on stderr) when
// the compositor refuses or does not answer.
bool coverWithOverlay(QWindow* window);

} // namespace quillmere
