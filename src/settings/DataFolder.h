// Where the picture list and the media live. The user's folder holds
// List.txt; the media (default.jpg, 1.mid .. 10.mid) are looked up there
// first and then in the shared data folders, so a system-wide install works
// and a user may override a file. Nothing here creates or copies media. The
// platform decides which folders these are (posix/XdgDataFolder.h) and hands
// them over; the core only looks names up in them.
#pragma once

#include <string>
#include <vector>

namespace quillmere {

class DataFolder {
public:
    // The user's folder, then the shared folders in search order. Each folder
    // is given with its closing separator (one is added when it is missing).
    DataFolder(std::string userFolder, std::vector<std::string> sharedFolders);
    // A data folder at one fixed path, for tests and tools.
    static DataFolder at(const std::string& folder);

    // The user's folder, with its closing separator.
    const std::string& path() const { return m_userFolder; }
    // Every folder searched for media, the user's first; each ends with its separator.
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
