/*
 * Tests the string form in which a file dialog hands over its choice: one file is its plain path,
 * several are a folder followed by names, with a NUL before each name. CountSelectedFiles and
 * GetSelectedFile take such a string apart, and fileDialogResult builds it from a list of paths.
 * The last test joins the two directions.
 */
#include <gtest/gtest.h>

#include "setup/SelectedFiles.h"

using namespace quillmere;
using namespace std::string_literals;

namespace {

struct SplitCase {
    const char* name;
    std::string result;
    char separator;
    std::vector<std::string> files;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

// Files are numbered from 1, hence the i + 1 below.
TEST_P(SplitTest, CountsAndSplitsEveryChosenFile)
{
    const SplitCase& c = GetParam();
    ASSERT_EQ(CountSelectedFiles(c.result), static_cast<int>(c.files.size()));
    for (std::size_t i = 0; i < c.files.size(); ++i)
        EXPECT_EQ(GetSelectedFile(c.result, static_cast<int>(i) + 1, c.separator), c.files[i]) << "file " << i + 1;
}

// Results with several files need the s suffix, as a plain literal would be cut at its first NUL.
// A name starting with a digit from 0 to 7 can't directly follow \0 here, because it would be read
// as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Results, SplitTest,
    ::testing::Values(
        SplitCase{"OneFile", "C:\\Pics\\a.jpg", '\\', {"C:\\Pics\\a.jpg"}},
        SplitCase{"ThreeInAFolder", "C:\\Pics\0a.jpg\0b c.gif\0d,e.bmp"s, '\\', {"C:\\Pics\\a.jpg", "C:\\Pics\\b c.gif", "C:\\Pics\\d,e.bmp"}},
        // A drive's root already ends in a separator: none is doubled.
        SplitCase{"TwoInADriveRoot", "C:\\\0x.jpg\0y.jpg"s, '\\', {"C:\\x.jpg", "C:\\y.jpg"}},
        SplitCase{"OneLinuxFile", "/home/u/Pics/one.png", '/', {"/home/u/Pics/one.png"}},
        SplitCase{"TwoInALinuxFolder", "/home/u/Pics\0a.jpg\0b.png"s, '/', {"/home/u/Pics/a.jpg", "/home/u/Pics/b.png"}},
        SplitCase{"TwoInTheLinuxRoot", "/\0a.jpg\0b.jpg"s, '/', {"/a.jpg", "/b.jpg"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SelectedFiles, OutOfRangeNumbersGiveNothing)
{
    // Two files, so 0 and 3 are the nearest numbers outside the range; both give an empty string,
    // not an error.
    const std::string r = "/p\0a\0b"s;
    EXPECT_EQ(GetSelectedFile(r, 0, '/'), "");
    EXPECT_EQ(GetSelectedFile(r, 3, '/'), "");
}

TEST(SelectedFiles, DialogListBecomesAResultThatSplitsBackToTheSamePaths)
{
    struct Case {
        std::vector<std::string> paths;
        char separator;
        std::string result;
    } cases[] = {
        {{}, '/', ""},
        {{"/home/u/Pics/a.jpg"}, '/', "/home/u/Pics/a.jpg"},
        {{"/home/u/Pics/a.jpg", "/home/u/Pics/b.png"}, '/', "/home/u/Pics\0a.jpg\0b.png"s},
        {{"/a.jpg", "/b.jpg"}, '/', "/\0a.jpg\0b.jpg"s},
        // Folders that share only part of a name share their parent folder.
        {{"/home/u/Pics/a", "/home/u/Pictures/b"}, '/', "/home/u\0Pics/a\0Pictures/b"s},
        {{"C:\\x.jpg", "C:\\y.jpg"}, '\\', "C:\\\0x.jpg\0y.jpg"s},
    };
    for (const auto& c : cases) {
        // The shared folder is cut back to a whole folder name: "Pics" and "Pictures" have
        // "/home/u/Pic" in common, but the result starts with "/home/u". A root keeps its
        // separator.
        const std::string r = fileDialogResult(c.paths, c.separator);
        EXPECT_EQ(r, c.result);
        if (c.paths.empty())
            continue;
        ASSERT_EQ(CountSelectedFiles(r), static_cast<int>(c.paths.size()));
        for (std::size_t i = 0; i < c.paths.size(); ++i)
            EXPECT_EQ(GetSelectedFile(r, static_cast<int>(i) + 1, c.separator), c.paths[i]);
    }
}

} // namespace
