// The Windows services the core reaches through its ports, against the real
// system (under Wine): the registry store, the file replacer and WIC.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "RegistrySettingsStore.h"
#include "WicPicture.h"
#include "Win32FileReplacer.h"
#include "support/OfferedTypes.h"

namespace quillmere::win32 {
namespace {

// Ends in a slash because file names are appended directly; on its own it also serves as the
// folder path in the bad-file cases.
const std::string kData = std::string(QUILLMERE_SOURCE_DIR) + "/tests/win32/data/";

class RegistryStoreTest : public ::testing::Test {
protected:
    // The process id keeps runs at the same time apart. This must be declared before store, whose
    // initializer reads it, as members are initialized in declaration order.
    const std::wstring parent = L"Software\\Corvalinth\\QuillmereTest" + std::to_wstring(GetCurrentProcessId());
    RegistrySettingsStore store{parent + L"\\Config"};
    // Deletes the key above Config with everything under it, so each test starts from nothing. The
    // result is ignored: a test that wrote nothing has no key to delete.
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, parent.c_str()); }
};

TEST_F(RegistryStoreTest, WritesReadsAndListsStringValues)
{
    // Nothing has been written yet, so this covers a store with no values: an empty list and an
    // empty optional, not an error.
    EXPECT_TRUE(store.keys().empty());
    EXPECT_FALSE(store.value("Delay"));
    ASSERT_TRUE(store.write("Delay", "15", {}));
    ASSERT_TRUE(store.write("BG", "1", {}));
    EXPECT_EQ(store.value("Delay"), "15");
    EXPECT_EQ(store.value("DELAY"), "15"); // the registry ignores letter case
    auto keys = store.keys();
    // The registry promises no order when values are listed, so the names are sorted before
    // comparing.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"BG", "Delay"}));
}

TEST_F(RegistryStoreTest, AnotherSpellingOfTheSameNameIsReplacedNotRemoved)
{
    ASSERT_TRUE(store.write("Midi3", "1", {}));
    // What Settings asks when MIDI3 is written over a stored Midi3.
    ASSERT_TRUE(store.write("MIDI3", "0", {"Midi3"}));
    // Registry names ignore case, so removing "Midi3" after writing "MIDI3" would delete the value
    // just written. One key left, holding "0", shows that the new value survived.
    EXPECT_EQ(store.keys().size(), 1u);
    EXPECT_EQ(store.value("midi3"), "0");
}

