// The locale's names reach the date line by the core's numbering (Monday = 1,
// January = 1), checked against the dates Windows itself formats.
#include "Win32Locale.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "AnsiText.h"

namespace quillmere::win32 {
namespace {

std::string formatDate(int year, int month, int day, const wchar_t* picture)
{
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDay = static_cast<WORD>(day);
    wchar_t text[64] = {};
    // The weekday in t stays zero; GetDateFormatEx works it out from year, month and day. If the
    // call fails, the zeroed buffer yields an empty string.
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &t, picture, text, 64, nullptr);
    return narrow(text);
}

TEST(Win32Locale, NamesFollowTheCoresNumbering)
{
    const Win32LocaleNames names;
    // 3 March 2003 was a Monday.
    for (int d = 1; d <= 7; ++d)
        EXPECT_EQ(names.weekdayName(d), formatDate(2003, 3, 2 + d, L"dddd")) << "day " << d;
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(names.monthAbbreviation(m), formatDate(2003, m, 1, L"MMM")) << "month " << m;
    // Numbers just outside 1 to 7 and 1 to 12 give an empty name.
    EXPECT_EQ(names.weekdayName(0), "");
    EXPECT_EQ(names.monthAbbreviation(13), "");
}

TEST(Win32Locale, TimeOfDayIsTheLongTimeFormat)
{
    const std::string text = Win32LocaleNames().timeOfDay(15, 4, 5);
    // Only minutes and seconds are checked for every locale, as the hour may read 3 or 15.
    EXPECT_NE(text.find("04"), std::string::npos) << text;
    EXPECT_NE(text.find("05"), std::string::npos) << text;
    wchar_t locale[LOCALE_NAME_MAX_LENGTH] = {};
    GetUserDefaultLocaleName(locale, LOCALE_NAME_MAX_LENGTH);
    if (std::wstring(locale) == L"en-US") {
        EXPECT_EQ(text, "3:04:05 PM");
    }
}

TEST(Win32Locale, ClockDayOfWeekMatchesItsDate)
{
    const LocalDateTime now = Win32Clock().now();
    // Days since Monday 24 February 2003, by the civil calendar.
    auto days = [](int y, int m, int d) {
        // January and February count as the end of the year before, so a leap day comes last. 24
        // February 2003 gives 731575 and 3 March gives 731582.
        y -= m <= 2;
        const int era = y / 400, yoe = y - era * 400;
        const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
    };
    // Only the difference matters: 7 days after the base Monday, 7 % 7 + 1 is 1, Monday again. The
    // remainder needs a clock at or past the base date.
    const int sinceMonday = days(now.year, now.month, now.day) - days(2003, 2, 24);
    EXPECT_EQ(now.dayOfWeek, sinceMonday % 7 + 1);
    EXPECT_GE(now.millisecond, 0);
    EXPECT_LE(now.millisecond, 999);
}

} // namespace
} // namespace quillmere::win32
