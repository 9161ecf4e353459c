/*
 * Cuts the dialog's buffer into views and converts each part by itself, so a name that does not
 * convert costs only that file. A lone part is a complete path.
 */
#include "ChosenFiles.h"

#include <string_view>

#include "AnsiText.h"

namespace quillmere::win32 {

ChosenFiles chosenFilesFromDialog(const wchar_t* buffer)
{
    std::vector<std::wstring_view> parts;
    for (const wchar_t* p = buffer; *p; p += parts.back().size() + 1)
        parts.emplace_back(p);

    ChosenFiles chosen;
    if (parts.empty())
        return chosen;
    if (parts.size() == 1) {
        if (auto path = toAnsiExactly(parts[0]))
            chosen.result = std::move(*path);
        else
            chosen.refused.emplace_back(parts[0]);
        return chosen;
    }

    const std::wstring_view folder = parts[0];
    const bool rooted = folder.ends_with(L'\\');
    const auto folderAnsi = toAnsiExactly(folder);
    std::string names;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const auto name = folderAnsi ? toAnsiExactly(parts[i]) : std::nullopt;
        if (name) {
            // Each name brings its own leading NUL: C:\Pics with a.bmp and b.bmp gives C:\Pics,
            // NUL, a.bmp, NUL, b.bmp.
            names += '\0';
            names += *name;
        } else {
            chosen.refused.push_back(std::wstring(folder) + (rooted ? L"" : L"\\") + std::wstring(parts[i]));
        }
    }
    // A folder that failed to convert leaves names empty, so folderAnsi is dereferenced only when
    // it holds a value.
    if (!names.empty())
        chosen.result = *folderAnsi + names;
    return chosen;
}

} // namespace quillmere::win32
