#include "Win32Locale.h"

#include <windows.h>

#include "AnsiText.h"

namespace quillmere::win32 {

namespace {

// The user's locale's text for `type`, or "" when the locale has none.
std::string localeText(LCTYPE type)
{
    wchar_t text[128] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, text, 128) <= 0)
        return {};
    // Shown only: a character the code page lacks becomes its look-alike.
    return narrow(text);
}

} // namespace

LocalDateTime Win32Clock::now() const
{
    SYSTEMTIME t;
    GetLocalTime(&t);
    // Windows counts the week from Sunday = 0; the clock's week starts Monday = 1.
    const int dayOfWeek = t.wDayOfWeek == 0 ? 7 : t.wDayOfWeek;
    return LocalDateTime{t.wYear, t.wMonth, t.wDay, dayOfWeek, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

std::string Win32LocaleNames::weekdayName(int dayOfWeek) const
{
    // LOCALE_SDAYNAME1 is Monday, as dayOfWeek 1 is.
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    return localeText(LOCALE_SDAYNAME1 + static_cast<LCTYPE>(dayOfWeek - 1));
}

std::string Win32LocaleNames::monthAbbreviation(int month) const
{
    if (month < 1 || month > 12)
        return {};
    return localeText(LOCALE_SABBREVMONTHNAME1 + static_cast<LCTYPE>(month - 1));
}

std::string Win32LocaleNames::timeOfDay(int hour, int minute, int second) const
{
    SYSTEMTIME t{};
    t.wYear = 2000;
    t.wMonth = 1;
    t.wDay = 1;
    t.wHour = static_cast<WORD>(hour);
    t.wMinute = static_cast<WORD>(minute);
    t.wSecond = static_cast<WORD>(second);
    wchar_t text[128] = {};
    // No flags and no format: the user's long time format.
    if (GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &t, nullptr, text, 128) <= 0)
        return {};
    return narrow(text);
}

} // namespace quillmere::win32
