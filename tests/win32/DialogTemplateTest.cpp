// The settings dialog's places come from its resource script in twips and
// land on whole pixels at the monitor's dpi.
#include "DialogTemplate.h"

#include <gtest/gtest.h>

#include <array>

#include "SetupResource.h"

namespace quillmere::win32 {
namespace {

TEST(DialogTemplate, TwipsBecomeNearestPixelsHalvesToEven)
{
    struct Case {
        int twips, dpi, pixels;
    };
    const Case cases[] = {
        {9060, 96, 604}, {6825, 96, 455}, {15, 96, 1},   {7, 96, 0},     {8, 96, 1},
        {25, 144, 2},    {35, 144, 4},    {9060, 192, 1208}, {6825, 120, 569}, {-60, 96, -4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(twipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi << " dpi";
}

TEST(DialogTemplate, ReadsTheScriptsPlacesInTwips)
{
    const auto dialog = loadDialogLayout(GetModuleHandleW(nullptr), IDD_SETUP);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->window.cx, 9060);
    EXPECT_EQ(dialog->window.cy, 6825);
    ASSERT_EQ(dialog->items.size(), 4u); // the tab control and the button row
    const TwipsRect& tab = dialog->items[0];
    EXPECT_EQ((std::array{tab.x, tab.y, tab.cx, tab.cy}), (std::array{60, 60, 8955, 6105}));
    EXPECT_EQ(dialog->items[1].x, 1485); // About
    EXPECT_EQ(dialog->items[2].x, 6765); // Help
    EXPECT_EQ(dialog->items[3].x, 7815); // Close
    EXPECT_EQ(dialog->items[3].x + dialog->items[3].cx, 8955);


    // Every control of a page is read, each placed where the script says:
    // the placing pairs them with the page's windows by their order.
    const auto options = loadDialogLayout(GetModuleHandleW(nullptr), IDD_OPTIONS);
    const auto music = loadDialogLayout(GetModuleHandleW(nullptr), IDD_MUSIC);
    ASSERT_TRUE(options && music);
    EXPECT_EQ(options->items.size(), 25u);
    EXPECT_EQ(music->items.size(), 29u);
    const TwipsRect& list = options->items[19];
    EXPECT_EQ((std::array{list.x, list.y, list.cx, list.cy}), (std::array{120, 2670, 8610, 2220}));
    const TwipsRect& lastKey = music->items.back();
    EXPECT_EQ((std::array{lastKey.x, lastKey.y}), (std::array{6360, 2160}));
}

TEST(DialogTemplate, RefusesBytesThatAreNoExtendedTemplate)
{
    const auto res = FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SETUP), MAKEINTRESOURCEW(5));
    ASSERT_TRUE(res);
    const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, res)));
    const std::size_t size = SizeofResource(nullptr, res);
    EXPECT_TRUE(readDialogLayout(bytes, size));
    // Cut anywhere inside, the template is refused rather than read past its end.
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{20}, size / 2})
        EXPECT_FALSE(readDialogLayout(bytes, cut)) << "cut at " << cut;
    const unsigned char oldStyle[] = {0x00, 0x00, 0xC8, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(readDialogLayout(oldStyle, sizeof oldStyle));
}

} // namespace
} // namespace quillmere::win32
