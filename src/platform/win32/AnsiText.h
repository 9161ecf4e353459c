// Text between the core and Windows. On Windows the core's 8-bit strings are
// in the ANSI code page: List.txt holds its paths so, byte for byte, and the
// settings store and file names are converted at this one border.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmere::win32 {

// ANSI code page text as UTF-16 for the wide Windows calls.
std::wstring widen(std::string_view ansi);
// UTF-16 in the ANSI code page; characters the code page cannot hold become
// its default character. Use toAnsiExactly where that would damage data.
std::string narrow(std::wstring_view wide);
// UTF-16 in the ANSI code page, or nothing when a character has no exact
// form there (a best-fit look-alike would name another file).
std::optional<std::string> toAnsiExactly(std::wstring_view wide);
// The text of a Windows error code, e.g. "Access is denied.".
std::string systemMessage(unsigned long code);

} // namespace quillmere::win32
