// Top-level widgets that Qt does not paint: on an X server whose default
// pixels are 32-bit words of 8-bit RGB, the saver window and the monitor
// covers draw straight into their native windows, and Qt keeps no backing
// store (a copy the size of the window) for them. QUILLMERE_PRESENT=qt, other
// servers and other platforms keep Qt's own painting.
#pragma once

#include <QRegion>

#include <memory>
#include <vector>

#include "platform/x11/WindowPainter.h"

class QWidget;

namespace quillmere {

// A painter for `window`'s native window (which must exist), or null when it
// is to be painted by Qt. On success Qt stops painting the window: paint
// events still come, and the widget's paintEngine() must return null.
std::unique_ptr<x11::WindowPainter> paintStraightIn(QWidget& window);

std::vector<x11::WindowPainter::Rect> rectsOf(const QRegion& region);

} // namespace quillmere
