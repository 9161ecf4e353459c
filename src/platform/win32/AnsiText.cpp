#include "AnsiText.h"

#include <windows.h>

namespace quillmere::win32 {

std::wstring toWide(std::string_view ansi)
{
    if (ansi.empty())
        return {};
    const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), n);
    return wide;
}

std::optional<std::string> toAnsi(std::wstring_view wide)
{
    if (wide.empty())
        return std::string();
    // A UTF-8 code page holds every character but takes neither the best-fit
    // flag nor the default-character report; it refuses only broken UTF-16.
    const bool utf8 = GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* report = utf8 ? nullptr : &usedDefault;
    const int len = static_cast<int>(wide.size());
    const int n = WideCharToMultiByte(CP_ACP, flags, wide.data(), len, nullptr, 0, nullptr, report);
    if (n <= 0 || usedDefault)
        return std::nullopt;
    std::string ansi(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide.data(), len, ansi.data(), n, nullptr, report);
    if (usedDefault)
        return std::nullopt;
    return ansi;
}

ChosenFiles chosenFilesFromDialog(const wchar_t* buffer)
{
    std::vector<std::wstring_view> parts;
    for (const wchar_t* p = buffer; *p; p += parts.back().size() + 1)
        parts.emplace_back(p);

    ChosenFiles chosen;
    if (parts.empty())
        return chosen;
    if (parts.size() == 1) {
        if (auto path = toAnsi(parts[0]))
            chosen.result = std::move(*path);
        else
            chosen.refused.emplace_back(parts[0]);
        return chosen;
    }

    const std::wstring_view folder = parts[0];
    const bool rooted = folder.ends_with(L'\\');
    const auto folderAnsi = toAnsi(folder);
    std::string names;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const auto name = folderAnsi ? toAnsi(parts[i]) : std::nullopt;
        if (name) {
            names += '\0';
            names += *name;
        } else {
            chosen.refused.push_back(std::wstring(folder) + (rooted ? L"" : L"\\") + std::wstring(parts[i]));
        }
    }
    if (!names.empty())
        chosen.result = *folderAnsi + names;
    return chosen;
}

} // namespace quillmere::win32
