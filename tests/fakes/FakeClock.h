// A clock and an English (United States) locale for unit tests: the time is
// whatever the test sets, the names are fixed.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "base/Clock.h"
#include "base/LocaleNames.h"

namespace quillmere {

class FakeClock : public Clock {
public:
    LocalDateTime time;
    LocalDateTime now() const override { return time; }
    // Files' times read in UTC.
    std::optional<CalendarDate> localDay(std::int64_t unixSeconds) const override
    {
        // Days from 1970-01-01 to a civil date (Howard Hinnant's algorithm).
        const std::int64_t days = (unixSeconds >= 0 ? unixSeconds : unixSeconds - 86399) / 86400;
        const std::int64_t z = days + 719468;
        const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
        const std::int64_t doe = z - era * 146097;
        const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const std::int64_t mp = (5 * doy + 2) / 153;
        const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
        const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
        const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
        return CalendarDate{y, m, d, dayOfWeek(y, m, d)};
    }
    // Each reading is `steadyStepNs` later than the one before: by default a
    // millisecond, so every event point of a frame reaches the host.
    std::int64_t steadyStepNs = 1'000'000;
    std::int64_t steadyNanoseconds() const override
    {
        ++steadyReads;
        return m_steadyNs += steadyStepNs;
    }
    mutable int steadyReads = 0;

    // Sets the time of day, keeping the date.
    void setTimeOfDay(double seconds)
    {
        const auto ms = static_cast<long long>(seconds * 1000.0 + 0.5);
        time.hour = static_cast<int>(ms / 3600000);
        time.minute = static_cast<int>(ms / 60000 % 60);
        time.second = static_cast<int>(ms / 1000 % 60);
        time.millisecond = static_cast<int>(ms % 1000);
    }

private:
    mutable std::int64_t m_steadyNs = 0;
};

class FakeLocaleNames : public LocaleNames {
public:
    std::string weekdayName(int d) const override
    {
        static const std::array<const char*, 7> names{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
        return names.at(static_cast<std::size_t>(d - 1));
    }
    std::string monthAbbreviation(int m) const override
    {
        static const std::array<const char*, 12> names{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        return names.at(static_cast<std::size_t>(m - 1));
    }
    // As en_US writes it: "Tuesday, February 25, 2003".
    std::string longDate(const CalendarDate& d) const override
    {
        static const std::array<const char*, 12> months{"January", "February", "March",     "April",   "May",      "June",
                                                        "July",    "August",   "September", "October", "November", "December"};
        return weekdayName(d.dayOfWeek) + ", " + months.at(static_cast<std::size_t>(d.month - 1)) + " " +
               std::to_string(d.day) + ", " + std::to_string(d.year);
    }
    std::string timeOfDay(int h, int m, int s) const override
    {
        const int h12 = h % 12 == 0 ? 12 : h % 12;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", h12, m, s, h < 12 ? "AM" : "PM");
        return buf;
    }
};

} // namespace quillmere
