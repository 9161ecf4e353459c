// Port: what the operating system says about a file's name when a whole
// folder is read into the picture list: whether the user has hidden it, and
// the name as the list file's 8-bit text holds it. The core's dot-name rule
// (config/FolderPictures.h) serves where hiding is a matter of the name;
// Windows brings its own (the hidden attribute, the ANSI code page).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quillmere {

class FileNames {
public:
    virtual ~FileNames() = default;

    // True for a file or folder the user has hidden from view. Called off
    // the dialog's thread too: it must not touch any window.
    virtual bool hidden(const std::filesystem::path& path) const = 0;
    // The path as the picture list stores it, byte for byte; nothing when
    // the list's text cannot hold it exactly (it would name another file).
    virtual std::optional<std::string> listText(const std::filesystem::path& path) const = 0;
};

} // namespace quillmere
