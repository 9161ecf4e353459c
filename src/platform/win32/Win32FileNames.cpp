#include "Win32FileNames.h"

#include <windows.h>

#include <string>

#include "AnsiText.h"

namespace quillmere::win32 {

FileNames::Entry Win32FileNames::look(const std::filesystem::directory_entry& entry) const
{
    // One call for the attributes and the size: every lookup of a path costs.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(entry.path().c_str(), GetFileExInfoStandard, &data))
        return {};
    const DWORD a = data.dwFileAttributes;
    Entry e{(a & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0, (a & FILE_ATTRIBUTE_DIRECTORY) != 0,
            (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0, std::nullopt};
    // A link's own size is not its file's; a device is no plain file.
    if (!e.folder && !e.link && !(a & FILE_ATTRIBUTE_DEVICE))
        e.size = (static_cast<std::uintmax_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return e;
}

std::optional<std::string> Win32FileNames::listText(const std::filesystem::path& path) const
{
    return toAnsiExactly(path.native());
}


std::optional<std::string> Win32FileNames::folderKey(const std::filesystem::path& folder) const
{
    // A folder opens as a handle only with backup semantics; no right is asked.
    HANDLE h = CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const BOOL ok = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    if (!ok)
        return std::nullopt;
    return std::to_string(info.dwVolumeSerialNumber) + ":" + std::to_string(info.nFileIndexHigh) + ":" +
           std::to_string(info.nFileIndexLow);
}

} // namespace quillmere::win32
