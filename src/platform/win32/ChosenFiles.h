// The open dialog's multi-select buffer as the picture list can hold it: the
// NUL-separated result the core splits, in the ANSI code page, with every
// chosen path the code page cannot hold set apart so that it is refused,
// never written damaged.
#pragma once

#include <string>
#include <vector>

namespace quillmere::win32 {

struct ChosenFiles {
    std::string result;                // "" or the result the core splits
    std::vector<std::wstring> refused; // full paths the code page cannot hold
};

// Converts the buffer of an explorer-style multi-select open dialog: one full
// path, or a folder followed by each name, every part NUL-terminated and the
// whole ended by an empty part. A folder the code page cannot hold refuses
// every file in it.
ChosenFiles chosenFilesFromDialog(const wchar_t* buffer);

} // namespace quillmere::win32
