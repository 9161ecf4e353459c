// What Windows says about a file's name when a folder is read into the
// picture list: hidden means the hidden or system attribute (what Explorer
// keeps out of sight), and a name goes into List.txt in the ANSI code page
// only when it converts exactly; a folder is known by its file index.
#pragma once

#include "setup/FileNames.h"

namespace quillmere::win32 {

class Win32FileNames : public FileNames {
public:
    // One look at the attributes: hidden or system, a folder, a reparse point.
    Entry look(const std::filesystem::directory_entry& entry) const override;
    std::optional<std::string> listText(const std::filesystem::path& path) const override;
    // The volume and the file index: one folder has them whatever the path,
    // through a symbolic link or a junction.
    std::optional<std::string> folderKey(const std::filesystem::path& folder) const override;
};

} // namespace quillmere::win32
