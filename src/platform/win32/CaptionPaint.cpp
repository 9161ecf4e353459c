/*
 * Keeps one caption strip and draws it with GDI. set stores the strip and only invalidates; paint
 * later fills its rectangle and draws the text. textWidth measures with the same font and
 * conversion, so its result fits what paint draws.
 */
#include "CaptionPaint.h"

#include "AnsiText.h"
#include "overlay/DateLine.h"

namespace quillmere::win32 {

void CaptionPaint::set(HWND window, const CaptionStrip& caption)
{
    // Taken before the members are overwritten: the old place must be repainted too when the strip
    // moves or goes.
    const RECT before = m_rect;
    const bool wasShown = m_caption.shown();
    m_caption = caption;
    const PixelRect& s = caption.strip;
    m_rect = RECT{s.left, s.top, s.left + s.width, s.top + s.height};
    if (wasShown)
        InvalidateRect(window, &before, FALSE);
    if (caption.shown())
        InvalidateRect(window, &m_rect, FALSE);
}

void CaptionPaint::paint(HDC dc) const
{
    if (!m_caption.shown())
        return;
    constexpr Rgb back = DateLineStyle::backColor, fore = DateLineStyle::foreColor;
    HBRUSH brush = CreateSolidBrush(RGB(back.red, back.green, back.blue));
    FillRect(dc, &m_rect, brush);
    DeleteObject(brush);
    // The label counts from the strip's corner: with the strip at 100 and the label at 8, text
    // starts at 108.
    const PixelRect& l = m_caption.label;
    // Up to the strip's right edge: the inset there holds the italic's lean.
    RECT label{m_rect.left + l.left, m_rect.top + l.top, m_rect.right, m_rect.top + l.top + l.height};
    HGDIOBJ old = SelectObject(dc, m_font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(fore.red, fore.green, fore.blue));
    const std::wstring text = widen(m_caption.text);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

int CaptionPaint::textWidth(const std::string& text) const
{
    // A memory DC is enough to measure, so no window is needed.
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return 0;
    HGDIOBJ old = SelectObject(dc, m_font);
    const std::wstring w = widen(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
    SelectObject(dc, old);
    DeleteDC(dc);
    return size.cx;
}

} // namespace quillmere::win32
