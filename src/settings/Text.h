// Small text helpers shared by the settings, the picture list and the command
// line: ASCII case folding and the 16-bit reading of a stored value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere {

std::string toLowerAscii(std::string_view s);
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// A decimal whole number in -32768..32767: optional blanks around it, an
// optional sign, digits only. Anything else (empty, "1.5", "12abc", "99999")
// gives nothing, and the reader falls back to its default.
std::optional<std::int16_t> parseInt16(std::string_view text);

} // namespace quillmere
