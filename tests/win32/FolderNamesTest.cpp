// Add Folder on Windows: files with the hidden or system attribute stay out,
// names go into the list in the ANSI code page byte for byte, and a name the
// code page cannot hold is skipped and named in one message, in full.
#include "Win32FileNames.h"

#include "AnsiText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>

#include "setup/Setup.h"
#include "fakes/FakeFileReplacer.h"
#include "fakes/FakeMidiPlayer.h"
#include "fakes/FakeSettingsStore.h"
#include "fakes/FakeSetupHost.h"
#include "support/OfferedTypes.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace quillmere::win32 {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

void touch(const fs::path& p)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << "xyz";
}

TEST(FolderNames, HiddenFilesAndNamesOutsideTheCodePageStayOutAndAreSaidSo)
{
    if (GetACP() != 1252)
        GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 1252";
    testsupport::TempFolder tmp("folder-names");
    const fs::path tree = tmp.path / "tree";
    const fs::path cafe = tree / L"caf\u00e9.jpg";         // in the code page: its byte 0xE9
    const fs::path kanji = tree / L"\u65e5\u672c.jpg";     // outside it
    const fs::path macron = tree / L"sub" / L"\u0100.png"; // best fit would name "A.png"
    for (const fs::path& p : {cafe, kanji, macron, tree / L"plain.jpg", tree / L"hidden.jpg",
                              tree / L"system.jpg", tree / L"secret" / L"in.jpg"})
        touch(p);
    SetFileAttributesW((tree / L"hidden.jpg").c_str(), FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesW((tree / L"system.jpg").c_str(), FILE_ATTRIBUTE_SYSTEM);
    SetFileAttributesW((tree / L"secret").c_str(), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);

    const Win32FileNames names;
    EXPECT_TRUE(names.look(fs::directory_entry(tree / L"hidden.jpg")).hidden);
    EXPECT_TRUE(names.look(fs::directory_entry(tree / L"secret")).folder);
    EXPECT_FALSE(names.look(fs::directory_entry(cafe)).hidden);
    EXPECT_EQ(names.listText(cafe), toAnsiExactly(cafe.native()));
    EXPECT_FALSE(names.listText(kanji).has_value());

    FakeSettingsStore store;
    FakeSetupHost host;
    FakeMidiPlayer player;
    FakeFileReplacer files;
    const fs::path data = tmp.path / "data";
    fs::create_directories(data);
    quillmere::Setup setup(store, host, player, files, DataFolder::at(narrow(data.native())), names,
                           testsupport::classicPictureTypes());
    setup.Form_Load();
    host.folderResults = {tree};
    setup.CmdAddFolder_Click();
    while (setup.scanning())
        setup.scanStep(4);

    const std::string base = narrow(tree.native()) + "\\";
    EXPECT_THAT(setup.controls().List1, ElementsAre(base + "caf\xe9.jpg", base + "plain.jpg"));
    EXPECT_EQ(testsupport::fileBytes(data / "List.txt"),
              "\"" + base + "caf\xe9.jpg\"\r\n\"" + base + "plain.jpg\"\r\n");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_THAT(host.boxes[0].text, HasSubstr("2 pictures were not added"));
    EXPECT_THAT(host.boxes[0].text, HasSubstr("Windows code page"));
    EXPECT_THAT(host.named, ElementsAre(macron, kanji)); // in path order
}

} // namespace
} // namespace quillmere::win32
