// What Windows says about a file's name when a folder is read into the
// picture list: hidden means the hidden or system attribute (what Explorer
// keeps out of sight), and a name goes into List.txt in the ANSI code page
// only when it converts exactly.
#pragma once

#include "platform/FileNames.h"

namespace quillmere::win32 {

class Win32FileNames : public FileNames {
public:
    bool hidden(const std::filesystem::path& path) const override;
    std::optional<std::string> listText(const std::filesystem::path& path) const override;
};

} // namespace quillmere::win32
