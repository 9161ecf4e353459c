#include "overlay/Caption.h"

#include <gtest/gtest.h>

#include "fakes/FakeClock.h"
#include "overlay/DateLine.h"

namespace quillmere {
namespace {

TEST(Caption, ANameThatSaysNothingTakesItsFolder)
{
    struct Case {
        const char* path;
        const char* name;
    };
    for (const Case& c : {
             Case{"/home/ann/Holidays/IMG_0042.jpg", "Holidays/IMG_0042.jpg"},
             Case{"/p/Rome/DSC01234.JPG", "Rome/DSC01234.JPG"},
             Case{"/p/2024/PXL_20240101_123456789.MP.jpg", "2024/PXL_20240101_123456789.MP.jpg"},
             Case{"/p/Phone/20240101_123456.jpg", "Phone/20240101_123456.jpg"},
             Case{"/p/x/IMG_0042 (1).jpg", "x/IMG_0042 (1).jpg"},
             Case{"C:\\pics\\Holidays\\P1010001.JPG", "Holidays/P1010001.JPG"},
             // A name of its own stands alone.
             Case{"/p/Holidays/Beach.jpg", "Beach.jpg"},
             Case{"/p/Holidays/IMG_0042-edited.jpg", "IMG_0042-edited.jpg"},
             Case{"/p/Holidays/Tom 2024.jpg", "Tom 2024.jpg"},
             Case{"/p/Holidays/AB12.jpg", "AB12.jpg"},         // too few digits to be a camera's count
             Case{"/p/Holidays/CAMERA01234.jpg", "CAMERA01234.jpg"}, // too long a prefix
             // With no folder to add, the name alone.
             Case{"IMG_0042.jpg", "IMG_0042.jpg"},
             Case{"/IMG_0042.jpg", "IMG_0042.jpg"},
             Case{"C:\\IMG_0042.jpg", "IMG_0042.jpg"},
         })
        EXPECT_EQ(captionName(c.path), c.name) << c.path;
}

TEST(Caption, TextByTheSetting)
{
    FakeLocaleNames en;
    const CalendarDate day{2019, 7, 14, 7};
    const std::string path = "/p/Holidays/IMG_0042.jpg";
    EXPECT_EQ(captionText(captionShows(1), day, path, en), "Sunday, July 14, 2019");
    EXPECT_EQ(captionText(captionShows(2), day, path, en), "Holidays/IMG_0042.jpg");
    EXPECT_EQ(captionText(captionShows(3), day, path, en), "Sunday, July 14, 2019 | Holidays/IMG_0042.jpg");
    // Nothing to say: no date with the date alone, or no setting that shows one.
    EXPECT_EQ(captionText(captionShows(1), std::nullopt, path, en), "");
    EXPECT_EQ(captionText(captionShows(3), std::nullopt, path, en), "Holidays/IMG_0042.jpg");
    for (int other : {0, 4, -1, 32767})
        EXPECT_EQ(captionText(captionShows(other), day, path, en), "") << other;
}

// The fakes' font: every byte 7 pixels wide.
int sevenEach(const std::string& s)
{
    return 7 * static_cast<int>(s.size());
}

TEST(Caption, ALongTextIsCutWithAnEllipsis)
{
    struct Case {
        const char* text;
        int maxWidth;
        const char* shown;
    };
    for (const Case& c : {
             Case{"short", 35, "short"},             // exactly fits
             Case{"a longer text", 56, "a lon..."},  // 8 bytes
             Case{"a longer text", 55, "a lo..."},
             Case{"ab cdef", 42, "ab..."},             // no blank left before the ellipsis
             Case{"abc", 20, ""},                    // not even the ellipsis fits
         })
        EXPECT_EQ(fitCaptionText(c.text, c.maxWidth, sevenEach), c.shown) << c.text << " in " << c.maxWidth;
    // A cut never splits a character: "é" is two bytes, kept whole or not at all.
    EXPECT_EQ(fitCaptionText("caf\xC3\xA9 au lait", 7 * 7, sevenEach), "caf...");
    EXPECT_EQ(fitCaptionText("caf\xC3\xA9 au lait", 7 * 9, sevenEach), "caf\xC3\xA9...");
}

TEST(Caption, StripFollowsItsTextToHalfTheMonitorAtTheLowerRight)
{
    const DateLinePixels d = dateLinePixels(96); // insets 3 left, 7 right
    const CaptionStrip c = captionStrip("Holidays/IMG_0042.jpg", 1024, 768, 96, std::nullopt, sevenEach);
    EXPECT_EQ(c.text, "Holidays/IMG_0042.jpg");
    EXPECT_EQ(c.strip.width, 3 + 21 * 7 + 7);
    EXPECT_EQ(c.strip.left + c.strip.width, 1024 - d.stripLeft);
    EXPECT_EQ(c.strip.top, dateLineTop(768));
    EXPECT_EQ(c.strip.height, d.stripHeight);
    EXPECT_EQ(c.label.left, d.labelLeft);
    EXPECT_EQ(c.label.top, d.labelTop);
    EXPECT_EQ(c.label.width, 21 * 7);

    // No wider than half the monitor, cut to fit in that.
    const CaptionStrip longOne = captionStrip(std::string(200, 'x'), 1024, 768, 96, std::nullopt, sevenEach);
    EXPECT_LE(longOne.strip.width, 512);
    EXPECT_EQ(longOne.text.substr(longOne.text.size() - 3), "...");
    EXPECT_EQ(longOne.strip.left + longOne.strip.width, 1023);

    // At 192 dpi the insets and the strip grow as the date line's do.
    const CaptionStrip big = captionStrip("abc", 2048, 1536, 192, std::nullopt, sevenEach);
    EXPECT_EQ(big.strip.height, dateLinePixels(192).stripHeight);
    EXPECT_EQ(big.strip.left + big.strip.width, 2048 - dateLinePixels(192).stripLeft);

    // Nothing to say, or no room for even the ellipsis: no strip.
    EXPECT_FALSE(captionStrip("", 1024, 768, 96, std::nullopt, sevenEach).shown());
    EXPECT_FALSE(captionStrip("abc", 40, 30, 96, std::nullopt, sevenEach).shown());
}

TEST(Caption, NeverCoversTheDateStrip)
{
    const DateLinePixels d = dateLinePixels(96);
    auto dateOn = [&](int screenH) { return PixelRect{d.stripLeft, dateLineTop(screenH), d.stripWidth, d.stripHeight}; };
    // Beside it on its row while there is room...
    const PixelRect date = dateOn(768);
    const CaptionStrip beside = captionStrip("a caption", 1024, 768, 96, date, sevenEach);
    EXPECT_EQ(beside.strip.top, date.top);
    // ...and on the row above it where it would reach it (a narrow monitor).
    const PixelRect narrowDate = dateOn(400);
    const CaptionStrip above = captionStrip(std::string(40, 'x'), 500, 400, 96, narrowDate, sevenEach);
    EXPECT_LT(above.strip.left, narrowDate.left + narrowDate.width);
    EXPECT_EQ(above.strip.top + above.strip.height, narrowDate.top);
    // A caption as wide as the room right of the strip still stays beside it.
    const int room = 500 - d.stripLeft - (narrowDate.left + narrowDate.width + d.stripLeft);
    const CaptionStrip fits = captionStrip(std::string(static_cast<std::size_t>((room - 10) / 7), 'x'), 500, 400, 96,
                                           narrowDate, sevenEach);
    EXPECT_EQ(fits.strip.top, narrowDate.top);
    EXPECT_GE(fits.strip.left, narrowDate.left + narrowDate.width + d.stripLeft);
}

} // namespace
} // namespace quillmere
