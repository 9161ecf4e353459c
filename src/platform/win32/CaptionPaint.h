// The caption strip on Windows: drawn into its window (the saver's or a
// pane's) in the date line's font and colours, kept out of the frames drawn
// under it, and the width of a text in that font. Where it goes and what it
// says are frmMain's (CaptionStrip).
#pragma once

#include <windows.h>

#include <string>

#include "overlay/Caption.h"

namespace quillmere::win32 {

class CaptionPaint {
public:
    // `font` is the date line's, owned by the saver window.
    explicit CaptionPaint(const HFONT& font) : m_font(font) {}

    // Shows `caption` in `window` (or takes the strip away).
    void set(HWND window, const CaptionStrip& caption);
    // Where the strip lies, when it shows: the frames leave it alone.
    const RECT* keep() const { return m_caption.shown() ? &m_rect : nullptr; }
    // WM_PAINT's part, after the picture.
    void paint(HDC dc) const;
    int textWidth(const std::string& text) const;

private:
    const HFONT& m_font;
    CaptionStrip m_caption;
    RECT m_rect{};
};

} // namespace quillmere::win32
