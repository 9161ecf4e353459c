// Where the picture list and the media live. The user's folder holds
// List.txt; the media (default.jpg, 1.mid .. 10.mid) are looked up there
// first and then in the shared data folders, so a system-wide install works
// and a user may override a file. Nothing here creates or copies media.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillmere {

class DataFolder {
public:
    // `getenv` answers environment look-ups (nullopt: unset); `exeDir` is the
    // folder of the running executable, searched last (an install prefix's
    // share folder and, for a build tree, its own share folder).
    static DataFolder resolve(const std::function<std::optional<std::string>(const char*)>& getenv,
                              const std::string& exeDir);
    // A data folder at one fixed path, for tests and tools.
    static DataFolder at(const std::string& folder);

    // The user's folder, with its closing separator.
    const std::string& path() const { return m_userFolder; }
    // Every folder searched for media, the user's first; each ends with '/'.
    const std::vector<std::string>& searchFolders() const { return m_search; }

    std::string listFile() const { return m_userFolder + "List.txt"; }
    // The first existing file of that name in the search folders, else the
    // path it would have in the user's folder.
    std::string media(const std::string& name) const;

private:
    std::string m_userFolder;
    std::vector<std::string> m_search;
};

// True when a regular file exists at `path` (folders and missing paths: false).
bool FileExists(const std::string& path);

} // namespace quillmere
