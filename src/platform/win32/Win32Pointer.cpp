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

std::optional<PointerEvent> pointerEvent(HWND window, UINT msg, LPARAM lp, HWND saver)
{
    const std::optional<PointerAction> action = pointerAction(msg);
    if (!action)
        return std::nullopt;
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    if (window != saver) {
        ClientToScreen(window, &p);
        ScreenToClient(saver, &p);
    }
    return PointerEvent{*action, window == saver ? PointerWindow::Saver : PointerWindow::Cover,
                        PointerPosition{static_cast<double>(p.x), static_cast<double>(p.y)}};
}

} // namespace quillmere::win32
