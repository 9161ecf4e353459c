// The user's locale: weekday and month names, its default time format and
// its long date. The date line and the caption compose their text from
// these; they never format dates themselves.
#pragma once

#include <string>

#include "base/PhotoDate.h"

namespace quillmere {

class LocaleNames {
public:
    virtual ~LocaleNames() = default;
    virtual std::string weekdayName(int dayOfWeek) const = 0;   // 1 = Monday, full name
    virtual std::string monthAbbreviation(int month) const = 0; // 1..12, e.g. "Feb"
    // The locale's long time format without the time-zone part, e.g. "3:04:05 PM".
    virtual std::string timeOfDay(int hour, int minute, int second) const = 0;
    // The day in the locale's long date format, e.g. "Tuesday, February 25, 2003".
    virtual std::string longDate(const CalendarDate& date) const = 0;
};

} // namespace quillmere
