#include "overlay/DateLine.h"

#include <cmath>

namespace quillmere {

int dateLineTop(int screenHeight)
{
    const double h = screenHeight;
    return static_cast<int>(std::nearbyint(h - h * 0.078));
}

namespace {

// "yyyy": always four digits.
std::string fourDigitYear(int year)
{
    std::string y = std::to_string(year);
    while (y.size() < 4)
        y.insert(y.begin(), '0');
    return y;
}

} // namespace

std::string dateLineText(const LocalDateTime& now, const LocaleNames& locale)
{
    return locale.weekdayName(now.dayOfWeek) + ", " + locale.monthAbbreviation(now.month) + " " +
           std::to_string(now.day) + " " + fourDigitYear(now.year) + " --- " +
           locale.timeOfDay(now.hour, now.minute, now.second);
}

} // namespace quillmere
