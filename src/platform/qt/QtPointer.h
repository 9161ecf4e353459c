// Turns Qt's mouse events into the core's pointer actions. Knows Qt's event
// types; decides nothing (where an event lands and what it means are
// frmMain's).
#pragma once

#include <QEvent>

#include <optional>

#include "saver/frmMain.h"

class QWidget;

namespace quillmere {

// The pointer action of a Qt event, or nothing for any other event.
std::optional<PointerAction> pointerAction(QEvent::Type type);

// The pointer event of `event` for frmMain, with its position measured from
// `saver`'s top-left corner whichever window it came to; nothing for events
// that are no pointer input.
std::optional<PointerEvent> pointerEvent(const QEvent& event, PointerWindow window, const QWidget& saver);

} // namespace quillmere
