// The time of day and the date, for the exit rules and the date line, and a
// steady time for pacing. Real clocks in the faces, a settable one in
// tests/fakes.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "base/PhotoDate.h"

namespace quillmere {

struct LocalDateTime {
    int year = 2000;
    int month = 1;      // 1..12
    int day = 1;        // 1..31
    int dayOfWeek = 6;  // 1 = Monday .. 7 = Sunday
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    double secondsSinceMidnight() const
    {
        return hour * 3600.0 + minute * 60.0 + second + millisecond / 1000.0;
    }
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;
    // The local day at `unixSeconds` (seconds since 1970 UTC), for a file's
    // time; none when the system cannot say.
    virtual std::optional<CalendarDate> localDay(std::int64_t unixSeconds) const = 0;
    // A time that only moves forward, in nanoseconds from any fixed point.
    virtual std::int64_t steadyNanoseconds() const
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

} // namespace quillmere
