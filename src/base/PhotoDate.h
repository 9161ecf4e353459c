// When a picture was taken, as far as its file tells: the day its EXIF
// block records, or else when the file was last written. Plain data from the
// picture reader to the caption.
#pragma once

#include <cstdint>
#include <optional>

namespace quillmere {

// A day of the calendar; dayOfWeek 1 = Monday .. 7 = Sunday.
struct CalendarDate {
    int year = 2000;
    int month = 1;
    int day = 1;
    int dayOfWeek = 6;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// The weekday of a day of the (proleptic Gregorian) calendar, 1 = Monday.
constexpr int dayOfWeek(int year, int month, int day)
{
    // Sakamoto's method: 0 = Sunday.
    constexpr int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int y = month < 3 ? year - 1 : year;
    const int w = (y + y / 4 - y / 100 + y / 400 + t[month - 1] + day) % 7;
    return w == 0 ? 7 : w;
}

struct PhotoDate {
    std::optional<CalendarDate> exif;      // the camera's day (its own clock: no time zone)
    std::optional<std::int64_t> modified;  // the file's last write, seconds since 1970 UTC
    friend bool operator==(const PhotoDate&, const PhotoDate&) = default;
};

} // namespace quillmere
