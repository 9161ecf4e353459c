// A clock and an English (United States) locale for unit tests: the time is
// whatever the test sets, the names are fixed.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/Clock.h"
#include "base/LocaleNames.h"

namespace quillmere {

class FakeClock : public Clock {
public:
    LocalDateTime time;
    LocalDateTime now() const override { return time; }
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
    std::string timeOfDay(int h, int m, int s) const override
    {
        const int h12 = h % 12 == 0 ? 12 : h % 12;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", h12, m, s, h < 12 ? "AM" : "PM");
        return buf;
    }
};

} // namespace quillmere
