// Reading the command line: normalisation, the mode key, the preview's host
// window number, and the two requests answered before any mode (--help,
// --version) with their texts. Pure functions; Main and the entry point decide
// what to do with them.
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

// A first argument of exactly "--help" or "--version" asks for the usage text
// or the version instead of a mode. Its mode key ("--") selects no mode, so no
// command line that starts a mode is taken away by this.
enum class InfoRequest { None, Help, Version };
InfoRequest infoRequest(const std::vector<std::string>& args);

// The texts printed for those requests, each ending in a newline.
std::string usageText(const std::string& program);
std::string versionText(const std::string& program);

} // namespace quillmere
