#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "settings/PictureList.h"
#include "support/FileBytes.h"

using namespace quillmere;
namespace fs = std::filesystem;

namespace {
struct TempDir {
    fs::path path;
    TempDir()
    {
        path = fs::temp_directory_path() / ("qm-list-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

} // namespace

TEST(PictureList, WriterStoresExactBytes)
{
    const std::string bytes = formatPictureList({"C:\\Pics\\a.jpg", "D:\\My Photos\\b,c.gif"});
    EXPECT_EQ(bytes.size(), 41u);
    EXPECT_EQ(bytes, "\"C:\\Pics\\a.jpg\"\r\n\"D:\\My Photos\\b,c.gif\"\r\n");
    EXPECT_EQ(formatPictureList({}), "");
}

TEST(PictureList, ReaderFieldRules)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"writer output", "\"/a b/c,d.jpg\"\r\n\"/x.png\"\r\n", {"/a b/c,d.jpg", "/x.png"}},
        {"unquoted split at commas", "/a.jpg,/b.jpg\r\n/c.jpg\r\n", {"/a.jpg", "/b.jpg", "/c.jpg"}},
        {"blank line is an empty entry", "\"/a\"\r\n\r\n\"/b\"\r\n", {"/a", "", "/b"}},
        {"last line without CR LF", "\"/a\"\r\n\"/b\"", {"/a", "/b"}},
        {"unquoted last line", "/a\r\n/b", {"/a", "/b"}},
        {"lone LF and lone CR end lines", "/a\n/b\r/c", {"/a", "/b", "/c"}},
        {"blanks around unquoted values", "  /a b  , /c \r\n", {"/a b", "/c"}},
        {"text after the closing quote is dropped", "\"/a\" junk,/b\r\n", {"/a", "/b"}},
        {"unterminated quote stops at the line end", "\"/a,b\r\n/c\r\n", {"/a,b", "/c"}},
        {"comma at the line end gives an empty field", "/a,\r\n", {"/a", ""}},
        {"UTF-8 kept byte for byte", "\"/home/u/\xc3\xa9t\xc3\xa9.jpg\"\r\n", {"/home/u/\xc3\xa9t\xc3\xa9.jpg"}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parsePictureList(c.bytes), c.entries) << c.name;
}

TEST(PictureList, ReaderStopsAtTheEntryLimit)
{
    std::string many;
    for (int i = 0; i < 32800; ++i)
        many += "\"/p\"\r\n";
    EXPECT_EQ(parsePictureList(many).size(), MaxPictureListEntries);
}

// Readers that rewrite the file need to know whether it held more than they read.
TEST(PictureList, ReaderTellsWhetherEntriesWereLeftUnread)
{
    std::string full;
    for (std::size_t i = 0; i < MaxPictureListEntries; ++i)
        full += "\"/p\"\r\n";
    const std::string commas = std::string(MaxPictureListEntries - 1, ',');
    const struct {
        const char* name;
        std::string bytes;
        bool truncated;
    } cases[] = {
        {"exactly the limit", full, false},
        {"the limit without the last CR LF", full.substr(0, full.size() - 2), false},
        {"one more entry", full + "\"/q\"\r\n", true},
        {"one more, blank, line", full + "\r\n", true},
        {"one line of exactly the limit", commas, false},
        {"one line of one field more", commas + ",", true},
        {"a quoted comma is no field", commas + "\"a,b\"", false},
    };
    for (const auto& c : cases) {
        bool truncated = !c.truncated;
        const auto entries = parsePictureList(c.bytes, &truncated);
        EXPECT_EQ(truncated, c.truncated) << c.name;
        EXPECT_EQ(entries.size(), MaxPictureListEntries) << c.name;
    }
}

TEST(PictureList, RoundTripOfAwkwardPathsThroughTheFile)
{
    TempDir dir;
    const std::string file = (dir.path / "sub" / "List.txt").string(); // folder created on first write
    const std::vector<std::string> list = {"/p/with,comma.jpg", "/p/with blanks .jpg", "/p/\xe5\x86\x99\xe7\x9c\x9f.png",
                                           "/p/same.jpg", "/p/same.jpg", " /leading blank.gif"};
    std::string error;
    ASSERT_TRUE(WritePictureList(file, list, &error)) << error;
    EXPECT_EQ(ReadPictureList(file), list);
    EXPECT_EQ(quillmere::testsupport::fileBytes(file), formatPictureList(list));

    ASSERT_TRUE(WritePictureList(file, {}));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_TRUE(ReadPictureList(file).empty());
    // Nothing but the list itself is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "sub"), fs::directory_iterator()), 1);
}

TEST(PictureList, FailedWriteLeavesThePreviousFileWholeAndSaysWhy)
{
    TempDir dir;
    const std::string file = (dir.path / "List.txt").string();
    ASSERT_TRUE(WritePictureList(file, {"/keep.jpg"}));
    // A folder where the new file should go cannot be written into if it is a regular file.
    const std::string blocked = (dir.path / "List.txt" / "List.txt").string();
    std::string error;
    EXPECT_FALSE(WritePictureList(blocked, {"/x.jpg"}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(quillmere::testsupport::fileBytes(file), "\"/keep.jpg\"\r\n");
}

TEST(PictureList, MissingFileAndFoldersReadAsEmpty)
{
    TempDir dir;
    EXPECT_TRUE(ReadPictureList((dir.path / "none.txt").string()).empty());
    EXPECT_TRUE(ReadPictureList(dir.path.string()).empty()); // a folder is not a file
    EXPECT_FALSE(FileExists(dir.path.string()));
}

TEST(PictureList, ListablePaths)
{
    EXPECT_TRUE(isListablePath("/a b/c,d.jpg"));
    EXPECT_FALSE(isListablePath("/a\"b.jpg"));
    EXPECT_FALSE(isListablePath("/a\nb.jpg"));
    EXPECT_FALSE(isListablePath(std::string("/a\0b", 4)));
}

TEST(PictureList, SaverListSetUp)
{
    TempDir dir;
    const auto folder = DataFolder::at(dir.path.string());

    auto none = setUpSaverPictureList(folder);
    EXPECT_EQ(none.entries, std::vector<std::string>{folder.path() + "default.jpg"});
    EXPECT_EQ(none.LastPicIndex, 0);
    EXPECT_FALSE(none.cycling);

    WritePictureList(folder.listFile(), {"/one.jpg"});
    auto one = setUpSaverPictureList(folder);
    EXPECT_EQ(one.entries, std::vector<std::string>{"/one.jpg"});
    EXPECT_EQ(one.LastPicIndex, 0);
    EXPECT_FALSE(one.cycling);

    WritePictureList(folder.listFile(), {"/one.jpg", "/two.jpg", "/one.jpg"});
    auto three = setUpSaverPictureList(folder);
    EXPECT_EQ(three.entries.size(), 3u);
    EXPECT_EQ(three.current, 0);
    EXPECT_EQ(three.LastPicIndex, 2);
    EXPECT_TRUE(three.cycling);
}

TEST(DataFolder, FollowsXdgAndSearchesMediaUserFirst)
{
    TempDir dir;
    const auto user = dir.path / "user";
    const auto shared = dir.path / "shared";
    fs::create_directories(user / "Corvalinth/Quillmere");
    fs::create_directories(shared / "Corvalinth/Quillmere");
    std::ofstream(shared / "Corvalinth/Quillmere/1.mid") << "x";
    std::ofstream(shared / "Corvalinth/Quillmere/default.jpg") << "x";
    std::ofstream(user / "Corvalinth/Quillmere/default.jpg") << "mine";

    auto env = [&](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "XDG_DATA_HOME")
            return user.string();
        if (std::string(name) == "XDG_DATA_DIRS")
            return "relative/ignored:" + shared.string();
        return std::nullopt;
    };
    const auto f = DataFolder::resolve(env, "/opt/q/bin");
    EXPECT_EQ(f.path(), user.string() + "/Corvalinth/Quillmere/");
    EXPECT_EQ(f.listFile(), f.path() + "List.txt");
    EXPECT_EQ(f.media("default.jpg"), f.path() + "default.jpg");
    EXPECT_EQ(f.media("1.mid"), shared.string() + "/Corvalinth/Quillmere/1.mid");
    EXPECT_EQ(f.media("2.mid"), f.path() + "2.mid");
    EXPECT_EQ(f.searchFolders().back(), "/opt/q/bin/share/Corvalinth/Quillmere/");

    auto homeOnly = [](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "HOME")
            return "/home/u";
        return std::nullopt;
    };
    const auto d = DataFolder::resolve(homeOnly, "");
    EXPECT_EQ(d.path(), "/home/u/.local/share/Corvalinth/Quillmere/");
    EXPECT_EQ(d.searchFolders().at(1), "/usr/local/share/Corvalinth/Quillmere/");
    EXPECT_EQ(d.searchFolders().at(2), "/usr/share/Corvalinth/Quillmere/");
}
