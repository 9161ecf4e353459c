// The file dialog's result as one string: a single full path, or a folder
// followed by NUL + name for each chosen file. Counting and splitting it,
// and building it from a toolkit's list of paths. Pure string logic.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// The separator this build's paths use between folders.
#ifdef _WIN32
inline constexpr char PathSeparator = '\\';
#else
inline constexpr char PathSeparator = '/';
#endif

// The number of NULs in `result`, or 1 when there is none. Counted wider than
// 16 bits: a toolkit's dialog has no length limit on its result.
int CountSelectedFiles(std::string_view result);

// The full path of the n-th chosen file (1-based): the result itself when it
// holds no NUL; otherwise the folder, `separator` unless the folder already
// ends in one, and the n-th name. Empty when n is out of range.
std::string GetSelectedFile(std::string_view result, int n, char separator = PathSeparator);

// The result string for `paths` as a dialog returning a list gives them: ""
// for none, the path itself for one, else their common folder (without a
// closing separator unless it is a root such as "/" or "C:\") followed by
// NUL + each path's remainder, in the given order.
std::string fileDialogResult(const std::vector<std::string>& paths, char separator = PathSeparator);

} // namespace quillmere
