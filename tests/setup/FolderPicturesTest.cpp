// Reading a folder tree into the picture list: which files, in which order,
// what is left out, and the same result however the reading is sliced.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "setup/FolderPictures.h"
#include "support/OfferedTypes.h"
#include "support/TempFolder.h"

using namespace quillmere;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

namespace {

class FolderPicturesTest : public ::testing::Test {
protected:
    // Files of `bytes` bytes at these paths under the tree (folders made on the way).
    void make(const std::vector<std::string>& files, std::size_t bytes = 3)
    {
        // Creates the parent folders first, since opening a stream doesn't make them. With `bytes`
        // at 0 the file exists but is empty.
        for (const std::string& f : files) {
            const fs::path p = root / fs::path(f);
            fs::create_directories(p.parent_path());
            std::ofstream(p, std::ios::binary) << std::string(bytes, 'x');
        }
    }
    // The tree read to its end, `budget` units a slice.
    static std::vector<std::string> entries(const FolderScan& scan)
    {
        std::vector<std::string> v;
        for (const FolderPicture& p : scan.pictures())
            v.push_back(p.entry);
        return v;
    }
    std::vector<std::string> read(int budget, const FileNames& names, std::size_t keep = 32767)
    {
        FolderScan scan(root, names, quillmere::testsupport::classicPictureTypes(), keep);
        // step returns true while there is work left, so the loop body stays empty; the results
        // are complete once it returns false.
        while (scan.step(budget)) {
        }
        return entries(scan);
    }
    std::vector<std::string> under(const std::vector<std::string>& relative) const
    {
        std::vector<std::string> v;
        // make_preferred turns the slashes of the test's relative paths into the system's own
        // separators, as the results are compared as plain strings.
        for (const std::string& r : relative)
            v.push_back((root / fs::path(r)).make_preferred().string());
        return v;
    }

    // Must be declared before root, which is built from its path: members are initialised in the
    // order of their declaration.
    quillmere::testsupport::TempFolder tmp{"folder-pictures"};
    fs::path root = tmp.path / "Pictures";
    // Outlives the scans in the tests, which refer to it instead of holding a copy.
    DotFileNames dots;
};

TEST_F(FolderPicturesTest, PicturesComeInPathOrderWithoutRegardToCaseHiddenOnesLeftOut)
{
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::vector<std::string> expected;
    };
    // Case is ignored in names as well as in extensions, so c/Z sorts after c/e.Jpeg and C2 after
    // c. The last extension decides: 10.jpg.txt is no picture, and neither is a file called just
    // "jpg". The classic types used here leave out webp.
    const Case cases[] = {
        {"case-blind order, folder by folder, only picture types",
         {"b.jpg", "A.png", "c/d.gif", "C2/x.JPG", "c/Z/y.bmp", "c/e.Jpeg", "notes.txt", "c/readme", "jpg"},
         {"A.png", "b.jpg", "c/d.gif", "c/e.Jpeg", "c/Z/y.bmp", "C2/x.JPG"}},
        {"every type the file dialog offers",
         {"1.bmp", "2.gif", "3.jpg", "4.jpeg", "5.png", "6.tif", "7.tiff", "8.ico", "9.webp", "10.jpg.txt"},
         {"1.bmp", "2.gif", "3.jpg", "4.jpeg", "5.png", "6.tif", "7.tiff", "8.ico"}},
        {"dot names hidden, files and folders alike",
         {".hidden/a.jpg", ".b.jpg", "shown/.c.png", "shown/d.png", "shown/.deep/e.png"},
         {"shown/d.png"}},
        {"an empty tree", {"only/words.txt"}, {}},
    };
    for (const Case& c : cases) {
        // Clears the files of the case before, which would otherwise turn up in this one's
        // results.
        fs::remove_all(root);
        fs::create_directories(root);
        make(c.files);
        const std::vector<std::string> expected = under(c.expected);
        // One unit a slice or the whole tree at once: the same pictures in the same order.
        EXPECT_THAT(read(1, dots), ElementsAreArray(expected)) << c.what;
        EXPECT_THAT(read(100000, dots), ElementsAreArray(expected)) << c.what;
    }
}

TEST_F(FolderPicturesTest, TheTypesThisSystemDecodesArePickedUpAndNoOthers)
{
    make({"a.HEIC", "b.avif", "c.webp", "d.jxl", "e.jpg", "f.tga", "g.heif.txt"});
    // Types may be reported with or without a leading dot and in either case: "heic" matches
    // a.HEIC and ".AVIF" matches b.avif. Here webp counts as a picture because it is reported; tga
    // is not, so f.tga stays out.
    const std::vector<std::string> reported{"heic", ".AVIF", "webp", "jxl", "jpg"};
    FolderScan scan(root, dots, PictureTypes(reported), 100);
    while (scan.step(10)) {
    }
    EXPECT_THAT(entries(scan), ElementsAreArray(under({"a.HEIC", "b.avif", "c.webp", "d.jxl", "e.jpg"})));
}

