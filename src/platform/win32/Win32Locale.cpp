#include "Win32Locale.h"

#include <windows.h>

#include <cstdint>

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

std::optional<CalendarDate> Win32Clock::localDay(std::int64_t unixSeconds) const
{
    // FILETIME counts 100 ns from 1601; 1970 is 11644473600 s later.
    constexpr std::int64_t kFrom1601 = 11644473600LL;
    if (unixSeconds < -kFrom1601 || unixSeconds > (INT64_MAX / 10'000'000) - kFrom1601)
        return std::nullopt;
    const auto ticks = static_cast<std::uint64_t>(unixSeconds + kFrom1601) * 10'000'000ULL;
    const FILETIME utc{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME u, t;
    if (!FileTimeToSystemTime(&utc, &u) || !SystemTimeToTzSpecificLocalTime(nullptr, &u, &t))
        return std::nullopt;
    return CalendarDate{t.wYear, t.wMonth, t.wDay, t.wDayOfWeek == 0 ? 7 : t.wDayOfWeek};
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

std::string Win32LocaleNames::longDate(const CalendarDate& date) const
{
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(date.year);
    t.wMonth = static_cast<WORD>(date.month);
    t.wDay = static_cast<WORD>(date.day);
    t.wDayOfWeek = static_cast<WORD>(date.dayOfWeek % 7);
    wchar_t text[128] = {};
    if (GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_LONGDATE, &t, nullptr, text, 128, nullptr) <= 0)
        return {};
    return narrow(text);
}

} // namespace quillmere::win32
