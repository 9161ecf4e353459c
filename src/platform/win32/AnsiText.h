// Narrow text on Windows: the program's strings (List.txt's paths, message
// texts, setting values) are in the ANSI code page, as the picture list is
// byte for byte. Converting to and from the wide text of Win32 calls, and
// refusing what the code page cannot hold instead of writing it damaged.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::win32 {

// ANSI text as UTF-16, for the wide Win32 calls.
std::wstring toWide(std::string_view ansi);

// UTF-16 text in the ANSI code page; nullopt when a character has no exact
// form there (a best-fit or default character would name another file).
std::optional<std::string> toAnsi(std::wstring_view wide);

// What the multi-select file dialog chose, as the picture list can hold it.
struct ChosenFiles {
    std::string result;                 // "" or the NUL-separated result the core splits
    std::vector<std::wstring> refused;  // full paths the code page cannot hold
};

// Converts the buffer of an explorer-style multi-select open dialog: one full
// path, or a folder followed by each name, every part NUL-terminated and the
// whole ended by an empty part. Names the code page cannot hold are left out
// and listed in `refused`; a folder it cannot hold refuses every file.
ChosenFiles chosenFilesFromDialog(const wchar_t* buffer);

} // namespace quillmere::win32
