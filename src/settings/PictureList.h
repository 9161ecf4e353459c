// The picture list file "List.txt": its reader, its exact-byte writer, and
// the saver's in-memory list set up from it. The file is the only state the
// dialog and the saver share, so a write either replaces it whole or leaves
// the previous file untouched.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/FileReplace.h"
#include "settings/DataFolder.h"

namespace quillmere {

// Every count and index over the list is a 16-bit signed integer.
inline constexpr std::size_t MaxPictureListEntries = 32767;

// The entries of a List.txt image, in file order. Reads at most
// MaxPictureListEntries entries; `truncated` (when given) tells whether the
// image held more.
std::vector<std::string> parsePictureList(std::string_view bytes, bool* truncated = nullptr);

// The entries of the file at `path`; empty when FileExists is false, the file
// is empty or it cannot be read.
std::vector<std::string> ReadPictureList(const std::string& path, bool* truncated = nullptr);

// The exact bytes the writer stores: quote, path, quote, CR LF per entry.
std::string formatPictureList(const std::vector<std::string>& entries);

// A path that the file format can hold: no double quote, CR, LF or NUL.
bool isListablePath(std::string_view path);

// Replaces the file at `path` with `entries` through `files` (whole or not at
// all), creating the user's data folder when needed. On failure the previous
// file is left whole and `error` says why.
bool WritePictureList(FileReplacer& files, const std::string& path, const std::vector<std::string>& entries,
                      std::string* error = nullptr);

// The saver's picture list: the file's entries, the current index and
// LastPicIndex; "default.jpg" alone when the file has no entries.
struct SaverPictureList {
    std::vector<std::string> entries;
    std::int16_t current = 0;
    std::int16_t LastPicIndex = -1;
    bool cycling = true; // Timer4 runs only with two or more entries
};
SaverPictureList setUpSaverPictureList(const DataFolder& folder);

} // namespace quillmere
