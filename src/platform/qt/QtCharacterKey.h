// Turns a Qt key event into the portable key description the core decides
// character keys from. Knows Qt's key names and modifiers; decides nothing.
#pragma once

#include <optional>

class QKeyEvent;

namespace quillmere {

// The character code Pic receives for `event`, or nothing when the press is
// no character key (see saver/CharacterKey.h).
std::optional<int> characterKeyCode(const QKeyEvent& event);

} // namespace quillmere
