#include "overlay/DateLine.h"

#include <gtest/gtest.h>

#include "platform/fake/FakeClock.h"

namespace quillmere {
namespace {

TEST(DateLineTest, TextHasWeekdayDateAndLocaleTime)
{
    FakeLocaleNames en;
    struct Case {
        LocalDateTime t;
        const char* text;
    };
    for (const Case& c : {Case{{2003, 2, 25, 2, 15, 4, 5, 0}, "Tuesday, Feb 25 2003 --- 3:04:05 PM"},
                          Case{{2024, 12, 1, 7, 0, 0, 0, 999}, "Sunday, Dec 1 2024 --- 12:00:00 AM"},
                          Case{{987, 7, 9, 3, 12, 30, 59, 0}, "Wednesday, Jul 9 0987 --- 12:30:59 PM"}})
        EXPECT_EQ(dateLineText(c.t, en), c.text);
}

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

} // namespace
} // namespace quillmere
