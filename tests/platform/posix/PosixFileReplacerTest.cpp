// The POSIX file replacer against a real file system: the bytes land whole,
// nothing stray is left, a failure keeps the old file, and the user's file
// keeps its permissions and its symbolic link.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/PosixFileReplacer.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

using namespace quillmere;
using quillmere::testsupport::fileBytes;
namespace fs = std::filesystem;

namespace {
mode_t modeOf(const fs::path& p)
{
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

std::size_t entriesIn(const fs::path& dir)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

class PosixFileReplacerTest : public ::testing::Test {
protected:
    quillmere::testsupport::TempFolder dir{"qm-replace"};
    PosixFileReplacer files;
    std::string error;
};
} // namespace

TEST_F(PosixFileReplacerTest, ReplacesWholeAndLeavesNothingElse)
{
    const std::string file = dir / "List.txt";
    ASSERT_TRUE(files.replace(file, "first", &error)) << error;
    ASSERT_TRUE(files.replace(file, std::string("\0two\r\n", 6), &error)) << error;
    EXPECT_EQ(fileBytes(file), std::string("\0two\r\n", 6));
    ASSERT_TRUE(files.replace(file, "", &error)) << error;
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_EQ(entriesIn(dir.path), 1u);
}

TEST_F(PosixFileReplacerTest, AFailureKeepsTheOldFileLeavesNoTemporaryAndSaysWhy)
{
    const std::string file = dir / "List.txt";
    ASSERT_TRUE(files.replace(file, "keep", &error));
    // A folder cannot be created under a regular file.
    EXPECT_FALSE(files.replace(dir / "List.txt/List.txt", "x", &error));
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
    // The target is a folder: the rename fails after the temporary was written.
    fs::create_directory(dir.path / "folder");
    error.clear();
    EXPECT_FALSE(files.replace(dir / "folder", "x", &error));
    EXPECT_NE(error.find("Cannot replace"), std::string::npos) << error;
    EXPECT_EQ(fileBytes(file), "keep");
    EXPECT_EQ(entriesIn(dir.path), 2u);
}

TEST_F(PosixFileReplacerTest, ARewriteKeepsThePermissionBitsAndANewFileFollowsTheUmask)
{
    const fs::path file = dir / "List.txt";
    const mode_t oldMask = ::umask(027);
    ASSERT_TRUE(files.replace(file, "new", &error)) << error;
    EXPECT_EQ(modeOf(file), 0640u);
    ::umask(oldMask);

    for (mode_t mode : {0600u, 0664u, 0444u}) {
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        ASSERT_TRUE(files.replace(file, "again", &error)) << error;
        EXPECT_EQ(modeOf(file), mode) << std::oct << mode;
    }
}

TEST_F(PosixFileReplacerTest, ASymbolicLinkStaysAndItsFileIsReplaced)
{
    fs::create_directory(dir.path / "real");
    const fs::path real = dir.path / "real" / "List.txt";
    std::ofstream(real) << "old";
    ::chmod(real.c_str(), 0600);
    // A relative link through a second link: both stay, the final file changes.
    const fs::path hop = dir.path / "hop.txt", link = dir.path / "List.txt";
    fs::create_symlink("real/List.txt", hop);
    fs::create_symlink("hop.txt", link);

    ASSERT_TRUE(files.replace(link.string(), "new", &error)) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(hop));
    EXPECT_EQ(fileBytes(real), "new");
    EXPECT_EQ(modeOf(real), 0600u);
    EXPECT_EQ(entriesIn(dir.path / "real"), 1u);

    // A link to a file not there yet creates that file; a loop is an error.
    const fs::path dangling = dir.path / "dangling";
    fs::create_symlink("real/made.txt", dangling);
    ASSERT_TRUE(files.replace(dangling.string(), "made", &error)) << error;
    EXPECT_EQ(fileBytes(dir.path / "real" / "made.txt"), "made");
    fs::create_symlink("loop", dir.path / "loop");
    EXPECT_FALSE(files.replace(dir / "loop", "x", &error));
    EXPECT_NE(error.find("Cannot replace"), std::string::npos) << error;
}
