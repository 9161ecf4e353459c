// The date and clock line: the geometry and style of the strip picCal and its
// label lblCal, and the text they show. Composes the text from the clock's date and
// the locale's names; drawing it is the window's business.
#pragma once

#include <string>

#include "base/Clock.h"
#include "base/LocaleNames.h"

namespace quillmere {

// Pixel geometry of the strip and of the label inside it.
struct DateLineGeometry {
    static constexpr int stripLeft = 1;
    static constexpr int stripWidth = 271;
    static constexpr int stripHeight = 25;
    static constexpr int labelLeft = 3; // within the strip
    static constexpr int labelTop = 2;
    static constexpr int labelWidth = 261;
    static constexpr int labelHeight = 17;
};

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// How the line looks: yellow bold italic Arial at 9.75 points on the black
// strip (the label itself is transparent over it), centred across the label
// and set at its top.
struct DateLineStyle {
    static constexpr const char* fontFamily = "Arial";
    static constexpr double fontPoints = 9.75;
    static constexpr bool bold = true;
    static constexpr bool italic = true;
    static constexpr Rgb foreColor{255, 255, 0};
    static constexpr Rgb backColor{0, 0, 0};
};

// The strip and its label on a desktop of `dpi` dots per inch: their twip
// sizes turned into whole pixels there (15 twips a pixel at 96 dpi, where
// this is DateLineGeometry), so they grow as the desktop's own text does.
// The label is the box the text is drawn into.
struct DateLinePixels {
    int stripLeft, stripWidth, stripHeight;
    int labelLeft, labelTop, labelWidth, labelHeight;
    // The font's em height: DateLineStyle::fontPoints at that dpi, on the
    // nearest whole pixel, as both systems size their fonts.
    int fontPixels;
};
DateLinePixels dateLinePixels(double dpi);

// The strip's top on a screen `screenHeight` pixels high: 92.2 % of it,
// placed on the nearest row (halves to even).
int dateLineTop(int screenHeight);

// "dddd, mmm d yyyy --- <time>", e.g. "Tuesday, Feb 25 2003 --- 3:04:05 PM".
std::string dateLineText(const LocalDateTime& now, const LocaleNames& locale);

} // namespace quillmere
