// A scripted SetupHost for tests of the configuration dialog: every box
// shown is recorded, Yes/No answers and file dialog results are taken from
// queues, opened addresses are kept. The dialog's player is FakeMidiPlayer.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "setup/SetupHost.h"

namespace quillmere {

class FakeSetupHost : public SetupHost {
public:
    struct Box {
        std::string text;
        std::string title;
        MessageIcon icon = MessageIcon::None;
        bool question = false;
    };

    void message(const std::string& text, const std::string& title, MessageIcon icon) override
    {
        boxes.push_back({text, title, icon, false});
    }
    bool askYesNo(const std::string& text, const std::string& title) override
    {
        boxes.push_back({text, title, MessageIcon::None, true});
        if (answers.empty())
            return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    FileChoice chooseFiles(std::span<const FileFilter> filters) override
    {
        offered.assign(filters.begin(), filters.end());
        if (fileResults.empty())
            return {};
        FileChoice r = std::move(fileResults.front());
        fileResults.pop_front();
        return r;
    }
    std::filesystem::path chooseFolder(const std::string&) override
    {
        if (folderResults.empty())
            return {};
        std::filesystem::path r = std::move(folderResults.front());
        folderResults.pop_front();
        return r;
    }
    void messageNaming(const std::string& before, std::span<const std::filesystem::path> paths,
                       const std::string& after, const std::string& title, MessageIcon icon) override
    {
        std::string text = before;
        for (const auto& p : paths) {
            // UTF-8 whatever the system's own 8-bit text: the name may lie outside it.
            const std::u8string utf8 = p.u8string();
            text += std::string(utf8.begin(), utf8.end()) + "\n";
        }
        boxes.push_back({text + after, title, icon, false});
        named.assign(paths.begin(), paths.end());
    }
    void openUrl(const std::string& address) override { opened.push_back(address); }

    std::vector<Box> boxes;
    std::deque<bool> answers;            // Yes/No answers, in order; Yes when empty
    std::deque<FileChoice> fileResults; // file dialog results, in order; cancel when empty
    std::deque<std::filesystem::path> folderResults; // folder chooser results; cancel when empty
    std::vector<std::filesystem::path> named;        // the paths of the last messageNaming
    std::vector<std::string> opened;
    std::vector<FileFilter> offered; // the file dialog's type list, when it was last shown
};

} // namespace quillmere
