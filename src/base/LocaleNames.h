// The user's locale: weekday and month names and its default time format.
// The date line composes its text from these; it never formats dates itself.
#pragma once

#include <string>

namespace quillmere {

class LocaleNames {
public:
    virtual ~LocaleNames() = default;
    virtual std::string weekdayName(int dayOfWeek) const = 0;   // 1 = Monday, full name
    virtual std::string monthAbbreviation(int month) const = 0; // 1..12, e.g. "Feb"
    // The locale's long time format without the time-zone part, e.g. "3:04:05 PM".
    virtual std::string timeOfDay(int hour, int minute, int second) const = 0;
};

} // namespace quillmere
