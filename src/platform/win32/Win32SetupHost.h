// The settings dialog's host on Windows: message boxes, the multi-select
// open dialog and the shell's "open" for the support page. Besides showing
// what the dialog's logic hands it, it refuses a chosen path the ANSI code
// page cannot hold, since the picture list would store it damaged.
#pragma once

#include <windows.h>

#include "setup/SetupHost.h"

namespace quillmere::win32 {

class Win32SetupHost : public SetupHost {
public:
    // The window that owns the boxes and dialogs; none until it exists.
    void setOwner(HWND owner) { m_owner = owner; }

    void message(const std::string& text, const std::string& title, MessageIcon icon) override;
    bool askYesNo(const std::string& text, const std::string& title) override;
    FileChoice chooseFiles(std::span<const FileFilter> filters) override;
    std::filesystem::path chooseFolder(const std::string& title) override;
    void messageNaming(const std::string& before, std::span<const std::filesystem::path> paths,
                       const std::string& after, const std::string& title, MessageIcon icon) override;
    void openUrl(const std::string& address) override;

    // A message's text as a message box shows it: a lone CR becomes CR LF.

private:
    HWND m_owner = nullptr;
};

} // namespace quillmere::win32
