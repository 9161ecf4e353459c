// The one form in which the dialog's messages reach a host: lines separated
// by a lone "\n", which every face's message box shows as a line break. The
// dialog's texts are worded with CR LF and lone CR line ends; MessageLines
// stands between Setup and its host, so no host converts them itself.
#pragma once

#include <string>
#include <string_view>

#include "setup/SetupHost.h"

namespace quillmere {

// `text` with each CR LF and each lone CR made "\n".
std::string messageLines(std::string_view text);

// A SetupHost that hands every text of a message to `host` in that form.
class MessageLines final : public SetupHost {
public:
    explicit MessageLines(SetupHost& host) : m_host(host) {}

    void message(const std::string& text, const std::string& title, MessageIcon icon) override
    {
        m_host.message(messageLines(text), title, icon);
    }
    bool askYesNo(const std::string& text, const std::string& title) override
    {
        return m_host.askYesNo(messageLines(text), title);
    }
    FileChoice chooseFiles(std::span<const FileFilter> filters) override { return m_host.chooseFiles(filters); }
    std::filesystem::path chooseFolder(const std::string& title) override { return m_host.chooseFolder(title); }
    void messageNaming(const std::string& before, std::span<const std::filesystem::path> paths,
                       const std::string& after, const std::string& title, MessageIcon icon) override
    {
        m_host.messageNaming(messageLines(before), paths, messageLines(after), title, icon);
    }
    void openUrl(const std::string& address) override { m_host.openUrl(address); }

private:
    SetupHost& m_host;
};

} // namespace quillmere
