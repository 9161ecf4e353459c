// The real clock and the user's locale names on Windows: the local time with
// milliseconds, the locale's weekday and month names and its long time format
// (which on Windows has no time-zone field). Text is in the ANSI code page.
#pragma once

#include "base/Clock.h"
#include "base/LocaleNames.h"

namespace quillmere::win32 {

class Win32Clock : public Clock {
public:
    LocalDateTime now() const override;
    std::optional<CalendarDate> localDay(std::int64_t unixSeconds) const override;
};

class Win32LocaleNames : public LocaleNames {
public:
    std::string weekdayName(int dayOfWeek) const override;
    std::string monthAbbreviation(int month) const override;
    std::string timeOfDay(int hour, int minute, int second) const override;
    std::string longDate(const CalendarDate& date) const override;
};

} // namespace quillmere::win32
