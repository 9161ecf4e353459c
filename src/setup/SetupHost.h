// What the configuration dialog's logic asks of the window system: message
// boxes, the file-open dialog and opening a web address. The logic decides
// texts, titles and answers' meaning; a host only shows and returns.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace quillmere {

enum class MessageIcon { None, Stop, Warning };

// One choice of the file dialog's type list: the text the user sees, as it
// is, and the patterns it stands for, which match without regard to case.
struct FileFilter {
    std::string label;
    std::vector<std::string> patterns;
};

// What the file dialog gave back.
struct FileChoice {
    FileChoice() = default;
    // Files chosen and all passed on.
    FileChoice(std::string chosen) : files(std::move(chosen)) {}

    // "" when cancelled or nothing could be passed on, else one full path, or
    // a folder followed by NUL + name for each chosen file.
    std::string files;
    // The dialog could not hold the names of every chosen file: none is in
    // `files`.
    bool tooMany = false;
    // Chosen files whose names the picture list's 8-bit text cannot hold, as
    // the file system names them; they are not in `files`.
    std::vector<std::filesystem::path> refused;
};

class SetupHost {
public:
    virtual ~SetupHost() = default;

    // A modal box with an OK button. Lines in `text` (and in every text of
    // the messages below) are separated by "\n" alone (setup/MessageLines.h).
    virtual void message(const std::string& text, const std::string& title, MessageIcon icon) = 0;
    // A modal box with Yes and No, Yes the default, no icon. True for Yes.
    virtual bool askYesNo(const std::string& text, const std::string& title) = 0;
    // The multiple-selection file-open dialog offering `filters`, the first
    // chosen. What it could not pass on is returned, for Setup to tell.
    virtual FileChoice chooseFiles(std::span<const FileFilter> filters) = 0;
    // The system's folder chooser, with `title`: the folder, or an empty
    // path when cancelled.
    virtual std::filesystem::path chooseFolder(const std::string& title) = 0;
    // A modal box with an OK button naming files whose names the core's
    // 8-bit text may not hold: `before`, each of `paths` on a line of its
    // own as the file system names it, then `after`.
    virtual void messageNaming(const std::string& before, std::span<const std::filesystem::path> paths,
                               const std::string& after, const std::string& title, MessageIcon icon) = 0;
    // Hands a web address to the desktop's default browser. The result is
    // not examined: when nothing can open it, nothing is reported.
    virtual void openUrl(const std::string& address) = 0;
};

} // namespace quillmere
