#include "Win32FileNames.h"

#include <windows.h>

#include "AnsiText.h"

namespace quillmere::win32 {

bool Win32FileNames::hidden(const std::filesystem::path& path) const
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

std::optional<std::string> Win32FileNames::listText(const std::filesystem::path& path) const
{
    return toAnsiExactly(path.native());
}

} // namespace quillmere::win32
