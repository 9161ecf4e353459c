// A scripted SetupHost for tests of the configuration dialog: every box
// shown is recorded, Yes/No answers and file dialog results are taken from
// queues, opened addresses are kept. The dialog's player is FakeMidiPlayer.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/SetupHost.h"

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
    std::string chooseFiles(std::span<const FileFilter> filters) override
    {
        offered.assign(filters.begin(), filters.end());
        if (fileResults.empty())
            return {};
        std::string r = std::move(fileResults.front());
        fileResults.pop_front();
        return r;
    }
    void openUrl(const std::string& address) override { opened.push_back(address); }

    std::vector<Box> boxes;
    std::deque<bool> answers;            // Yes/No answers, in order; Yes when empty
    std::deque<std::string> fileResults; // file dialog results, in order; cancel when empty
    std::vector<std::string> opened;
    std::vector<FileFilter> offered; // the file dialog's type list, when it was last shown
};

} // namespace quillmere
