#include "QtPointer.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace quillmere {

std::optional<PointerAction> pointerAction(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseMove: return PointerAction::Move;
    case QEvent::MouseButtonPress: return PointerAction::Press;
    case QEvent::MouseButtonRelease: return PointerAction::Release;
    case QEvent::MouseButtonDblClick: return PointerAction::DoubleClick;
    default: return std::nullopt;
    }
}

std::optional<PointerEvent> pointerEvent(const QEvent& event, PointerWindow window, const QWidget& saver)
{
    const std::optional<PointerAction> action = pointerAction(event.type());
    if (!action)
        return std::nullopt;
    // Global positions are the one frame that the saver window and the
    // covers on other monitors share. Every pointer device's events (mouse,
    // touch, pen) carry their first point the same way.
    const auto& e = static_cast<const QPointerEvent&>(event);
    if (e.points().isEmpty())
        return std::nullopt;
    const QPointF at = saver.mapFromGlobal(e.points().front().globalPosition());
    return PointerEvent{*action, window, PointerPosition{at.x(), at.y()}};
}

} // namespace quillmere
