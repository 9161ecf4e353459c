/*
 * Checks the date line's text, the row its strip starts at and its pixel sizes at a given dpi,
 * each against a table of fixed results, so a change in padding or rounding fails on a named case.
 */
#include "overlay/DateLine.h"

#include <gtest/gtest.h>

#include <array>

#include "fakes/FakeClock.h"

namespace quillmere {
namespace {

TEST(DateLineTest, TextHasWeekdayDateAndLocaleTime)
{
    FakeLocaleNames en;
    struct Case {
        LocalDateTime t;
        const char* text;
    };
    // The fourth number is the weekday, Monday 1 to Sunday 7. Hour 0 must read as 12 AM, a last
    // field of 999 must not push the seconds up, and year 987 is padded to four digits.
    for (const Case& c : {Case{{2003, 2, 25, 2, 15, 4, 5, 0}, "Tuesday, Feb 25 2003 --- 3:04:05 PM"},
                          Case{{2024, 12, 1, 7, 0, 0, 0, 999}, "Sunday, Dec 1 2024 --- 12:00:00 AM"},
                          Case{{987, 7, 9, 3, 12, 30, 59, 0}, "Wednesday, Jul 9 0987 --- 12:30:59 PM"}})
        EXPECT_EQ(dateLineText(c.t, en), c.text);
}

// For example, 1080 * 0.922 is 995.76, giving 996 where truncation would give 995.
TEST(DateLineTest, StripTopIsNinetyTwoPointTwoPercentRounded)
{
    struct Case {
        int h;
        int top;
    };
    // 250 and 750 land exactly half-way (230.5, 691.5): halves go to the even pixel.
    for (const Case& c : {Case{768, 708}, Case{1080, 996}, Case{2160, 1992}, Case{600, 553}, Case{0, 0},
                          Case{250, 230}, Case{750, 692}})
        EXPECT_EQ(dateLineTop(c.h), c.top) << c.h;
}

TEST(DateLineTest, TwipSizesFollowTheDesktopsDpi)
{
    struct Case {
        double dpi;
        int strip[3], label[4];
        int font;
    };
    for (const Case& c : {Case{96, {1, 271, 25}, {3, 2, 261, 17}, 13},
                          Case{192, {2, 542, 50}, {6, 4, 522, 34}, 26},
                          // 1.5, 406.5, 4.5 and the font's 19.5 go to the even neighbour
                          Case{144, {2, 406, 38}, {4, 3, 392, 26}, 20}}) {
        const DateLinePixels p = dateLinePixels(c.dpi);
        // The extra parentheses keep the macro from splitting at the braces' commas; to_array
        // makes == compare elements, as plain arrays would compare addresses.
        EXPECT_EQ((std::array{p.stripLeft, p.stripWidth, p.stripHeight}), std::to_array(c.strip)) << c.dpi;
        EXPECT_EQ((std::array{p.labelLeft, p.labelTop, p.labelWidth, p.labelHeight}), std::to_array(c.label))
            << c.dpi;
        EXPECT_EQ(p.fontPixels, c.font);
    }
    // At 96 dpi, the geometry the window is built with.
    const DateLinePixels p = dateLinePixels(96);
    EXPECT_EQ(p.stripWidth, DateLineGeometry::stripWidth);
    EXPECT_EQ(p.labelHeight, DateLineGeometry::labelHeight);
}

} // namespace
} // namespace quillmere
