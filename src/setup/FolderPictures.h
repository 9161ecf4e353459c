// Reading a whole folder tree into the picture list: which files count (the
// picture types the file dialog offers), their order, what is left out
// (hidden files and folders, links back into the tree, names the list cannot
// hold), a slice at a time so that the dialog stays responsive. It reads the
// file system and nothing else: the list, the dialog and List.txt are Setup's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "saver/PictureTypes.h"
#include "setup/FileNames.h"

namespace quillmere {

// Where hiding is a matter of the name: a name beginning with a dot is
// hidden, the list holds the file system's own bytes, and a folder is known
// by its path with every link resolved.
class DotFileNames : public FileNames {
public:
    Entry look(const std::filesystem::directory_entry& entry) const override;
    std::optional<std::string> listText(const std::filesystem::path& path) const override;
    std::optional<std::string> folderKey(const std::filesystem::path& folder) const override;
};

// The order of names within one folder: without regard to case, names that
// differ only in case by their bytes, so that the order is always the same.
bool folderNameLess(const std::filesystem::path& a, const std::filesystem::path& b);

// A picture found, as the list would store it.
struct FolderPicture {
    std::string entry;
    bool empty = false; // zero bytes in length
};

// Files left out for their names: how many, and the first few of them.
struct SkippedNames {
    std::size_t count = 0;
    std::vector<std::filesystem::path> first;
    static constexpr std::size_t kShown = 5;
    void add(const std::filesystem::path& p);
};

// One reading of the tree under a folder. Each folder's entries are sorted
// by folderNameLess and a subfolder is read where its name falls among its
// files, so the pictures come in path order, folder by folder.
class FolderScan {
public:
    // Picks up the files `types` names; keeps at most `keep` pictures and
    // only counts the rest.
    FolderScan(std::filesystem::path root, const FileNames& names, PictureTypes types, std::size_t keep);
    // The scan keeps a reference to `names`: a temporary would be gone at the first step.
    FolderScan(std::filesystem::path root, const FileNames&& names, PictureTypes types, std::size_t keep) = delete;

    // Does at most `budget` units of work (an entry read, or one looked at);
    // false once the whole tree has been read.
    bool step(int budget);
    bool done() const { return m_stack.empty(); }

    // Pictures found so far, kept or not.
    std::size_t found() const { return m_pictures.size() + m_beyond; }
    const std::vector<FolderPicture>& pictures() const { return m_pictures; }
    // Found after `keep` were kept, and how many of those are empty.
    std::size_t beyond() const { return m_beyond; }
    std::size_t beyondEmpty() const { return m_beyondEmpty; }
    // Pictures whose names the list's text cannot hold (FileNames::listText).
    const SkippedNames& notInCodePage() const { return m_notInCodePage; }
    // Pictures whose names hold a double quote or a line break.
    const SkippedNames& unlistable() const { return m_unlistable; }
    // Subfolders that could not be read.
    std::size_t unreadableFolders() const { return m_unreadable; }
    // Why the chosen folder itself could not be read; nothing when it could.
    const std::optional<std::string>& rootError() const { return m_rootError; }

private:
    struct Item {
        std::filesystem::path path;
        std::filesystem::path::string_type name;
        bool folder = false;
        bool link = false;
        std::optional<std::uintmax_t> size;
    };
    struct Frame {
        std::filesystem::directory_iterator it;
        std::vector<Item> items;
        std::size_t next = 0;
        bool listed = false;
    };
    bool enter(const std::filesystem::path& folder, bool link);
    void readEntry(Frame& frame);
    void lookAt(const Item& item);

    const FileNames& m_names;
    PictureTypes m_types;
    std::size_t m_keep;
    std::filesystem::path m_root; // as the file system resolves it
    std::vector<Frame> m_stack;
    std::set<std::string> m_visited; // FileNames::folderKey of each folder read
    std::vector<FolderPicture> m_pictures;
    std::size_t m_beyond = 0, m_beyondEmpty = 0, m_unreadable = 0;
    SkippedNames m_notInCodePage, m_unlistable;
    std::optional<std::string> m_rootError;
};

} // namespace quillmere
