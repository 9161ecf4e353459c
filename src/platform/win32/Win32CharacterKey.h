// Turns the Win32 key messages into the portable key description the core
// decides character keys from, as QtCharacterKey does for Qt. Knows the
// virtual keys, the modifier state and the order of Windows' key messages;
// decides nothing.
#pragma once

#include <windows.h>

#include <optional>

namespace quillmere::win32 {

// The modifier keys held when a key message came.
struct KeyModifiers {
    bool ctrl = false;
    bool alt = false;
    bool win = false; // either logo key
};
// The state the keyboard has now (for the message being handled).
KeyModifiers currentKeyModifiers();

class Win32CharacterKey {
public:
    // Every key message of the window (WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR,
    // WM_SYSCHAR): the character code Pic receives when `msg` completes a
    // character key, otherwise nothing. A character message is matched with
    // the key-down that made it, which names the key.
    std::optional<int> message(UINT msg, WPARAM wp, KeyModifiers mods);

private:
    UINT m_virtualKey = 0;
};

} // namespace quillmere::win32
