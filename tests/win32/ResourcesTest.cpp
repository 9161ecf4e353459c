// What Windows reads from quillmere.scr without running it: the name the
// Screen Saver list shows, the manifest, the version block and the icon,
// read back through the same calls Windows and Explorer use.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "Version.h"

namespace {

// Opens the built quillmere.scr afresh for each test as plain data, so none of its code runs, and
// closes it afterwards. The tests read it through `scr`, or through `path` where the version calls
// want a file name.
class ResourcesTest : public ::testing::Test {
protected:
    static std::wstring scrPath()
    {
        std::string path = std::string(QUILLMERE_BINARY_DIR) + "/quillmere.scr";
        std::replace(path.begin(), path.end(), '/', '\\');
        // Widens char by char, which is right only for ASCII build paths.
        return {path.begin(), path.end()};
    }
    // Must stay declared before `scr`: members are initialised in declaration order, and `scr` is
    // loaded from this path.
    const std::wstring path = scrPath();
    HMODULE scr = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    // A fatal failure here keeps the test body from running with a null module.
    void SetUp() override { ASSERT_NE(scr, nullptr) << "cannot open quillmere.scr, error " << GetLastError(); }
    void TearDown() override { FreeLibrary(scr); }

    // Returns a copy of the resource's bytes, or an empty string when there is none. The explicit
    // length keeps NUL bytes inside binary resources such as the icon group.
    std::string resource(LPCWSTR type, int id) const
    {
        HRSRC found = FindResourceW(scr, MAKEINTRESOURCEW(id), type);
        if (!found)
            return {};
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(scr, found)));
        return {bytes, SizeofResource(scr, found)};
    }
};

TEST_F(ResourcesTest, TheScreenSaverListShowsItsName)
{
    wchar_t name[64] = {};
    // String 1 is where Windows looks for a screen saver's display name. LoadStringW returns 0
    // when the string does not exist.
    ASSERT_GT(LoadStringW(scr, 1, name, 64), 0);
    EXPECT_EQ(std::wstring(name), L"Quillmere");
}

TEST_F(ResourcesTest, ManifestAsksForThemedControlsAndPerMonitorDpiButNoUtf8CodePage)
{
    const std::string manifest = resource(MAKEINTRESOURCEW(24), 1); // RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID
    ASSERT_FALSE(manifest.empty()) << "no manifest";
    // A plain text search, so the manifest's spacing and attribute order must match too. The
    // leading ">" in some searches ties the value to the start of an element's text.
    const auto has = [&](const char* s) { return manifest.find(s) != std::string::npos; };
    EXPECT_TRUE(has("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""));
    EXPECT_TRUE(has(">PerMonitorV2"));
    EXPECT_TRUE(has(">true/pm</dpiAware>"));
    EXPECT_TRUE(has("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>")) << "no Windows 10/11 entry";
    // List.txt is read and written in the ANSI code page: a UTF-8 process
    // code page would change what its bytes mean.
    EXPECT_FALSE(has("activeCodePage"));
}

TEST_F(ResourcesTest, VersionBlockNamesTheMakerAndTheBuildsVersion)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::string block(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

    // VerQueryValueW returns pointers into `block`, so the buffer must outlive `fixed` and the
    // texts read below.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG takes the low word first: version 2.5 would be 0x00020005, major above minor.
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(QUILLMERE_VERSION_MINOR, QUILLMERE_VERSION_MAJOR)));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);

    const auto value = [&](const wchar_t* name) {
        wchar_t* text = nullptr;
        UINT chars = 0;
        const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        // A missing entry becomes "(none)", so the comparison fails with readable text instead of
        // reading through a null pointer.
        if (!VerQueryValueW(block.data(), key.c_str(), reinterpret_cast<void**>(&text), &chars) || !text)
            return std::wstring(L"(none)");
        return std::wstring(text);
    };
    const std::string v = QUILLMERE_VERSION;
    const std::wstring version(v.begin(), v.end());
    EXPECT_EQ(value(L"CompanyName"), L"Corvalinth");
    EXPECT_EQ(value(L"ProductName"), L"Quillmere");
    EXPECT_EQ(value(L"FileDescription"), L"Quillmere Screensaver");
    EXPECT_EQ(value(L"FileVersion"), version);
    EXPECT_EQ(value(L"ProductVersion"), version);
    EXPECT_EQ(value(L"OriginalFilename"), L"quillmere.scr");
}

TEST_F(ResourcesTest, IconGroupHoldsEverySizeFromListsToLargeTiles)
{
#pragma pack(push, 2)
    // Mirrors one directory entry as stored in the resource, 14 bytes long. Without the packing
    // the compiler would pad it to 16, and the size check and every entry after the first would be
    // wrong.
    struct Entry {
        BYTE width, height, colours, reserved;
        WORD planes, bits;
        DWORD bytes;
        WORD id;
    };
#pragma pack(pop)
    const std::string group = resource(MAKEINTRESOURCEW(14), 1); // RT_GROUP_ICON
    ASSERT_GE(group.size(), 6u) << "no icon group";
    // The entries follow a 6-byte header whose third word is their count; six icons make 6 + 6 *
    // 14 = 90 bytes.
    const WORD count = *reinterpret_cast<const WORD*>(group.data() + 4);
    ASSERT_EQ(group.size(), 6 + count * sizeof(Entry));
    std::set<int> sizes;
    for (WORD i = 0; i < count; ++i) {
        const auto* e = reinterpret_cast<const Entry*>(group.data() + 6 + i * sizeof(Entry));
        EXPECT_EQ(e->width, e->height);
        EXPECT_EQ(e->bits, 32) << "icon " << i;
        // The entry holds only the id of its image, which is a resource of its own and could be
        // absent.
        EXPECT_FALSE(resource(MAKEINTRESOURCEW(3), e->id).empty()) << "icon " << i << " has no image"; // RT_ICON
        // The width is a single byte, so 256 does not fit and is stored as 0.
        sizes.insert(e->width == 0 ? 256 : e->width);
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 32, 48, 64, 128, 256}));
    // Explorer draws it: the group must load as a real icon.
    HICON icon = static_cast<HICON>(LoadImageW(scr, MAKEINTRESOURCEW(1), IMAGE_ICON, 48, 48, 0));
    EXPECT_NE(icon, nullptr);
    DestroyIcon(icon);
}

} // namespace
