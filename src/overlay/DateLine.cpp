/*
 * Computes the date strip's pixel layout from dpi and screen height, and its text from a clock
 * reading and locale names, keeping no state between calls.
 */
#include "overlay/DateLine.h"

#include <cmath>

namespace quillmere {

int dateLineTop(int screenHeight)
{
    const double h = screenHeight;
    // 768 rows give 768 - 59.904 = 708.096, so row 708.
    return static_cast<int>(std::nearbyint(h - h * 0.078));
}

namespace {

int twipsToPixels(int twips, double dpi)
{
    return static_cast<int>(std::nearbyint(twips * dpi / 1440.0));
}

} // namespace

DateLinePixels dateLinePixels(double dpi)
{
    // Filled by position, so the order must match the fields of DateLinePixels. At 96 dpi, 4065
    // twips become 271 pixels and the font 9.75 * 96 / 72 = 13.
    return {twipsToPixels(15, dpi),   twipsToPixels(4065, dpi), twipsToPixels(375, dpi),
            twipsToPixels(45, dpi),   twipsToPixels(30, dpi),   twipsToPixels(3915, dpi),
            twipsToPixels(255, dpi),
            static_cast<int>(std::nearbyint(DateLineStyle::fontPoints * dpi / 72.0))};
}

namespace {

// "yyyy": always four digits.
std::string fourDigitYear(int year)
{
    std::string y = std::to_string(year);
    // Pads on the left: 800 becomes "0800".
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