TEST_F(FolderPicturesTest, LinksBackIntoTheTreeAreSkippedAndLinksOutOfItFollowedOnce)
{
    make({"a/1.jpg", "b/2.jpg"});
    const fs::path outside = tmp.path / "elsewhere";
    fs::create_directories(outside);
    std::ofstream(outside / "3.jpg") << "xyz";
    std::error_code ec;
    // Takes an error code instead of throwing, because some systems don't let an ordinary user
    // make links; the test is then skipped. The later calls can use the throwing form.
    fs::create_directory_symlink(root, root / "a" / "loop", ec); // the tree inside itself
    if (ec)
        GTEST_SKIP() << "no symbolic links here: " << ec.message();
    fs::create_directory_symlink(root / "b", root / "a" / "to-b");
    fs::create_symlink(root / "a" / "1.jpg", root / "b" / "again.jpg");
    fs::create_directory_symlink(outside, root / "c");
    fs::create_directory_symlink(outside, root / "d"); // the same folder a second way
    fs::create_directory_symlink(outside, outside / "self");
    fs::create_symlink(tmp.path / "missing.jpg", root / "broken.jpg");

    // a/to-b is met before b itself, yet 2.jpg is listed under b: a link to something inside the
    // tree is skipped whatever the order. The outside folder is read through c, which sorts first,
    // so d adds nothing, and its link to itself doesn't start an endless walk. The broken link
    // gives no entry in spite of its .jpg name.
    EXPECT_THAT(read(1, dots), ElementsAreArray(under({"a/1.jpg", "b/2.jpg", "c/3.jpg"})));
}

TEST_F(FolderPicturesTest, BeyondTheKeptNumberPicturesAreOnlyCountedAndEmptyOnesMarked)
{
    make({"1.jpg", "3.jpg", "5.jpg"});
    make({"2.jpg", "4.jpg"}, 0);
    FolderScan scan(root, dots, quillmere::testsupport::classicPictureTypes(), 3);
    while (scan.step(7)) {
    }
    ASSERT_EQ(scan.pictures().size(), 3u);
    EXPECT_FALSE(scan.pictures()[0].empty);
    EXPECT_TRUE(scan.pictures()[1].empty);
    // The limit of 3 keeps 1.jpg to 3.jpg in path order. That leaves 4.jpg and 5.jpg, of which
    // 4.jpg has no bytes, so found is 3 + 2 = 5.
    EXPECT_EQ(scan.beyond(), 2u);
    EXPECT_EQ(scan.beyondEmpty(), 1u);
    EXPECT_EQ(scan.found(), 5u);
}

// Names as a system whose list text holds no "x" would see them, and one
// whose text gives a name containing "q" a double quote.
class PickyNames : public DotFileNames {
public:
    std::optional<std::string> listText(const fs::path& path) const override
    {
        // Looks at the file name alone, so an "x" or "q" in the temporary folder's path can't
        // change the outcome.
        const std::string name = path.filename().string();
        if (name.find('x') != std::string::npos)
            return std::nullopt;
        // A double quote can't be part of a list entry, so these names end up among the unlistable
        // ones, apart from those with no text at all.
        if (name.find('q') != std::string::npos)
            return path.string() + "\"";
        return path.string();
    }
};

TEST_F(FolderPicturesTest, NamesTheListCannotHoldAreCountedWithTheFirstFewKept)
{
    make({"a.jpg", "q.jpg", "x1.jpg", "x2.jpg", "x3.jpg", "x4.jpg", "x5.jpg", "x6.jpg", "x7.jpg"});
    const PickyNames names; // the scan keeps a reference to it
    FolderScan scan(root, names, quillmere::testsupport::classicPictureTypes(), 100);
    while (scan.step(5)) {
    }
    EXPECT_THAT(entries(scan), ElementsAre((root / "a.jpg").string()));
    EXPECT_EQ(scan.notInCodePage().count, 7u);
    // The count goes on to 7 while the kept names stop at kShown, so a folder full of such names
    // doesn't make the record grow.
    ASSERT_EQ(scan.notInCodePage().first.size(), SkippedNames::kShown);
    // The names are kept as paths and not as list text, since for these there is no text to keep.
    EXPECT_EQ(scan.notInCodePage().first.front(), root / "x1.jpg");
    EXPECT_EQ(scan.unlistable().count, 1u);
    EXPECT_THAT(scan.unlistable().first, ElementsAre(root / "q.jpg"));
}

TEST_F(FolderPicturesTest, AFolderThatCannotBeReadSaysWhyAndReadsNothing)
{
    FolderScan scan(root / "missing", dots, quillmere::testsupport::classicPictureTypes(), 10);
    // The error is known as soon as the scan is constructed, before the first step, and step then
    // returns false at once, so the usual loop ends without a special case.
    ASSERT_TRUE(scan.rootError().has_value());
    EXPECT_FALSE(scan.rootError()->empty());
    EXPECT_FALSE(scan.step(10));
    EXPECT_THAT(scan.pictures(), IsEmpty());
}

} // namespace
