// Reading the command line: normalisation, the mode key and the preview's
// host window number. Pure functions; Main decides what to do with them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// The arguments after the program's own name joined by single blanks.
std::string commandText(const std::vector<std::string>& args);

// Leading and trailing space characters (code 32 only) removed, then lower case.
std::string normaliseCommand(std::string_view commandText);

// The first two characters of the normalised command (all of it when shorter).
std::string modeKey(std::string_view normalisedCommand);

// The value of the longest suffix of the command that is a number (optional
// sign, blanks around, rounded half to even), or 0 when there is none.
std::int64_t previewParentHandle(std::string_view normalisedCommand);

} // namespace quillmere
