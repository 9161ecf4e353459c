#include "saver/CharacterKey.h"

namespace quillmere {

namespace {

// Ctrl with a key symbol gives the ASCII control code of that symbol.
std::optional<int> controlCode(char symbol)
{
    if (symbol >= 'A' && symbol <= 'Z')
        return symbol - 'A' + 1;
    switch (symbol) {
    case '[': return 27;
    case '\\': return 28;
    case ']': return 29;
    case '^': return 30;
    case '_': return 31;
    default: return std::nullopt; // Ctrl+@ would be NUL, which no handler is given
    }
}

} // namespace

std::optional<int> characterKeyCode(const KeyPress& key)
{
    if (key.alt || key.meta)
        return std::nullopt;
    switch (key.named) {
    case NamedKey::Delete: return std::nullopt;
    case NamedKey::Enter: return key.ctrl ? 10 : 13;
    case NamedKey::Escape: return 27;
    case NamedKey::Tab:
    case NamedKey::Backtab: return key.ctrl ? std::nullopt : std::optional<int>(9);
    case NamedKey::Backspace: return key.ctrl ? 127 : 8;
    case NamedKey::Space: return 32;
    case NamedKey::None: break;
    }
    if (key.ctrl)
        return controlCode(key.keySymbol);
    // The first character typed (a composed sequence may type more); a
    // control character typed by a key not named above is no character key.
    if (key.text.empty())
        return std::nullopt;
    const char32_t c = key.text.front();
    if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c > 0x10ffff)
        return std::nullopt;
    return static_cast<int>(c);
}

} // namespace quillmere
