// Port: what the operating system says about a file's name when a whole
// folder is read into the picture list: whether the user has hidden it, and
// the name as the list file's 8-bit text holds it, and which paths lead to
// one folder. The core's dot-name rule
// (setup/FolderPictures.h) serves where hiding is a matter of the name;
// Windows brings its own (the hidden attribute, the ANSI code page).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quillmere {

class FileNames {
public:
    virtual ~FileNames() = default;

    // What a folder's entry is, as the reading of a folder needs it.
    struct Entry {
        bool hidden = false; // the user has hidden it from view
        bool folder = false; // a folder, or a link to one
        bool link = false;   // a symbolic link (or another kind of redirection)
        // A plain file's size, where the look found it on the way; otherwise
        // the reading asks the file system.
        std::optional<std::uintmax_t> size;
    };
    // Looks at one entry of a folder being read: called for every entry, so
    // it takes what the reading already knows wherever it can.
    virtual Entry look(const std::filesystem::directory_entry& entry) const = 0;
    // The path as the picture list stores it, byte for byte; nothing when
    // the list's text cannot hold it exactly (it would name another file).
    virtual std::optional<std::string> listText(const std::filesystem::path& path) const = 0;
    // A key that is the same for every path leading to one folder (through
    // links, junctions or otherwise), so that no folder is read twice and a
    // link back to a folder above it ends there; nothing when the folder
    // cannot be opened.
    virtual std::optional<std::string> folderKey(const std::filesystem::path& folder) const = 0;
};

} // namespace quillmere
