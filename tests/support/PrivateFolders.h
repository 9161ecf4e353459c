// The main() of a widget test: private HOME and XDG folders in a fresh
// temporary directory (nothing a test does may reach the user's own), the
// offscreen platform, one QApplication, and the folder removed afterwards.
#pragma once

#include <QApplication>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace quillmere::testsupport {

template <typename Test>
int runWithPrivateFolders(int argc, char** argv, const char* name, std::filesystem::path& root)
{
    const TempFolder folder(name);
    root = folder.path;
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "share").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int rc;
    {
        QApplication app(argc, argv);
        Test t;
        rc = QTest::qExec(&t, argc, argv);
    }
    return rc;
}

} // namespace quillmere::testsupport
