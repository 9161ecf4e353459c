/*
 * Checks how a list of picture paths becomes bytes and turns back into the same paths, first in
 * memory with formatPictureList and parsePictureList, then on disk with WritePictureList and
 * ReadPictureList. Writes go through a FakeFileReplacer, so a failure can be staged, while reads
 * take the real file from a TempFolder. The later tests build on that file: setUpSaverPictureList
 * reads the list a DataFolder points to, and the last test checks in which order a DataFolder
 * searches its folders for media.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "settings/PictureList.h"
#include "fakes/FakeFileReplacer.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

using namespace quillmere;
namespace fs = std::filesystem;

namespace {
using quillmere::testsupport::TempFolder;
} // namespace

TEST(PictureList, WriterStoresExactBytes)
{
    const std::string bytes = formatPictureList({"C:\\Pics\\a.jpg", "D:\\My Photos\\b,c.gif"});
    // The first line is 13 path bytes, two quotes and CR LF, 17 in all; the second is 20 + 2 + 2 =
    // 24, which gives 41. A byte order mark or a closing NUL would break the sum.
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
    // The reader accepts more than the writer produces: unquoted fields, several fields on a line
    // and any of the three line ends. An end of line closes the entry before it and doesn't open a
    // new one, so a final CR LF adds nothing, while a blank line in between counts as an empty
    // entry.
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
    // The number of lines has to stay above MaxPictureListEntries, or the test would pass without
    // the limit being reached.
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
    // N - 1 commas separate N empty fields, so this one line holds exactly as many entries as the
    // limit allows.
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
        // Starts as the opposite of the expected answer, so the case fails if the parser leaves
        // the flag untouched, for false as well as for true.
        bool truncated = !c.truncated;
        const auto entries = parsePictureList(c.bytes, &truncated);
        EXPECT_EQ(truncated, c.truncated) << c.name;
        // Holds for the truncated cases too: the reader keeps the entries up to the limit and
        // drops the rest, rather than giving up the whole list.
        EXPECT_EQ(entries.size(), MaxPictureListEntries) << c.name;
    }
}

TEST(PictureList, RoundTripOfAwkwardPathsThroughTheFile)
{
    TempFolder dir;
    FakeFileReplacer files;
    const std::string file = (dir.path / "sub" / "List.txt").string(); // folder created on first write
    // The blank before the last path survives because the writer quotes its entries; the reader
    // strips blanks around unquoted values. The path given twice must come back twice, as the list
    // is not a set.
    const std::vector<std::string> list = {"/p/with,comma.jpg", "/p/with blanks .jpg", "/p/\xe5\x86\x99\xe7\x9c\x9f.png",
                                           "/p/same.jpg", "/p/same.jpg", " /leading blank.gif"};
    std::string error;
    ASSERT_TRUE(WritePictureList(files, file, list, &error)) << error;
    EXPECT_EQ(ReadPictureList(file), list);
    EXPECT_EQ(quillmere::testsupport::fileBytes(file), formatPictureList(list));

    // An empty list leaves a file of zero bytes in place of the old contents; it doesn't delete
    // the file. The error argument may be left out.
    ASSERT_TRUE(WritePictureList(files, file, {}));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_TRUE(ReadPictureList(file).empty());
}

TEST(PictureList, AFailedReplaceIsReportedWithItsReason)
{
    TempFolder dir;
    FakeFileReplacer files;
    files.failWith = "Cannot write List.txt: No space left on device";
    std::string error;
    EXPECT_FALSE(WritePictureList(files, dir / "List.txt", {"/x.jpg"}, &error));
    // The replacer's own text reaches the caller unchanged, with nothing put before or after it.
    EXPECT_EQ(error, files.failWith);
}

TEST(PictureList, MissingFileAndFoldersReadAsEmpty)
{
    TempFolder dir;
    EXPECT_TRUE(ReadPictureList((dir.path / "none.txt").string()).empty());
    EXPECT_TRUE(ReadPictureList(dir.path.string()).empty()); // a folder is not a file
    EXPECT_FALSE(FileExists(dir.path.string()));
}

TEST(PictureList, ListablePaths)
{
    EXPECT_TRUE(isListablePath("/a b/c,d.jpg"));
    EXPECT_FALSE(isListablePath("/a\"b.jpg"));
    EXPECT_FALSE(isListablePath("/a\nb.jpg"));
    // The length is given because the constructor would otherwise stop at the NUL and test the
    // harmless "/a".
    EXPECT_FALSE(isListablePath(std::string("/a\0b", 4)));
}

TEST(PictureList, SaverListSetUp)
{
    TempFolder dir;
    FakeFileReplacer files;
    const auto folder = DataFolder::at(dir.path.string());

    // No list file exists yet, and default.jpg doesn't either: the entry names the place where the
    // picture would be, without a check that it is there.
    auto none = setUpSaverPictureList(folder);
    EXPECT_EQ(none.entries, std::vector<std::string>{folder.path() + "default.jpg"});
    EXPECT_EQ(none.LastPicIndex, 0);
    EXPECT_FALSE(none.cycling);

    WritePictureList(files, folder.listFile(), {"/one.jpg"});
    auto one = setUpSaverPictureList(folder);
    EXPECT_EQ(one.entries, std::vector<std::string>{"/one.jpg"});
    EXPECT_EQ(one.LastPicIndex, 0);
    EXPECT_FALSE(one.cycling);

    WritePictureList(files, folder.listFile(), {"/one.jpg", "/two.jpg", "/one.jpg"});
    auto three = setUpSaverPictureList(folder);
    EXPECT_EQ(three.entries.size(), 3u);
    EXPECT_EQ(three.current, 0);
    // LastPicIndex is the index of the last entry, not a count: three entries give 2. The repeated
    // path keeps its own place, and cycling needs more than one entry.
    EXPECT_EQ(three.LastPicIndex, 2);
    EXPECT_TRUE(three.cycling);
}

TEST(DataFolder, SearchesMediaUserFirstAndNeverInventsAFolder)
{
    TempFolder dir;
    const auto user = dir.path / "user", shared = dir.path / "shared", other = dir.path / "other";
    for (const auto& d : {user, shared, other})
        fs::create_directories(d);
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the lookups below. 1.mid lies in both shared folders and default.jpg in the
    // user's and a shared one, so each lookup has a rival to choose against.
    std::ofstream(shared / "1.mid") << "x";
    std::ofstream(other / "1.mid") << "x";
    std::ofstream(shared / "default.jpg") << "x";
    std::ofstream(user / "default.jpg") << "mine";

    const DataFolder f(user.string(), {shared.string(), other.string()});
    const char sep = static_cast<char>(fs::path::preferred_separator);
    EXPECT_EQ(f.path(), user.string() + sep); // the closing separator is added once
    EXPECT_EQ(DataFolder(f.path(), {}).path(), f.path());
    EXPECT_EQ(f.listFile(), f.path() + "List.txt");
    // The user's folder counts as one of the searched folders, ahead of the two shared ones.
    EXPECT_EQ(f.searchFolders().size(), 3u);
    EXPECT_EQ(f.media("default.jpg"), f.path() + "default.jpg");            // the user's copy wins
    EXPECT_EQ(f.media("1.mid"), shared.string() + sep + "1.mid");            // then the shared folders in order
    EXPECT_EQ(f.media("2.mid"), f.path() + "2.mid");                         // nowhere: where the user's would be
    // Asking for a missing name gives a path but must not create anything there.
    EXPECT_FALSE(fs::exists(user / "2.mid"));
}