class FileReplacerTest : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("quillmere-replace-" + std::to_string(GetCurrentProcessId()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override
    {
        // Windows refuses to delete a read-only file, and the failure test leaves one behind.
        // Without clearing the attribute, remove_all would throw and the folder would stay.
        for (const auto& e : std::filesystem::directory_iterator(dir))
            SetFileAttributesW(e.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        std::filesystem::remove_all(dir);
    }
    std::string read(const std::filesystem::path& p)
    {
        // Binary mode keeps "\r\n" as two bytes; text mode would turn it into "\n" and hide a
        // wrong line ending.
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Counts every entry in the folder, so a temporary file left beside the target makes it 2
    // instead of 1.
    std::size_t files() { return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {})); }
    Win32FileReplacer replacer;
};

TEST_F(FileReplacerTest, CreatesAndReplacesWithExactBytes)
{
    const auto target = dir / "List.txt";
    std::string error;
    // The target does not exist yet, so this call creates it; the next one replaces it with empty
    // text, which must leave an empty file and not a missing one.
    ASSERT_TRUE(replacer.replace(target.string(), "\"C:\\a.jpg\"\r\n", &error)) << error;
    EXPECT_EQ(read(target), "\"C:\\a.jpg\"\r\n");
    ASSERT_TRUE(replacer.replace(target.string(), "", &error)) << error;
    EXPECT_EQ(read(target), "");
    EXPECT_EQ(files(), 1u);
}

TEST_F(FileReplacerTest, FailureLeavesTheOldFileWholeAndNoTemporaryFile)
{
    const auto target = dir / "List.txt";
    ASSERT_TRUE(replacer.replace(target.string(), "old\r\n", nullptr));
    // The read-only attribute is what makes the next replace fail while the old file can still be
    // read.
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY);
    std::string error;
    EXPECT_FALSE(replacer.replace(target.string(), "new\r\n", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(read(target), "old\r\n");
    EXPECT_EQ(files(), 1u);

    // Cleared so that the message from the first failure cannot satisfy the check on the second.
    error.clear();
    EXPECT_FALSE(replacer.replace((dir / "no such folder" / "List.txt").string(), "x", &error));
    EXPECT_FALSE(error.empty());
}

class WicTest : public ::testing::Test {
protected:
    // WIC is reached through COM, which must be initialized on this thread first. The codec member
    // is constructed before SetUp and destroyed after TearDown, so its own construction and
    // destruction fall outside this span.
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { CoUninitialize(); }
    WicPictureCodec codec;
};

TEST_F(WicTest, TransparentPartsLieOverBlack)
{
    const Picture p = readPictureFile(codec, kData + "alpha.png", 1000);
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.width, 2);
    ASSERT_EQ(p.height, 1);
    // Half-transparent red over black; opaque green as it is.
    EXPECT_NEAR(p.pixels[0].red, 127, 1);
    // Red was checked above with a tolerance, so it is set to 0 on both sides here. The last byte
    // must be 255: the blended pixel comes out opaque.
    EXPECT_EQ((Pixel{p.pixels[0].blue, p.pixels[0].green, 0, p.pixels[0].reserved}), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(p.pixels[1], (Pixel{0, 255, 0, 255}));
}

TEST_F(WicTest, JpegIsTurnedUprightByItsExifOrientation)
{
    // 32 x 16, red left half, blue right half, tagged "turn 90 degrees clockwise".
    const Picture p = readPictureFile(codec, kData + "oriented6.jpg", 1000);
    ASSERT_EQ(p.error, "");
    // The quarter turn swaps the sides, 32 x 16 to 16 x 32, and brings the red left half to the
    // top.
    ASSERT_EQ(p.width, 16);
    ASSERT_EQ(p.height, 32);
    // Bottom row first: buffer row 27 is the fifth from the top.
    const Pixel top = p.pixels[27 * 16 + 8], bottom = p.pixels[3 * 16 + 8];
    EXPECT_GT(top.red, 200);
    EXPECT_LT(top.blue, 60);
    EXPECT_GT(bottom.blue, 200);
    EXPECT_LT(bottom.red, 60);
}

TEST_F(WicTest, DecodesEveryOfferedTypeAndOffersWhatWicReports)
{
    // Wine's WIC lists BMP, GIF, ICO, JPEG, PNG and TIFF among its decoders.
    const PictureTypes types(wicPictureEndings());
    // The patterns come from what WIC reports, so the list can differ between systems; the loop
    // below insists only on the common ones and accepts extras.
    const std::vector<std::string> tried = testsupport::expectOfferedTypesDecode(codec, types, QUILLMERE_SOURCE_DIR);
    for (const char* common : {"*.bmp", "*.gif", "*.ico", "*.jpeg", "*.jpg", "*.png", "*.tif", "*.tiff"})
        EXPECT_NE(std::find(tried.begin(), tried.end(), common), tried.end()) << common;
    std::string list;
    for (const std::string& p : types.patterns())
        list += p + " ";
    std::printf("offered: %s\n", list.c_str());
}

// Wine's WIC ignores colour profiles; the system's colour management (ICM)
// converts through them, so the same file shows the same colours as on Linux.
TEST_F(WicTest, ColoursGoThroughTheProfileAndADamagedOneIsNamed)
{
    const std::string profiles = std::string(QUILLMERE_SOURCE_DIR) + "/tests/data/profiles/";
    for (const char* name : {"magenta-swapped.jpg", "magenta-swapped.png", "magenta-swapped.tif"}) {
        SCOPED_TRACE(name);
        const Picture p = readPictureFile(codec, profiles + name, 1000);
        ASSERT_TRUE(p.ok()) << p.error;
        EXPECT_EQ(p.note, "");
        // Through the profile the colours come out as cyan: red near 0, green and blue near 255.
        for (const Pixel& px : p.pixels) {
            EXPECT_LT(px.red, 16);
            EXPECT_GT(px.green, 235);
            EXPECT_GT(px.blue, 235);
        }
    }
    const std::string damaged = profiles + "magenta-damaged-profile.jpg";
    const Picture p = readPictureFile(codec, damaged, 1000);
    // A profile that cannot be used is no error: the picture still loads, and the problem goes
    // into note. The stored colours then show as they are, red high and green low, the reverse of
    // the files above.
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_GT(p.pixels[0].red, 235);
    EXPECT_LT(p.pixels[0].green, 16);
    EXPECT_EQ(p.note, "Picture \"" + damaged +
                          "\": its colour profile cannot be used (the profile is damaged); it is shown without it");
    // Without a profile: exactly what WIC decodes.
    const DecodedPixels plain = codec.decode(profiles + "magenta-plain.jpg", DecodeRequest(1000));
    ASSERT_EQ(plain.status, DecodeStatus::Ok);
    EXPECT_EQ(plain.profileProblem, "");
}

TEST_F(WicTest, ABigJpegShownSmallIsFittedFromWhatTheDecoderGives)
{
    // 1600 x 1200, red left half, blue right half; shown at 300 x 225.
    const FitRule fit{true, false, 400, 225};
    const DecodedPixels d = codec.decode(kData + "halves-1600x1200.jpg", DecodeRequest(1 << 24, fit));
    ASSERT_EQ(d.status, DecodeStatus::Ok);
    // The decoder may already give a reduced size, so this is printed and not checked; only the
    // final size is fixed.
    std::printf("decoded at %dx%d\n", d.width, d.height);
    const Picture p = readPictureFile(codec, kData + "halves-1600x1200.jpg", 1 << 24, fit);
    ASSERT_TRUE(p.ok()) << p.error;
    // The height is the tighter limit: 225 / 1200 = 0.1875, and 1600 x 0.1875 = 300, within the
    // 400 allowed.
    EXPECT_EQ(p.width, 300);
    EXPECT_EQ(p.height, 225);
    // Row 112 is about halfway up. The colours meet at column 150, so columns 100 and 200 lie well
    // inside the red and blue halves.
    EXPECT_GT(p.pixels[112 * 300 + 100].red, 235);
    EXPECT_GT(p.pixels[112 * 300 + 200].blue, 235);
}

TEST_F(WicTest, BadFilesAreRefusedWithAReason)
{
    const std::filesystem::path junk = std::filesystem::temp_directory_path() / "quillmere-junk.png";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // file is read.
    std::ofstream(junk, std::ios::binary) << "not a picture";
    // The first half of a real JPEG: a known format whose data breaks off.
    const std::filesystem::path cut = std::filesystem::temp_directory_path() / "quillmere-cut.jpg";
    {
        std::ifstream in(kData + "oriented6.jpg", std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Both streams close at the end of this block, which writes out the half file before the
        // cases below open it.
        std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2);
    }
    const struct {
        std::string path;
        long long maxPixels;
        std::string why;
    } cases[] = {
        {junk.string(), 1000, "not a picture format that can be read"},
        {cut.string(), 1000, "the picture's data is damaged"},
        {kData + "missing.png", 1000, "no such file"},
        {kData, 1000, "not a plain file"},
        {kData + "oriented6.jpg", 511, "the picture is too large"}, // 512 pixels
    };
    for (const auto& c : cases) {
        const Picture p = readPictureFile(codec, c.path, c.maxPixels);
        // A refused picture carries no pixels at all, not even the part decoded before the data
        // broke off.
        EXPECT_TRUE(p.pixels.empty()) << c.path;
        EXPECT_EQ(p.error, c.why) << c.path;
    }
    std::filesystem::remove(junk);
    std::filesystem::remove(cut);
}

TEST_F(WicTest, ScalingKeepsLayoutAndRefusesImpossibleSizes)
{
    // 8 x 4: red left half, blue right half, row by row.
    std::vector<Pixel> pixels(8 * 4);
    for (int i = 0; i < 32; ++i)
        pixels[static_cast<std::size_t>(i)] = i % 8 < 4 ? Pixel{0, 0, 255, 255} : Pixel{255, 0, 0, 255};
    const std::vector<Pixel> original = pixels;

    // Scales in place, hence the copy above. Each result pixel covers a 4 x 4 block of one colour,
    // so the exact colours must survive; the last byte is set to 0 on both sides and so left
    // unchecked.
    ASSERT_TRUE(codec.scale(pixels, 8, 4, 2, 1));
    ASSERT_EQ(pixels.size(), 2u);
    EXPECT_EQ((Pixel{pixels[0].blue, pixels[0].green, pixels[0].red, 0}), (Pixel{0, 0, 255, 0}));
    EXPECT_EQ((Pixel{pixels[1].blue, pixels[1].green, pixels[1].red, 0}), (Pixel{255, 0, 0, 0}));

    pixels = original;
    EXPECT_FALSE(codec.scale(pixels, 8, 4, 0, 1));
    // The vector holds 32 pixels, but 8 x 5 would need 40.
    EXPECT_FALSE(codec.scale(pixels, 8, 5, 2, 1)); // not 8 x 5 pixels
    // Both refused calls must leave the pixels and their count untouched.
    EXPECT_EQ(pixels, original);
}

} // namespace
} // namespace quillmere::win32
