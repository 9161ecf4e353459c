// The main() of a widget test: private HOME and XDG folders in a fresh
// temporary directory (nothing a test does may reach the user's own), the
// offscreen platform, one QApplication, and the folder removed afterwards.
#pragma once

#include <QApplication>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace quillmere::testsupport {

template <typename Test>
int runWithPrivateFolders(int argc, char** argv, const char* name, std::filesystem::path& root)
{
    std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(name) + ".XXXXXX")).string();
    if (!mkdtemp(tmpl.data()))
        return 1;
    root = tmpl;
    setenv("HOME", tmpl.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "share").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int rc;
    {
        QApplication app(argc, argv);
        Test t;
        rc = QTest::qExec(&t, argc, argv);
    }
    std::filesystem::remove_all(root);
    return rc;
}

} // namespace quillmere::testsupport
