// The Windows services the core reaches through its ports, against the real
// system (under Wine): the registry store, the file replacer and WIC.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "RegistrySettingsStore.h"
#include "WicPicture.h"
#include "Win32FileReplacer.h"

namespace quillmere::win32 {
namespace {

const std::string kData = std::string(QUILLMERE_SOURCE_DIR) + "/tests/win32/data/";

class RegistryStoreTest : public ::testing::Test {
protected:
    const std::wstring parent = L"Software\\Corvalinth\\QuillmereTest" + std::to_wstring(GetCurrentProcessId());
    RegistrySettingsStore store{parent + L"\\Config"};
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, parent.c_str()); }
};

TEST_F(RegistryStoreTest, WritesReadsAndListsStringValues)
{
    EXPECT_TRUE(store.keys().empty());
    EXPECT_FALSE(store.value("Delay"));
    ASSERT_TRUE(store.write("Delay", "15", {}));
    ASSERT_TRUE(store.write("BG", "1", {}));
    EXPECT_EQ(store.value("Delay"), "15");
    EXPECT_EQ(store.value("DELAY"), "15"); // the registry ignores letter case
    auto keys = store.keys();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"BG", "Delay"}));
}

TEST_F(RegistryStoreTest, AnotherSpellingOfTheSameNameIsReplacedNotRemoved)
{
    ASSERT_TRUE(store.write("Midi3", "1", {}));
    // What Settings asks when MIDI3 is written over a stored Midi3.
    ASSERT_TRUE(store.write("MIDI3", "0", {"Midi3"}));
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
        for (const auto& e : std::filesystem::directory_iterator(dir))
            SetFileAttributesW(e.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        std::filesystem::remove_all(dir);
    }
    std::string read(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::size_t files() { return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {})); }
    Win32FileReplacer replacer;
};

TEST_F(FileReplacerTest, CreatesAndReplacesWithExactBytes)
{
    const auto target = dir / "List.txt";
    std::string error;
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
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY);
    std::string error;
    EXPECT_FALSE(replacer.replace(target.string(), "new\r\n", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(read(target), "old\r\n");
    EXPECT_EQ(files(), 1u);

    error.clear();
    EXPECT_FALSE(replacer.replace((dir / "no such folder" / "List.txt").string(), "x", &error));
    EXPECT_FALSE(error.empty());
}

class WicTest : public ::testing::Test {
protected:
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { CoUninitialize(); }
    static std::uint32_t channel(std::uint32_t p, int shift) { return (p >> shift) & 0xFF; }
};

TEST_F(WicTest, TransparentPartsLieOverBlack)
{
    const DecodedPicture d = decodePicture(kData + "alpha.png", 1000);
    ASSERT_EQ(d.error, "");
    ASSERT_EQ(d.width, 2);
    ASSERT_EQ(d.height, 1);
    // Half-transparent red over black; opaque green as it is. Reserved byte 0.
    EXPECT_NEAR(channel(d.pixels[0], 16), 127, 1);
    EXPECT_EQ(d.pixels[0] & 0xFF00FFFFu, 0u);
    EXPECT_EQ(d.pixels[1], 0x0000FF00u);
}

TEST_F(WicTest, JpegIsTurnedUprightByItsExifOrientation)
{
    // 32 x 16, red left half, blue right half, tagged "turn 90 degrees clockwise".
    const DecodedPicture d = decodePicture(kData + "oriented6.jpg", 1000);
    ASSERT_EQ(d.error, "");
    ASSERT_EQ(d.width, 16);
    ASSERT_EQ(d.height, 32);
    const std::uint32_t top = d.pixels[4 * 16 + 8], bottom = d.pixels[28 * 16 + 8];
    EXPECT_GT(channel(top, 16), 200u);
    EXPECT_LT(channel(top, 0), 60u);
    EXPECT_GT(channel(bottom, 0), 200u);
    EXPECT_LT(channel(bottom, 16), 60u);
}

TEST_F(WicTest, BadFilesAreRefusedWithAReason)
{
    const std::filesystem::path junk = std::filesystem::temp_directory_path() / "quillmere-junk.png";
    std::ofstream(junk, std::ios::binary) << "not a picture";
    const struct {
        std::string path;
        long long maxPixels;
    } cases[] = {
        {junk.string(), 1000},
        {kData + "missing.png", 1000},
        {kData, 1000},                   // a folder
        {kData + "oriented6.jpg", 511},  // 512 pixels
    };
    for (const auto& c : cases) {
        const DecodedPicture d = decodePicture(c.path, c.maxPixels);
        EXPECT_TRUE(d.pixels.empty()) << c.path;
        EXPECT_FALSE(d.error.empty()) << c.path;
    }
    std::filesystem::remove(junk);
}

TEST_F(WicTest, ScalingKeepsLayoutAndRefusesImpossibleSizes)
{
    // 8 x 4: red left half, blue right half, row by row; the reserved byte is
    // set to show the result clears it.
    std::vector<std::uint32_t> pixels(8 * 4);
    for (int i = 0; i < 32; ++i)
        pixels[static_cast<std::size_t>(i)] = (i % 8 < 4 ? 0x00FF0000u : 0x000000FFu) | 0xAB000000u;
    const std::vector<std::uint32_t> original = pixels;

    ASSERT_TRUE(scalePixels(pixels, 8, 4, 2, 1));
    ASSERT_EQ(pixels.size(), 2u);
    EXPECT_EQ(pixels[0], 0x00FF0000u);
    EXPECT_EQ(pixels[1], 0x000000FFu);

    pixels = original;
    EXPECT_FALSE(scalePixels(pixels, 8, 4, 0, 1));
    EXPECT_FALSE(scalePixels(pixels, 8, 5, 2, 1)); // not 8 x 5 pixels
    EXPECT_EQ(pixels, original);
}

} // namespace
} // namespace quillmere::win32
