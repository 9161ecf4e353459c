/*
 * Puts mouse messages from several windows into one frame: pointerEvent first drops what
 * pointerAction doesn't know, then shifts the position by two client origins, of the kind
 * clientOrigin returns.
 */
#include "Win32Pointer.h"

#include <windowsx.h>

namespace quillmere::win32 {

std::optional<PointerAction> pointerAction(UINT msg)
{
    switch (msg) {
    case WM_MOUSEMOVE: return PointerAction::Move;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: return PointerAction::Press;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: return PointerAction::Release;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: return PointerAction::DoubleClick;
    default: return std::nullopt;
    }
}

POINT clientOrigin(HWND window)
{
    POINT p{0, 0};
    ClientToScreen(window, &p);
    return p;
}

std::optional<PointerEvent> pointerEvent(UINT msg, LPARAM lp, PointerWindow window, POINT from, POINT saver)
{
    const std::optional<PointerAction> action = pointerAction(msg);
    if (!action)
        return std::nullopt;
    // Window to desktop, then desktop to saver; the macro keeps the sign. With x 10, from.x -1920
    // and saver.x 0 the result is -1910, left of the saver window.
    const double x = GET_X_LPARAM(lp) + from.x - saver.x;
    const double y = GET_Y_LPARAM(lp) + from.y - saver.y;
    return PointerEvent{*action, window, PointerPosition{x, y}};
}

} // namespace quillmere::win32
