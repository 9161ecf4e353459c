// The configuration dialog's host on Qt: QMessageBox for the boxes,
// QFileDialog for choosing pictures, QDesktopServices for the support page.
// It shows what the dialog's logic hands it and decides nothing itself.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "setup/SetupHost.h"

namespace quillmere {

class QtSetupHost : public SetupHost {
public:
    explicit QtSetupHost(QWidget* parent) : m_parent(parent) {}

    void message(const std::string& text, const std::string& title, MessageIcon icon) override;
    bool askYesNo(const std::string& text, const std::string& title) override;
    FileChoice chooseFiles(std::span<const FileFilter> filters) override;
    std::filesystem::path chooseFolder(const std::string& title) override;
    void messageNaming(const std::string& before, std::span<const std::filesystem::path> paths,
                       const std::string& after, const std::string& title, MessageIcon icon) override;
    void openUrl(const std::string& address) override;

    // A message's text as Qt shows it: CR LF and a lone CR become line breaks.

private:
    QPointer<QWidget> m_parent;
};

} // namespace quillmere
