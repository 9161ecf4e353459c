#include "Win32CharacterKey.h"

#include <string>

#include "saver/CharacterKey.h"

namespace quillmere::win32 {

namespace {

NamedKey namedKey(UINT vk)
{
    switch (vk) {
    case VK_RETURN: return NamedKey::Enter;
    case VK_ESCAPE: return NamedKey::Escape;
    case VK_TAB: return NamedKey::Tab;
    case VK_BACK: return NamedKey::Backspace;
    case VK_DELETE: return NamedKey::Delete;
    case VK_SPACE: return NamedKey::Space;
    default: return NamedKey::None;
    }
}

// The ASCII symbol printed on the key: with Ctrl, Windows types the control
// code of that symbol ('@' + code); otherwise letters and digits are their
// own virtual keys, and the layout names the rest.
char keySymbol(UINT vk, wchar_t typed)
{
    if (typed >= 1 && typed <= 0x1f)
        return static_cast<char>('@' + typed);
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return static_cast<char>(vk);
    const UINT c = MapVirtualKeyW(vk, MAPVK_VK_TO_CHAR) & 0x7fff;
    if (c > 0x20 && c < 0x7f)
        return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return 0;
}

} // namespace

KeyModifiers currentKeyModifiers()
{
    KeyModifiers m;
    m.ctrl = GetKeyState(VK_CONTROL) < 0;
    m.alt = GetKeyState(VK_MENU) < 0;
    m.win = GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0;
    return m;
}

std::optional<int> Win32CharacterKey::message(UINT msg, WPARAM wp, KeyModifiers mods)
{
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        m_virtualKey = static_cast<UINT>(wp);
        return std::nullopt;
    case WM_CHAR:
    case WM_SYSCHAR: break;
    default: return std::nullopt;
    }
    const auto typed = static_cast<wchar_t>(wp);
    const UINT vk = m_virtualKey;
    m_virtualKey = 0;
    // AltGr arrives as Ctrl+Alt and types characters: it is neither.
    const bool altGr = msg == WM_CHAR && mods.ctrl && mods.alt;
    const std::u32string text(1, static_cast<char32_t>(typed));
    KeyPress key;
    key.named = namedKey(vk);
    key.keySymbol = keySymbol(vk, typed);
    key.text = text;
    key.ctrl = mods.ctrl && !altGr;
    key.alt = msg == WM_SYSCHAR || (mods.alt && !altGr);
    key.meta = mods.win;
    return characterKeyCode(key);
}

} // namespace quillmere::win32
