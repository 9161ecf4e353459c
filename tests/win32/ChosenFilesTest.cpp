// The open dialog's buffer becomes the NUL-separated result the core splits,
// in the ANSI code page; names the code page cannot hold exactly are refused.
#include "ChosenFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "setup/SelectedFiles.h"

namespace quillmere::win32 {
namespace {

using namespace std::string_literals;

// The dialog's buffer: each part NUL-terminated, one more NUL at the end.
std::wstring dialogBuffer(const std::vector<std::wstring>& parts)
{
    std::wstring b;
    for (const auto& p : parts)
        b += p + L'\0';
    return b + L'\0';
}

struct Case {
    const char* name;
    std::vector<std::wstring> buffer;
    std::string result;
    std::vector<std::wstring> refused;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class ChosenFilesTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        // The cases are written for the Western code page Wine and most
        // Western Windows installations use.
        if (GetACP() != 1252)
            GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 1252";
    }
};

TEST_P(ChosenFilesTest, ConvertsOrRefuses)
{
    const Case& c = GetParam();
    const std::wstring buffer = dialogBuffer(c.buffer);
    const ChosenFiles chosen = chosenFilesFromDialog(buffer.c_str());
    EXPECT_EQ(chosen.result, c.result);
    EXPECT_EQ(chosen.refused, c.refused);
}

INSTANTIATE_TEST_SUITE_P(
    Buffers, ChosenFilesTest,
    ::testing::Values(
        Case{"OneFile", {L"C:\\Pics\\a.jpg"}, "C:\\Pics\\a.jpg", {}},
        Case{"ThreeFiles", {L"C:\\Pics", L"a.jpg", L"b.jpg", L"c.jpg"}, "C:\\Pics\0a.jpg\0b.jpg\0c.jpg"s, {}},
        Case{"CodePageLetterKeepsItsByte", {L"C:\\Caf\u00e9", L"\u00e9t\u00e9.jpg"}, "C:\\Caf\xe9\0\xe9t\xe9.jpg"s, {}},
        // U+0100 would become "A" by best fit: another file's name.
        Case{"BestFitIsRefused",
             {L"C:\\Pics", L"\u0100.jpg", L"b.jpg"},
             "C:\\Pics\0b.jpg"s,
             {L"C:\\Pics\\\u0100.jpg"}},
        Case{"RootFolderRefusalHasOneSeparator", {L"C:\\", L"\u0416.jpg", L"b.jpg"}, "C:\\\0b.jpg"s, {L"C:\\\u0416.jpg"}},
        Case{"FolderOutsideTheCodePageRefusesAll",
             {L"C:\\\u0416", L"a.jpg", L"b.jpg"},
             "",
             {L"C:\\\u0416\\a.jpg", L"C:\\\u0416\\b.jpg"}},
        Case{"SingleFileOutsideTheCodePage", {L"C:\\\u4e2d.jpg"}, "", {L"C:\\\u4e2d.jpg"}},
        Case{"Cancelled", {}, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChosenFiles, KeptNamesSplitIntoFullPathsByTheCore)
{
    const std::wstring buffer = dialogBuffer({L"C:\\Pics", L"\u0416.jpg", L"b.jpg", L"c.jpg"});
    const ChosenFiles chosen = chosenFilesFromDialog(buffer.c_str());
    ASSERT_EQ(CountSelectedFiles(chosen.result), 2);
    EXPECT_EQ(GetSelectedFile(chosen.result, 1), "C:\\Pics\\b.jpg");
    EXPECT_EQ(GetSelectedFile(chosen.result, 2), "C:\\Pics\\c.jpg");
}

} // namespace
} // namespace quillmere::win32
