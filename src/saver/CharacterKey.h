// Which key presses are character keys, and with which code, as the saver's
// platform delivers them to Pic: the window system's key events differ (X11
// gives Delete and Alt+letter a character), so every frontend describes its
// event in this small portable form and lets this one rule decide.
#pragma once

#include <optional>
#include <string_view>

namespace quillmere {

// Keys whose character, if any, does not follow from the text they type.
enum class NamedKey { None, Enter, Escape, Tab, Backtab, Backspace, Delete, Space };

struct KeyPress {
    NamedKey named = NamedKey::None;
    // The key's own ASCII symbol as printed on it, upper case for letters
    // ('A'..'Z', '[', '\\', ']', '^', '_', '@'); 0 when it has none. Used for
    // Ctrl combinations, whose typed text differs between window systems.
    char keySymbol = 0;
    // What the key typed, as UTF-32; empty for keys that type nothing.
    std::u32string_view text;
    bool ctrl = false;
    bool alt = false;  // Alt (AltGr is not Alt: it types characters)
    bool meta = false; // the logo key
};

// The character code Pic receives for `key`, or nothing when the key press
// is no character key (Delete, Alt or logo combinations, keys that type
// nothing, Ctrl with a key that has no control code).
std::optional<int> characterKeyCode(const KeyPress& key);

} // namespace quillmere
