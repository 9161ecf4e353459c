// Top-level widgets that Qt does not paint: on an X server whose default
// pixels are 32-bit words of 8-bit RGB, the saver window and the monitor
// covers draw straight into their native windows, and Qt keeps no backing
// store (a copy the size of the window) for them. On Wayland the saver
// window draws into buffers of its own, handed to its surface: Qt's backing
// store would copy all of it from one buffer to the next at every frame.
// QUILLMERE_PRESENT=qt, other servers and other platforms keep Qt's own
// painting.
#pragma once

#include <QRegion>

#include <memory>
#include <vector>

#include "platform/StraightPainter.h"

class QWidget;

namespace quillmere {

// Where the window is to be drawn straight into: X11 only, or Wayland too.
enum class StraightOn { X11, X11OrWayland };

// A painter for `window`'s native window (which must exist, and on Wayland
// be shown), or null when it is to be painted by Qt. On success Qt stops
// painting the window: paint events still come, and the widget's
// paintEngine() must return null.
std::unique_ptr<StraightPainter> paintStraightIn(QWidget& window, StraightOn on = StraightOn::X11);

std::vector<StraightPainter::Rect> rectsOf(const QRegion& region);

} // namespace quillmere
